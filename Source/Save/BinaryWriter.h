// Builds the bytes of a profile file in memory: little-endian numbers without
// padding and fixed-size UTF-16LE text fields. The whole file is built before
// anything touches the disk, so a refused field never leaves a half-written
// file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CBinaryWriter {
public:
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteFloat(float value);
    // A list count; refused (and logged) when it does not fit an int32.
    bool WriteCount(size_t count);
    // The text as UTF-16LE code units, a 0 terminator and zeros up to
    // `fieldBytes`. A text that does not fit, or that holds a 0 character
    // (it would read back cut short), is refused and logged, never truncated.
    bool WriteText(std::wstring_view text, size_t fieldBytes);

    // False once any field was refused; later writes are then ignored.
    bool Ok() const { return ok_; }
    const std::string& Bytes() const { return bytes_; }

private:
    void Append(uint32_t raw);

    std::string bytes_;
    bool ok_ = true;
};
