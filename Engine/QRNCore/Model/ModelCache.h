// Parsed model files, cached by name so that the many objects loading models
// from one file parse it once, and the look-ups the render system offers on
// model files (count, placement and box of a model by name).
#pragma once

#include <string>

#include "QRNCore/Model/ModelData.h"
#include "QRNCore/Model/ModelFile.h"

namespace qrncore {

// The parsed file, read through the resource reader (ReadResourceFile), or
// null when it cannot be read or parsed (logged once per name until the
// cache is cleared). Names are keys without regard to case
// and separator ('\' or '/').
ModelFilePtr GetModelFile(const std::wstring& fileName);

// Forgets every parsed file (and every remembered failure).
void ClearModelCache();

// While one lives on a thread, a model file or a model of it that cannot be
// found is not logged here (nor remembered as missing): the caller reports
// it once, with what it was loading it for.
class CQuietMissingModels {
public:
    CQuietMissingModels();
    ~CQuietMissingModels();
    CQuietMissingModels(const CQuietMissingModels&) = delete;
    CQuietMissingModels& operator=(const CQuietMissingModels&) = delete;
    static bool Active();

private:
    bool was_;
};

// The point-model file of a model file: its name with the last character
// replaced by "P" ("Back_01.qrnm" -> "Back_01.qrnP"). A name that already
// ends in "P" or "p" is returned as it is.
std::wstring PointFileName(const std::wstring& modelFileName);

// Number of models in the file; 0 when it cannot be read.
int GetModelCount(const std::wstring& fileName);

// The scene placement of the named model or marker. 1 when found, -1 when
// the file or the name is missing (the matrix is then the identity).
int GetModelMatrixTransform(qrnmath::Mat4f& matrix, const std::wstring& fileName,
                            const std::wstring& modelName);

// The box of the named model in its own coordinates. 1 when found, -1 when
// the file or the name is missing (the box is then empty).
int GetModelAABBox(SModelBox& box, const std::wstring& fileName, const std::wstring& modelName);

}  // namespace qrncore
