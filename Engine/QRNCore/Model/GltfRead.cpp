#include "QRNCore/Model/GltfRead.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <map>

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
              tinygltf::Model& model, std::string& error, std::string& warning) {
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
