/*
 * Lays the fields of a profile one after another into a single byte string, so the order of the
 * calls is the layout of the file. A count or text that is refused clears ok_, and nothing here
 * sets it again. Every later write then adds nothing, so a caller can write a whole record and ask
 * Ok() once at the end.
 */
#include "Save/BinaryWriter.h"

#include <cstring>
#include <limits>

#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "Save/FieldSizes.h"

void CBinaryWriter::Append(uint32_t raw) {
    if (!ok_) return;
    // Lowest byte first whatever the machine's own order: 0x01020304 is appended as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) bytes_ += static_cast<char>((raw >> shift) & 0xFF);
}

void CBinaryWriter::WriteInt32(int32_t value) { Append(static_cast<uint32_t>(value)); }

void CBinaryWriter::WriteUInt32(uint32_t value) { Append(value); }

void CBinaryWriter::WriteFloat(float value) {
    uint32_t raw;
    static_assert(sizeof raw == sizeof value);
    // Copies the bit pattern; a cast would convert the value and store 1.0f as 1 instead of
    // 0x3F800000.
    std::memcpy(&raw, &value, sizeof raw);
    Append(raw);
}

bool CBinaryWriter::WriteCount(size_t count) {
    if (!ok_) return false;
    if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        QRN_LOG_ERROR(L"Profile write: a list of %llu records is too long for the file.",
                      static_cast<unsigned long long>(count));
        ok_ = false;
        return false;
    }
    WriteInt32(static_cast<int32_t>(count));
    return true;
}

bool CBinaryWriter::WriteText(std::wstring_view text, size_t fieldBytes) {
    if (!ok_) return false;
    if (text.find(L'\0') != std::wstring_view::npos) {
        QRN_LOG_ERROR(L"Profile write: the text \"%s\" holds a zero character; refused.",
                      std::wstring(text).c_str());
        ok_ = false;
        return false;
    }
    const std::u16string units = qrncore::WideToUtf16(text);
    // Must come before the padding below, whose unsigned subtraction would wrap for a text longer
    // than the field.
    if (units.size() > TextFieldCapacity(fieldBytes)) {
        QRN_LOG_ERROR(
            L"Profile write: the text \"%s\" has %d UTF-16 units, more than the %d its "
            L"%d-byte field holds; refused.",
            std::wstring(text).c_str(), static_cast<int>(units.size()),
            static_cast<int>(TextFieldCapacity(fieldBytes)), static_cast<int>(fieldBytes));
        ok_ = false;
        return false;
    }
    for (char16_t unit : units) {
        bytes_ += static_cast<char>(unit & 0xFF);
        bytes_ += static_cast<char>((unit >> 8) & 0xFF);
    }
    // Terminator and the unused rest of the field, zeroed so that the same
    // profile always gives the same bytes.
    bytes_.append(fieldBytes - units.size() * 2, '\0');
    return true;
}
