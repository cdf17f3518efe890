// The one encoding of every name-keyed map in a profile file: a count, then
// per pair the name in a fixed-size text field followed by the value's own
// record. Reading keeps the first pair of a repeated name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "Save/BinaryReader.h"
#include "Save/BinaryWriter.h"

template <typename Map, typename WriteValue>
void WriteNamedMap(CBinaryWriter& writer, const Map& map, size_t nameBytes, WriteValue writeValue) {
    writer.WriteCount(map.size());
    for (const auto& [name, value] : map) {
        writer.WriteText(name, nameBytes);
        writeValue(value);
    }
}

// `minRecordBytes` is the least a pair can take on disk (its name included),
// so that a count larger than the rest of the file is refused at once. The
// map is added to, not cleared.
template <typename Map, typename ReadValue>
bool ReadNamedMap(CBinaryReader& reader, Map& map, size_t nameBytes, size_t minRecordBytes,
                  ReadValue readValue) {
    int32_t count = 0;
    if (!reader.ReadCount(count, minRecordBytes)) return false;
    for (int32_t i = 0; i < count; ++i) {
        std::wstring name;
        typename Map::mapped_type value{};
        if (!reader.ReadText(name, nameBytes) || !readValue(value)) return false;
        map.emplace(std::move(name), std::move(value));
    }
    return true;
}
