// Reads the bytes of a profile file: little-endian numbers and fixed-size
// UTF-16LE text fields, with every length checked against what is left. The
// first failure is remembered with its reason and offset, and every read
// after it fails, so a reader can read on and test once at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CBinaryReader {
public:
    explicit CBinaryReader(std::string_view bytes) : bytes_(bytes) {}

    bool ReadInt32(int32_t& value);
    bool ReadUInt32(uint32_t& value);
    bool ReadFloat(float& value);
    // A text field of `fieldBytes`: the code units up to the first 0 unit. A
    // field without a terminator is a failure.
    bool ReadText(std::wstring& text, size_t fieldBytes);
    // A list count. A count of 0 or less gives 0 records; a count larger
    // than the rest of the data can hold at `minRecordBytes` per record is a
    // failure, so nothing is ever sized from an untrusted count.
    bool ReadCount(int32_t& count, size_t minRecordBytes);

    // Records a failure (only the first is kept) and returns false.
    bool Fail(std::wstring reason);

    bool Ok() const { return ok_; }
    size_t Offset() const { return offset_; }
    size_t Remaining() const { return bytes_.size() - offset_; }
    const std::wstring& Error() const { return error_; }
    size_t ErrorOffset() const { return errorOffset_; }

private:
    bool Take(size_t count, const char*& data);
    bool ReadRaw(uint32_t& raw);

    std::string_view bytes_;
    size_t offset_ = 0;
    bool ok_ = true;
    std::wstring error_;
    size_t errorOffset_ = 0;
};
