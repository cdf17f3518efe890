#include "QRNCore/Model/ModelData.h"

#include "QRNCore/Utf.h"

namespace qrncore {

int SModelFile::FindModel(const std::wstring& name) const {
    auto it = modelIndex.find(name);
    if (it != modelIndex.end()) return it->second;
    for (size_t i = 0; i < models.size(); ++i)
        if (qrncore::EqualsNoCase(models[i].name, name)) return static_cast<int>(i);
    return -1;
}

const qrnmath::Mat4f* SModelFile::FindPlacement(const std::wstring& name) const {
    auto it = placements.find(name);
    if (it != placements.end()) return &it->second;
    for (const auto& [key, matrix] : placements)
        if (qrncore::EqualsNoCase(key, name)) return &matrix;
    return nullptr;
}

}  // namespace qrncore
