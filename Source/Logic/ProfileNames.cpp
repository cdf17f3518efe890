/*
 * Compares a name's UTF-16 length with the profile field's capacity, so loaders can skip misfits.
 */
#include "Logic/ProfileNames.h"

#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "Save/FieldSizes.h"

bool CheckProfileName(const std::wstring& name, const wchar_t* what, const std::wstring& file) {
    // Converted before counting: where wchar_t is 32 bits, a character above U+FFFF is one wchar_t
    // but two units.
    const size_t units = qrncore::WideToUtf16(name).size();
    const size_t capacity = TextFieldCapacity(kNameBytes);
    if (units <= capacity) return true;
    QRN_LOG_ERROR(L"File %s: %s name %s is %d UTF-16 units long, more than the profile holds (%d); skipped",
                  file.c_str(), what, name.c_str(), static_cast<int>(units), static_cast<int>(capacity));
    return false;
}
