// The ".anim" cache of one node: header, frame records, then the vertex
// blocks. Every count, rate and size is checked against the bytes before
// anything is allocated, and every value must be finite: a cache in doubt is
// refused, and the caller reads the XML instead.
#include <cmath>
#include <cstring>

#include "Objects/KeyFrame.h"

namespace {

// A forward cursor over the cache bytes. It keeps a reference, so the string must outlive it. The
// position advances after a size check and so stays within the bytes, which keeps the unsigned
// subtraction in Left from wrapping.
class CReader {
public:
    explicit CReader(const std::string& bytes) : bytes_(bytes) {}
    template <class T>
    bool Read(T& out) {
        if (bytes_.size() - pos_ < sizeof(T) || pos_ > bytes_.size()) return false;
        // Copied rather than cast, since the position need not be aligned for T. An array type is
        // read whole in one call.
        std::memcpy(&out, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }
    bool Skip(size_t count) {
        if (bytes_.size() - pos_ < count) return false;
        pos_ += count;
        return true;
    }
    size_t Left() const { return bytes_.size() - pos_; }

private:
    const std::string& bytes_;
    size_t pos_ = 0;
};

// Appends the value's bytes as they lie in memory, the mirror of CReader::Read; T must be
// trivially copyable.
template <class T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

bool Finite(const float* values, int count) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

// Consumes 64 bytes: 13 floats, the ignored slot and the two texture offsets. The slot's content
// is dropped, so it is not tested for being finite.
bool ReadFrame(CReader& in, SMaxAnimFrame& f) {
    float head[13];  // position, direction, up, scale, alpha
    uint32_t skipped = 0;
    if (!in.Read(head) || !in.Read(skipped) || !in.Read(f.u) || !in.Read(f.v)) return false;
    std::memcpy(f.position, head, sizeof f.position);
    std::memcpy(f.direction, head + 3, sizeof f.direction);
    std::memcpy(f.up, head + 6, sizeof f.up);
    std::memcpy(f.scale, head + 9, sizeof f.scale);
    f.alpha = head[12];
    f.vertices = 0;  // the blocks are kept beside the table
    const float tail[2] = {f.u, f.v};
    return Finite(head, 13) && Finite(tail, 2);
}

}  // namespace

// Checks in the order of the layout: a 20-byte header, the frames, a vertex flag and, when that is
// not 0, a vertex count and blocks. Results gather in locals, so a refusal leaves the caller's
// table at its defaults. Bytes after the last part are not looked at.
bool ReadKeyFrameCache(const std::string& bytes, SKeyFrameTable& table, std::wstring& fault) {
    table = SKeyFrameTable{};
    CReader in(bytes);
    int32_t frameCount = 0, frameRate = 0, ticksPerFrame = 0, uvFlag = 0;
    float duration = 0.0f;
    if (!in.Read(frameCount) || !in.Read(frameRate) || !in.Read(ticksPerFrame) || !in.Read(uvFlag) ||
        !in.Read(duration)) {
        fault = L"the header is short";
        return false;
    }
    if (frameCount < 0 || frameCount > kMaxAnimFrames) {
        fault = L"the frame count is impossible";
        return false;
    }
    if (frameRate <= 0 || ticksPerFrame <= 0) {
        fault = L"the frame rate or ticks per frame is not above 0";
        return false;
    }
    if (!std::isfinite(duration) || duration < 0.0f) {
        fault = L"the duration is not a finite positive number";
        return false;
    }
    // The extra 4 bytes are the vertex flag that follows the frames. Two frames therefore need 2 *
    // 64 + 4 = 132 bytes here. The frame count was bounded above, before it is multiplied.
    if (in.Left() < static_cast<size_t>(frameCount) * sizeof(SMaxAnimFrame) + 4) {
        fault = L"the frames are short";
        return false;
    }
    std::vector<SMaxAnimFrame> frames(static_cast<size_t>(frameCount));
    for (SMaxAnimFrame& f : frames) {
        if (!ReadFrame(in, f)) {
            fault = L"a frame holds a value that is not finite";
            return false;
        }
    }
    int32_t hasVertex = 0;
    if (!in.Read(hasVertex)) {
        fault = L"the vertex flag is missing";
        return false;
    }
    int32_t vertexCount = 0;
    std::vector<qrnmath::Vec3f> vertices;
    if (hasVertex != 0) {
        if (!in.Read(vertexCount)) {
            fault = L"the vertex count is missing";
            return false;
        }
        if (vertexCount < 0 || vertexCount > kMaxAnimVertices) {
            fault = L"the vertex count is impossible";
            return false;
        }
        const size_t total = static_cast<size_t>(vertexCount) * static_cast<size_t>(frameCount);
        // Each position takes three floats, 12 bytes: 3 vertices over 2 frames need 72. Testing
        // this before the resize keeps a false count from causing a large allocation.
        if (in.Left() < total * 12) {
            fault = L"the vertex blocks are short";
            return false;
        }
        vertices.resize(total);
        for (qrnmath::Vec3f& v : vertices) {
            float p[3];
            // The result needs no test, as the size check above covers every position.
            in.Read(p);
            if (!Finite(p, 3)) {
                fault = L"a vertex is not finite";
                return false;
            }
            v = {p[0], p[1], p[2]};
        }
    }
    table.frameRate = frameRate;
    table.ticksPerFrame = ticksPerFrame;
    table.uvFlag = uvFlag;
    table.duration = duration;
    table.frames = std::move(frames);
    // A table without frames has no blocks, so its vertex count is put to 0 whatever the bytes
    // said.
    table.vertexCount = frameCount > 0 ? vertexCount : 0;
    table.vertices = std::move(vertices);
    return true;
}

// Writes the fields in the order ReadKeyFrameCache expects. The table is not checked here; one
// with bad rates or non-finite values would be written and then refused on reading. Two frames
// with 3 vertices make 20 + 128 + 4 + 4 + 72 = 228 bytes.
std::string WriteKeyFrameCache(const SKeyFrameTable& table) {
    std::string out;
    Put(out, static_cast<int32_t>(table.FrameCount()));
    Put(out, static_cast<int32_t>(table.frameRate));
    Put(out, static_cast<int32_t>(table.ticksPerFrame));
    Put(out, static_cast<int32_t>(table.uvFlag));
    Put(out, table.duration);
    // The loop takes a copy, so clearing the slot leaves the caller's table alone.
    for (SMaxAnimFrame f : table.frames) {
        f.vertices = 0;
        Put(out, f);
    }
    Put(out, static_cast<int32_t>(table.HasVertex() ? 1 : 0));
    // The count is written just when the flag is 1, because the reader looks for it only then.
    if (table.HasVertex()) {
        Put(out, static_cast<int32_t>(table.vertexCount));
        for (const qrnmath::Vec3f& v : table.vertices) {
            Put(out, v.x);
            Put(out, v.y);
            Put(out, v.z);
        }
    }
    return out;
}
