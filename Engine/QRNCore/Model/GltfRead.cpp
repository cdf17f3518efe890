#include "QRNCore/Model/GltfRead.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <string_view>

#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>

#include "QRNCore/Model/GltfSubset.h"
#include "QRNCore/Utf.h"

namespace qrncore {
namespace {

constexpr uint32_t kChunkJson = 0x4E4F534A;  // "JSON"
constexpr uint32_t kChunkBin = 0x004E4942;   // "BIN\0"

uint32_t ReadU32(const std::string& bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

struct FsContext {
    const ModelByteReader* reader = nullptr;
    std::map<std::string, std::string> found;
};

bool FsFileExists(const std::string& path, void* user) {
    auto* ctx = static_cast<FsContext*>(user);
    if (ctx->found.count(path)) return true;
    std::string bytes;
    if (!ctx->reader || !*ctx->reader || !(*ctx->reader)(Utf8ToWide(path), bytes)) return false;
    ctx->found[path] = std::move(bytes);
    return true;
}

std::string FsExpand(const std::string& path, void*) { return path; }

bool FsRead(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    if (!FsFileExists(path, user)) {
        if (err) *err += "cannot read " + path;
        return false;
    }
    const std::string& bytes = static_cast<FsContext*>(user)->found[path];
    out->assign(bytes.begin(), bytes.end());
    return true;
}

bool FsWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "model files are read only";
    return false;
}

// True when the text is UTF-8, as JSON must be; nearly every model file is
// plain ASCII, which one pass over the bytes shows.
bool IsUtf8(std::string_view text) {
    uint64_t high = 0;
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        high |= word;
    }
    for (; at < text.size(); ++at) high |= static_cast<unsigned char>(text[at]);
    if ((high & 0x8080808080808080ull) == 0) return true;
    rapidjson::MemoryStream in(text.data(), text.size());
    struct {
        void Put(char) {}
    } ignored;
    while (in.Tell() < text.size())
        if (!rapidjson::UTF8<>::Validate(in, ignored)) return false;
    return true;
}

// The deepest nesting of arrays and objects in JSON text, brackets inside
// strings not counted.
size_t JsonDepth(std::string_view text) {
    size_t depth = 0, deepest = 0;
    const size_t size = text.size();
    for (size_t i = 0; i < size;) {
        const char c = text[i++];
        if (c == '"') {  // to the first quote after it that no backslash escapes
            for (;;) {
                const void* quote = std::memchr(text.data() + i, '"', size - i);
                if (!quote) return deepest;
                const size_t at = static_cast<size_t>(static_cast<const char*>(quote) - text.data());
                size_t backslashes = 0;
                while (at - backslashes > i && text[at - backslashes - 1] == '\\') ++backslashes;
                i = at + 1;
                if (backslashes % 2 == 0) break;
            }
        } else if ((c | 0x20) == '{') {  // '[' or '{'
            deepest = std::max(deepest, ++depth);
        } else if ((c | 0x20) == '}' && depth > 0) {  // ']' or '}'
            --depth;
        }
    }
    return deepest;
}

// The JSON text of the file: all of a text file, the JSON chunk of a
// binary one (its layout checked first).
std::string_view JsonText(const std::string& bytes, bool binary) {
    if (!binary) return bytes;
    return std::string_view(bytes).substr(20, ReadU32(bytes, 12));
}

// The BIN chunk of a binary file whose layout was checked, as the library
// takes it: absent when the JSON chunk ends the file, and refused by it when
// shorter than 4 bytes or not a multiple of 4 long.
struct SBinChunk {
    const unsigned char* data = nullptr;
    size_t size = 0;
    bool usable = true;
};

SBinChunk BinChunk(const std::string& bytes) {
    SBinChunk bin;
    const size_t binAt = 20 + ReadU32(bytes, 12);
    if (binAt == ReadU32(bytes, 8)) return bin;
    bin.size = ReadU32(bytes, binAt);
    bin.data = reinterpret_cast<const unsigned char*>(bytes.data()) + binAt + 8;
    bin.usable = bin.size >= 4 && bin.size % 4 == 0;
    return bin;
}

// The reader's JSON layer keeps one document at a time.
std::mutex& ReaderMutex() {
    static std::mutex mutex;
    return mutex;
}

// Textures are loaded by name by the renderer: only the image's name is kept.
bool KeepImageName(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                   void*) {
    return true;
}

}  // namespace

bool CheckBinaryGltfLayout(const std::string& bytes, std::string& why) {
    // Header: magic, version, length; then chunks of (length, type, data).
    if (bytes.size() < 20) {
        why = "binary glTF shorter than its header";
        return false;
    }
    if (ReadU32(bytes, 4) != 2) {
        why = "binary glTF of another version than 2";
        return false;
    }
    const uint64_t total = ReadU32(bytes, 8);
    if (total > bytes.size()) {
        why = "binary glTF length past the end of the file";
        return false;
    }
    const uint64_t jsonLength = ReadU32(bytes, 12);
    if (ReadU32(bytes, 16) != kChunkJson || jsonLength == 0 || jsonLength % 4 != 0 || 20 + jsonLength > total) {
        why = "binary glTF without a whole JSON chunk";
        return false;
    }
    const uint64_t binAt = 20 + jsonLength;
    if (binAt >= total) return true;  // no binary chunk
    if (binAt + 8 > total) {
        why = "binary glTF chunk header cut short";
        return false;
    }
    const uint64_t binLength = ReadU32(bytes, static_cast<size_t>(binAt));
    if (ReadU32(bytes, static_cast<size_t>(binAt) + 4) != kChunkBin || binAt + 8 + binLength > total) {
        why = "binary glTF BIN chunk past the end of the file";
        return false;
    }
    return true;
}

bool ReadGltf(const std::string& bytes, const std::wstring& fileName, const ModelByteReader& reader,
              tinygltf::Model& model, std::string& error, std::string& warning, EGltfReader how) {
    error.clear();
    warning.clear();
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) {
        error = "file too large";
        return false;
    }
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    // The reader's own check of the chunks trusts the BIN chunk's length
    // 8 bytes too far: ours comes first.
    if (binary && !CheckBinaryGltfLayout(bytes, error)) return false;
    const std::string_view json = JsonText(bytes, binary);
    if (!IsUtf8(json)) {
        error = "JSON text not in UTF-8";
        return false;
    }
    // The subset reader limits the nesting as it parses.
    if (binary && how == EGltfReader::SubsetFirst) {
        const SBinChunk bin = BinChunk(bytes);
        if (bin.usable && ReadGltfSubset(json, bin.data, bin.size, model)) return true;
        model = tinygltf::Model{};
    }
    if (JsonDepth(json) > kMaxGltfJsonDepth) {
        error = "JSON nested deeper than " + std::to_string(kMaxGltfJsonDepth);
        return false;
    }

    std::string native = WideToUtf8(fileName);
    std::replace(native.begin(), native.end(), '\\', '/');
    const size_t slash = native.find_last_of('/');
    const std::string baseDir = slash == std::string::npos ? std::string() : native.substr(0, slash);

    FsContext ctx;
    ctx.reader = &reader;
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&KeepImageName, nullptr);
    loader.SetFsCallbacks({&FsFileExists, &FsExpand, &FsRead, &FsWrite, &ctx});
    const auto size = static_cast<unsigned int>(bytes.size());
    bool ok = false;
    std::lock_guard lock(ReaderMutex());
    try {
        // The reader reports through its results, but its JSON layer may
        // still throw on hostile input: that is one more unreadable file.
        if (binary)
            ok = loader.LoadBinaryFromMemory(&model, &error, &warning,
                                             reinterpret_cast<const unsigned char*>(bytes.data()), size, baseDir);
        else
            ok = loader.LoadASCIIFromString(&model, &error, &warning, bytes.data(), size, baseDir);
    } catch (const std::exception& e) {
        ok = false;
        error = e.what();
    }
    if (!ok && error.empty()) error = "not a glTF file";
    return ok;
}

}  // namespace qrncore
