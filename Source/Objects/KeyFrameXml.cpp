// Reading one node of a key-frame file: its samples (one transform per
// frame, z up in the file) and its controllers (visibility, uniform scale,
// texture offset and single-vertex tracks), baked into the frame table.
#include <cstring>

#include "Objects/KeyFrame.h"
#include "Objects/SceneEffect.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"

namespace {

// The numbers of a `v` attribute, separated by runs of spaces; false when it
// holds fewer than `count` finite numbers.
bool ReadNumbers(const TiXmlElement* element, int count, float* out) {
    // The exact name is tried first and FindUpper is the fallback.
    const char* text = element->Attribute("v");
    if (!text) {
        const TiXmlAttribute* a = FindUpper(element, "v");
        text = a ? a->Value() : nullptr;
    }
    if (!text) return false;
    for (int i = 0; i < count; ++i) {
        while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
        // Numbers are stored as they are parsed, so a failure can leave the first ones in `out`;
        // the caller must then discard them. Numbers past `count` are ignored.
        if (!*text || !ParseFiniteFloat(text, out[i])) return false;
        while (*text && *text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') ++text;
    }
    return true;
}

// Matches the exact spelling, case included. An empty or unknown name gives kModeNone, which
// leaves the frames outside the keys untouched.
int ModeByName(const std::wstring& name) {
    if (name == L"constant") return kModeConstant;
    if (name == L"oscillate") return kModeOscillate;
    if (name == L"loop" || name == L"cycle") return kModeLoop;
    if (name == L"linear") return kModeLinear;
    if (name == L"relativeRepeat") return kModeRelativeRepeat;
    return kModeNone;
}

// Splits at spaces and drops empty pieces, so a double space does not shift which words TrackOf
// sees as the last two.
std::vector<std::wstring> Tokens(const std::wstring& text) {
    std::vector<std::wstring> tokens;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(L' ', start);
        const size_t stop = end == std::wstring::npos ? text.size() : end;
        if (stop > start) tokens.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return tokens;
}

// Plain digits 0 to 9 only: a sign, a decimal point or an empty token is no number.
bool IsNumber(const std::wstring& token) {
    if (token.empty()) return false;
    for (wchar_t c : token)
        if (c < L'0' || c > L'9') return false;
    return true;
}

enum class ETrack { None, Alpha, Scale, U, V, Vertex };

// How a controller is read: which element holds its keys, how many numbers each key has (1 or 3),
// and the warning for a key outside the frames.
struct STrackKind {
    ETrack track;
    const char* keyElement;
    int components;
    const wchar_t* rangeWarning;
};

// Judges a controller by the last two words of its name. "Box U Offset" is a U track and "Box
// Vertex 12" a vertex track, while "Box X Scale" is none, as single-axis scales are left out. A
// lone "Visibility" has too few words and is none either. The vertex number is not passed on;
// BakeVertexTrack finds its vertices by position.
STrackKind TrackOf(const std::wstring& controllerName) {
    const std::vector<std::wstring> tokens = Tokens(controllerName);
    if (tokens.size() < 2) return {ETrack::None, nullptr, 0, nullptr};
    const std::wstring& last = tokens.back();
    const std::wstring& prev = tokens[tokens.size() - 2];
    if (last == L"Visibility") return {ETrack::Alpha, "Key", 1, L"AnimKeyAlpha out of range"};
    if (last == L"Scale" && prev != L"X" && prev != L"Y" && prev != L"Z")
        return {ETrack::Scale, "K", 3, L"AnimKeyScale out of range"};
    if (last == L"Offset" && prev == L"U") return {ETrack::U, "Key", 1, L"AnimKeyU out of range"};
    if (last == L"Offset" && prev == L"V") return {ETrack::V, "Key", 1, L"AnimKeyV out of range"};
    if (prev == L"Vertex" && IsNumber(last)) return {ETrack::Vertex, "K", 3, L"AnimKeyVertex out of range"};
    return {ETrack::None, nullptr, 0, nullptr};
}

float* AlphaSlot(SMaxAnimFrame& f) { return &f.alpha; }
float* ScaleSlot(SMaxAnimFrame& f) { return f.scale; }
float* USlot(SMaxAnimFrame& f) { return &f.u; }
float* VSlot(SMaxAnimFrame& f) { return &f.v; }

// Reads one node into a table it does not own. File name, node name, rest positions and table are
// held by reference or pointer and must outlive the reader. ReadSamples has to come before
// ReadControllers, because it creates the frames the tracks are baked into. A second reader may
// add a parent's controllers to the same table.
class CNodeReader {
public:
    CNodeReader(const std::wstring& fileName, const std::wstring& nameAnim, const std::vector<qrnmath::Vec3f>* rest,
                SKeyFrameTable& table)
        : fileName_(fileName), nameAnim_(nameAnim), rest_(rest), table_(table) {}

    bool ReadSamples(const TiXmlElement* node) {
        const TiXmlElement* samples = FirstChildElementUpper(node, "Samples");
        // A node without samples is no failure: the table stays without frames, and its
        // controllers are then skipped.
        if (!samples) return true;
        int count = 0;
        if (!CSceneEffect::ReadCount(samples, "count", kMaxAnimFrames, L"Key-frame samples", count)) {
            // A failed read refuses the node only when the attribute exists; a missing count is
            // let through.
            if (FindUpper(samples, "count")) {
                QRN_LOG_WARNING(L"Key-frame file %s, node %s: too many frames; the node is not read.",
                                fileName_.c_str(), nameAnim_.c_str());
                return false;
            }
        }
        table_.frames.assign(static_cast<size_t>(count), SMaxAnimFrame{});
        int filled = 0;
        for (const TiXmlElement* s = IterateChildrenElementUpper(samples, "S", nullptr); s && filled < count;
             s = IterateChildrenElementUpper(samples, "S", s)) {
            float t[12];
            if (!ReadNumbers(s, 12, t)) {
                WarnBadValue(s);
                continue;
            }
            // The slot advances on a good sample only. After a skipped one the later samples move
            // up a frame, and the gap falls at the end, where the last sample is held.
            SMaxAnimFrame& f = table_.frames[static_cast<size_t>(filled++)];
            f = SMaxAnimFrame{};
            // File y and z trade places to go from z up to y up: a position of 1, 2, 3 becomes 1,
            // 3, 2. Both axes get the same swap. The first three of the twelve numbers are not
            // used.
            f.position[0] = t[9], f.position[1] = t[11], f.position[2] = t[10];
            f.direction[0] = t[3], f.direction[1] = t[5], f.direction[2] = t[4];
            f.up[0] = t[6], f.up[1] = t[8], f.up[2] = t[7];
        }
        // Frames the file has no sample for hold the last one.
        for (int i = filled; i < count && filled > 0; ++i)
            table_.frames[static_cast<size_t>(i)] = table_.frames[static_cast<size_t>(filled - 1)];
        if (filled < count && filled > 0)
            QRN_LOG_WARNING(L"Key-frame file %s, node %s: %d of %d samples; the last is held.", fileName_.c_str(),
                            nameAnim_.c_str(), filled, count);
        // Counts the steps between frames, not the frames: 31 frames at rate 30 last 1 second, and
        // one frame lasts 0. The rate must already have been read from the file.
        table_.duration = count > 1 ? static_cast<float>(count - 1) / static_cast<float>(table_.frameRate) : 0.0f;
        return true;
    }

    void ReadControllers(const TiXmlElement* node) {
        for (const TiXmlElement* c = IterateChildrenElementUpper(node, "Controller", nullptr); c;
             c = IterateChildrenElementUpper(node, "Controller", c)) {
            std::wstring name;
            ReadAttribute(c, "name", name);
            const STrackKind kind = TrackOf(name);
            // Without frames there is nothing to bake into, and clamping a key to the last frame
            // would give index -1.
            if (kind.track == ETrack::None || table_.frames.empty()) continue;
            const TiXmlElement* keysElement = FirstChildElementUpper(c, "Keys");
            int count = 0;
            const bool counted =
                keysElement && CSceneEffect::ReadCount(keysElement, "count", kMaxAnimKeys, L"Key-frame keys", count);
            // The flag follows from the key count being readable; it is set even if the keys
            // themselves are later skipped.
            if ((kind.track == ETrack::U || kind.track == ETrack::V) && counted) table_.uvFlag = 1;
            // Without a readable count, `count` is still 0 here unless ReadCount stored something.
            std::vector<SMaxAnimKey> keys = ReadKeys(keysElement, kind, count);
            // Vertex tracks leave here, so their out-of-range modes are not read.
            if (kind.track == ETrack::Vertex) {
                BakeVertexTrack(std::move(keys));
                continue;
            }
            std::wstring before, after;
            ReadAttribute(c, "outOfRangeBefore", before);
            ReadAttribute(c, "outOfRangeAfter", after);
            // Worked out before the keys are moved away below, since the move may empty the
            // vector.
            const int modeBefore = keys.size() >= 2 ? ModeByName(before) : kModeNone;
            const int modeAfter = keys.size() >= 2 ? ModeByName(after) : kModeNone;
            // V is the last choice left: vertex tracks and controllers of no kind have been dealt
            // with above.
            KeyFrameSlot slot = kind.track == ETrack::Alpha   ? AlphaSlot
                                : kind.track == ETrack::Scale ? ScaleSlot
                                : kind.track == ETrack::U     ? USlot
                                                              : VSlot;
            BakeKeyFrameTrack(std::move(keys), modeBefore, modeAfter, kind.components, slot, table_.frames);
        }
    }

private:
    std::vector<SMaxAnimKey> ReadKeys(const TiXmlElement* keysElement, const STrackKind& kind, int count) {
        std::vector<SMaxAnimKey> keys;
        if (!keysElement) return keys;
        const int frameCount = table_.FrameCount();
        int seen = 0;
        for (const TiXmlElement* k = IterateChildrenElementUpper(keysElement, kind.keyElement, nullptr);
             k && seen < count; k = IterateChildrenElementUpper(keysElement, kind.keyElement, k)) {
            // Counts bad keys as well, so `count` limits the elements looked at, not the keys
            // kept.
            ++seen;
            float v[3] = {0.0f, 0.0f, 0.0f};
            if (!ReadNumbers(k, kind.components, v)) {
                WarnBadValue(k);
                continue;
            }
            int t = 0;
            ReadAttribute(k, "t", t);
            SMaxAnimKey key;
            // Ticks become whole frames by integer division: at 160 ticks per frame, 480 and 500
            // both give frame 3. A key without `t` lands on frame 0. ReadRate keeps the divisor
            // above 0.
            key.frame = t / table_.ticksPerFrame;
            // Baking indexes the table by key frame, so strays are pulled to the nearest end: in a
            // table of 100 frames, frame 120 becomes 99. If several keys end up on one frame,
            // ordering keeps the last in the file.
            if (key.frame >= frameCount || key.frame < 0) {
                QRN_LOG_WARNING(L"%s", kind.rangeWarning);
                key.frame = key.frame < 0 ? 0 : frameCount - 1;
            }
            if (kind.components == 3) {
                // x, y, z of the file (z up) stored as x, z, y.
                key.vec[0] = v[0], key.vec[1] = v[2], key.vec[2] = v[1];
            } else {
                // V offsets change sign, 0.25 becoming -0.25; alpha and U are stored as read.
                key.vec[0] = kind.track == ETrack::V ? -v[0] : v[0];
            }
            keys.push_back(key);
        }
        return keys;
    }

    // The vertices of the animated model that rest on the track's first key
    // follow it; the frames outside its keys keep their rest positions.
    void BakeVertexTrack(std::vector<SMaxAnimKey> keys) {
        if (!rest_ || rest_->empty()) return;
        // The first key must be the earliest one, as its position decides which vertices the track
        // moves.
        keys = OrderKeyFrameKeys(std::move(keys));
        if (keys.empty()) return;
        const size_t vertexCount = rest_->size();
        // The first vertex track gives every frame a full copy of the rest positions. Later
        // tracks, a parent's included, write into those same blocks, so earlier tracks' movement
        // is kept.
        if (!table_.HasVertex()) {
            table_.vertexCount = static_cast<int>(vertexCount);
            table_.vertices.clear();
            for (int f = 0; f < table_.FrameCount(); ++f)
                table_.vertices.insert(table_.vertices.end(), rest_->begin(), rest_->end());
        }
        const qrnmath::Vec3f first{keys[0].vec[0], keys[0].vec[1], keys[0].vec[2]};
        for (size_t i = 0; i < vertexCount; ++i) {
            const qrnmath::Vec3f d = (*rest_)[i] - first;
            // Compares the squared distance, so a vertex belongs to the track when it rests less
            // than 1 unit from the first key. An offset of 0.5 on each axis gives 0.75 and
            // matches; 1 on a single axis does not. Several vertices can match.
            if (d.x * d.x + d.y * d.y + d.z * d.z >= 1.0f) continue;
            // A single key forms no pair, so nothing moves. Ordered keys have distinct frames,
            // which keeps the division below from being by 0.
            for (size_t k = 0; k + 1 < keys.size(); ++k) {
                const SMaxAnimKey& a = keys[k];
                const SMaxAnimKey& b = keys[k + 1];
                for (int f = a.frame; f <= b.frame; ++f) {
                    const float s = static_cast<float>(f - a.frame) / static_cast<float>(b.frame - a.frame);
                    // Blocks lie frame after frame: with 8 vertices, vertex 3 of frame 2 is at 2 *
                    // 8 + 3 = 19. Keys hold positions, not offsets, so matching vertices take the
                    // same point.
                    qrnmath::Vec3f& out = table_.vertices[static_cast<size_t>(f) * vertexCount + i];
                    out = {(1 - s) * a.vec[0] + s * b.vec[0], (1 - s) * a.vec[1] + s * b.vec[1],
                           (1 - s) * a.vec[2] + s * b.vec[2]};
                }
            }
        }
    }

    void WarnBadValue(const TiXmlElement* element) {
        // One warning per reader, so a node full of bad values does not flood the log. A parent
        // node is read by its own reader and can warn once more.
        if (warnedBadValue_) return;
        warnedBadValue_ = true;
        QRN_LOG_WARNING(L"Key-frame file %s, node %s: <%S> at line %d lacks the numbers of its v; skipped.",
                        fileName_.c_str(), nameAnim_.c_str(), element->Value(), element->Row());
    }

    const std::wstring& fileName_;
    const std::wstring& nameAnim_;
    const std::vector<qrnmath::Vec3f>* rest_;
    SKeyFrameTable& table_;
    bool warnedBadValue_ = false;
};

// Looks through the root's direct children only and compares names exactly. Of nodes sharing a
// name the first is taken; null when none fits.
const TiXmlElement* FindNode(const TiXmlElement* root, const std::wstring& name) {
    for (const TiXmlElement* node = IterateChildrenElementUpper(root, "Node", nullptr); node;
         node = IterateChildrenElementUpper(root, "Node", node)) {
        std::wstring nodeName;
        if (ReadAttribute(node, "name", nodeName) && nodeName == name) return node;
    }
    return nullptr;
}

// Keeps the value already in `out` when the attribute is absent or not above 0. Both rates are
// divisors later, in the duration and in the keys' frames, so 0 must not get through.
void ReadRate(const TiXmlElement* info, const char* name, const std::wstring& fileName, int& out) {
    int value = out;
    if (!ReadAttribute(info, name, value)) return;
    if (value <= 0) {
        QRN_LOG_WARNING(L"Key-frame file %s: %S %d is not above 0; %d is kept.", fileName.c_str(), name, value, out);
        return;
    }
    out = value;
}

}  // namespace

bool ReadKeyFrameNode(const TiXmlDocument& doc, const std::wstring& fileName, const std::wstring& nameAnim,
                      const std::vector<qrnmath::Vec3f>* rest, SKeyFrameTable& table) {
    table = SKeyFrameTable{};
    const TiXmlElement* root = FirstChildElementUpper(&doc, "MaxAnimation");
    // A wrong root element and a missing node end the same way, with the log line below.
    const TiXmlElement* node = root ? FindNode(root, nameAnim) : nullptr;
    if (!node) {
        QRN_LOG_WARNING(L"Key-frame file %s has no node %s; nothing is animated.", fileName.c_str(),
                        nameAnim.c_str());
        return false;
    }
    // The rates come first because ReadSamples uses the frame rate and ReadKeys the ticks per
    // frame. Without a SceneInfo element the table's defaults of 30 and 160 stand.
    if (const TiXmlElement* info = FirstChildElementUpper(root, "SceneInfo")) {
        ReadRate(info, "frameRate", fileName, table.frameRate);
        ReadRate(info, "ticksPerFrame", fileName, table.ticksPerFrame);
    }
    CNodeReader reader(fileName, nameAnim, rest, table);
    if (!reader.ReadSamples(node)) {
        // Drops the rates read above too, so a refused node leaves a plain default table.
        table = SKeyFrameTable{};
        return false;
    }
    // The node's own controllers are baked before the parent's, so where both have a track of one
    // kind, the parent's values replace the node's in the frames it covers.
    reader.ReadControllers(node);

    std::wstring parent;
    ReadAttribute(node, "parentNode", parent);
    // A parent name under two characters, or the scene root, means there is no parent to read.
    if (parent.size() >= 2 && parent != L"Scene Root") {
        // Only the parent's controllers are taken; its samples are not read, so they do not alter
        // the position or axes here. A missing parent is logged, but the node still counts as
        // read.
        if (const TiXmlElement* parentNode = FindNode(root, parent))
            CNodeReader(fileName, parent, rest, table).ReadControllers(parentNode);
        else
            QRN_LOG_WARNING(L"Key-frame file %s, node %s: parent node %s is not there.", fileName.c_str(),
                            nameAnim.c_str(), parent.c_str());
    }
    return true;
}
