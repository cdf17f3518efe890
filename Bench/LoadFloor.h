// The least work a load of files must do, which the load benchmarks measure
// their loaders against: the bytes read in one plain read, an XML file
// parsed by TinyXML, a model file's JSON parsed by RapidJSON (of binary glTF
// only the JSON chunk: the BIN chunk is used as it lies).
#pragma once

#include <rapidjson/document.h>
#include <tinyxml.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace benchfloor {

// The file's bytes, empty when it cannot be read. One read into a buffer of
// the file's size: a stream iterator or a string stream costs many times
// the read itself.
inline std::string ReadBytes(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<size_t>(size));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        }
    }
    std::fclose(file);
    return bytes;
}

// Whether the XML text parses.
inline bool ParseXml(const std::string& text) {
    TiXmlDocument doc;
    doc.Parse(text.c_str());
    return doc.RootElement() != nullptr;
}

// Whether the model file's JSON parses: the whole of glTF text, the JSON
// chunk of binary glTF (its length at byte 12, its text from byte 20).
inline bool ParseModelJson(const std::string& bytes) {
    const char* json = bytes.data();
    size_t length = bytes.size();
    if (bytes.size() >= 20 && std::memcmp(bytes.data(), "glTF", 4) == 0) {
        uint32_t chunk = 0;
        std::memcpy(&chunk, bytes.data() + 12, sizeof chunk);
        if (chunk > bytes.size() - 20) return false;
        json += 20;
        length = chunk;
    }
    rapidjson::Document doc;
    doc.Parse(json, length);
    return !doc.HasParseError() && doc.IsObject();
}

}  // namespace benchfloor
