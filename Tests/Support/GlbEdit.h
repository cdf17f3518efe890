// Binary glTF files taken apart and put together again by the model tests:
// the JSON chunk read and replaced, and a file (binary or text) read both ways (by the
// engine's own reader first and by the library alone), which must agree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "QRNCore/Model/GltfSubset.h"
#include "QRNCore/Model/ModelFile.h"
#include "Support/SameModelFile.h"

namespace testsupport {

inline void PutU32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

inline uint32_t GetU32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// The JSON chunk of a binary file.
inline std::string JsonOf(const std::string& glb) { return glb.substr(20, GetU32(glb, 12)); }

// The binary file with its JSON chunk replaced.
inline std::string WithJson(const std::string& glb, std::string json) {
    json.append((4 - json.size() % 4) % 4, ' ');
    const size_t binAt = 20 + GetU32(glb, 12);
    std::string out = glb.substr(0, 20) + json + glb.substr(binAt);
    PutU32(out, 8, static_cast<uint32_t>(out.size()));
    PutU32(out, 12, static_cast<uint32_t>(json.size()));
    return out;
}

// A model file read by the engine's own reader first and by the library
// alone.
struct SBothWays {
    qrncore::SModelFile engine, library;
    std::wstring engineError, engineWarning, libraryError, libraryWarning;
    bool engineLoaded = false, libraryLoaded = false;

    explicit SBothWays(const std::string& bytes, const std::wstring& name = L"both.qrnm") {
        engineLoaded = qrncore::ParseModelFile(bytes, name, {}, engine, engineError, engineWarning,
                                               qrncore::EGltfReader::SubsetFirst);
        libraryLoaded = qrncore::ParseModelFile(bytes, name, {}, library, libraryError, libraryWarning,
                                                qrncore::EGltfReader::Library);
    }
    bool Same() const {
        return engineLoaded == libraryLoaded && engineError == libraryError && engineWarning == libraryWarning &&
               (!engineLoaded || SameModelFile(engine, library));
    }
};

// True when the engine's own reader takes the file itself: binary, or JSON
// text (whose buffers are data URIs).
inline bool SubsetReads(const std::string& glb) {
    if (glb.compare(0, 4, "glTF") != 0) {
        tinygltf::Model model;
        return qrncore::ReadGltfSubset(glb, nullptr, 0, model);
    }
    const size_t jsonLength = GetU32(glb, 12);
    const size_t binAt = 20 + jsonLength;
    if (binAt + 8 > glb.size()) return false;
    const auto* bin = reinterpret_cast<const unsigned char*>(glb.data()) + binAt + 8;
    tinygltf::Model model;
    return qrncore::ReadGltfSubset(std::string_view(glb).substr(20, jsonLength), bin, GetU32(glb, binAt), model);
}

}  // namespace testsupport
