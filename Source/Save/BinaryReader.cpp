/*
 * Decodes a byte buffer from front to back. Every read goes through Take, which checks the
 * remaining length before it moves offset_; ReadRaw builds the 32-bit value that the integer and
 * float reads share. Fail clears ok_, which makes Take refuse later reads.
 */
#include "Save/BinaryReader.h"

#include <cstring>

#include "QRNCore/Utf.h"

bool CBinaryReader::Fail(std::wstring reason) {
    if (ok_) {
        ok_ = false;
        error_ = std::move(reason);
        errorOffset_ = offset_;
    }
    return false;
}

bool CBinaryReader::Take(size_t count, const char*& data) {
    if (!ok_) return false;
    if (count > Remaining()) return Fail(L"the file ends inside a field");
    data = bytes_.data() + offset_;
    offset_ += count;
    return true;
}

// Assembles the number by shifts, so the host's byte order does not matter: bytes 34 12 00 00
// (hex) give 0x1234.
bool CBinaryReader::ReadRaw(uint32_t& raw) {
    const char* data = nullptr;
    if (!Take(4, data)) return false;
    raw = 0;
    for (int i = 0; i < 4; ++i)
        raw |= static_cast<uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    return true;
}

bool CBinaryReader::ReadInt32(int32_t& value) {
    uint32_t raw;
    if (!ReadRaw(raw)) return false;
    value = static_cast<int32_t>(raw);
    return true;
}

bool CBinaryReader::ReadUInt32(uint32_t& value) { return ReadRaw(value); }

bool CBinaryReader::ReadFloat(float& value) {
    uint32_t raw;
    if (!ReadRaw(raw)) return false;
    std::memcpy(&value, &raw, sizeof value);
    return true;
}

bool CBinaryReader::ReadText(std::wstring& text, size_t fieldBytes) {
    const size_t start = offset_;
    const char* data = nullptr;
    // Takes the whole field even when the terminator comes early, so the next read starts at the
    // next field.
    if (!Take(fieldBytes, data)) return false;
    std::u16string units;
    for (size_t i = 0; i + 1 < fieldBytes; i += 2) {
        const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(data[i]) |
                                                    (static_cast<unsigned char>(data[i + 1]) << 8));
        if (unit == 0) {
            text = qrncore::Utf16ToWide(units);
            return true;
        }
        units += unit;
    }
    offset_ = start;  // report the failure at the start of the field
    return Fail(L"a text field has no terminator");
}

bool CBinaryReader::ReadCount(int32_t& count, size_t minRecordBytes) {
    if (!ReadInt32(count)) return false;
    if (count <= 0) {
        count = 0;
        return true;
    }
    // Dividing avoids a product that could overflow. With 100 bytes left and records of 40, two
    // fit, so a count of 3 fails.
    if (minRecordBytes > 0 && static_cast<size_t>(count) > Remaining() / minRecordBytes) {
        // Steps back over the count so that the error offset points at it.
        offset_ -= 4;
        return Fail(L"a list count exceeds what the rest of the file can hold");
    }
    return true;
}
