// A minimal zip writer (stored entries, no compression) for building pack
// fixtures in tests and benchmarks.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace testfiles {

// The CRC-32 that zip archives store, computed bit by bit without a table. Empty input gives 0,
// since the start value is only inverted.
inline uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    // Unsigned, because a signed byte such as 0x80 would be widened to 0xFFFFFF80 and disturb the
    // upper bits.
    for (unsigned char c : bytes) {
        crc ^= c;
        // 0 - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Entries are (name inside the archive with '/' separators, content).
inline bool WriteZip(const std::string& nativePath,
                     const std::vector<std::pair<std::string, std::string>>& entries) {
    // `out` collects the headers and contents, `central` the directory that must follow them.
    std::string out, central;
    // Low byte first, as the format demands whatever the host's byte order: 0x1234 becomes 34 12.
    auto put16 = [](std::string& s, uint32_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    };
    auto put32 = [&](std::string& s, uint32_t v) {
        put16(s, v & 0xFFFF);
        put16(s, v >> 16);
    };
    for (const auto& [name, data] : entries) {
        // Taken before the header is appended, as the directory must point at its start. A header
        // has 30 fixed bytes, so after "Data/A.txt" holding "a" the next entry starts at 30 + 10 +
        // 1 = 41.
        uint32_t offset = static_cast<uint32_t>(out.size());
        uint32_t crc = Crc32(data);
        uint32_t size = static_cast<uint32_t>(data.size());
        put32(out, 0x04034b50);
        put16(out, 20); put16(out, 0); put16(out, 0);   // version, flags, stored
        put16(out, 0); put16(out, 0x21);                // time, date (1980-01-01)
        // The size appears twice, as compressed and uncompressed size, which are equal for stored
        // data.
        put32(out, crc); put32(out, size); put32(out, size);
        put16(out, static_cast<uint32_t>(name.size())); put16(out, 0);
        out += name;
        out += data;
        put32(central, 0x02014b50);
        put16(central, 20); put16(central, 20); put16(central, 0); put16(central, 0);
        put16(central, 0); put16(central, 0x21);
        put32(central, crc); put32(central, size); put32(central, size);
        put16(central, static_cast<uint32_t>(name.size()));
        put16(central, 0); put16(central, 0); put16(central, 0); put16(central, 0);
        put32(central, 0); put32(central, offset);
        central += name;
    }
    uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0); put16(out, 0);
    // Entries on this disk, then entries in all; the same number for an archive in one piece.
    put16(out, static_cast<uint32_t>(entries.size()));
    put16(out, static_cast<uint32_t>(entries.size()));
    put32(out, static_cast<uint32_t>(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    std::ofstream file(nativePath, std::ios::binary);
    file << out;
    return static_cast<bool>(file);
}

}  // namespace testfiles
