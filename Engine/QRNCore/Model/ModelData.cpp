/*
 * Finds a file's models and placements by name, trying a binary search of the sorted tables before
 * a slower scan that ignores case.
 */
#include "QRNCore/Model/ModelData.h"

#include <algorithm>

#include "QRNCore/Utf.h"

namespace qrncore {
namespace {

template <typename T>
const T* FindExact(const NameTable<T>& table, const std::wstring& name) {
    auto it = std::lower_bound(table.begin(), table.end(), name,
                               [](const std::pair<std::wstring, T>& entry, const std::wstring& key) {
                                   return entry.first < key;
                               });
    // lower_bound stops at the first name not below the key: "B" among "A" and "C" stops at "C",
    // hence the equality test.
    return it != table.end() && it->first == name ? &it->second : nullptr;
}

}  // namespace

int SModelFile::FindModel(const std::wstring& name) const {
    if (const int* index = FindExact(modelIndex, name)) return *index;
    for (size_t i = 0; i < models.size(); ++i)
        if (qrncore::EqualsNoCase(models[i].name, name)) return static_cast<int>(i);
    return -1;
}

const qrnmath::Mat4f* SModelFile::FindPlacement(const std::wstring& name) const {
    if (const qrnmath::Mat4f* matrix = FindExact(placements, name)) return matrix;
    // Scans in sorted order, so among names differing only in case the first in the table wins.
    for (const auto& [key, matrix] : placements)
        if (qrncore::EqualsNoCase(key, name)) return &matrix;
    return nullptr;
}

}  // namespace qrncore
