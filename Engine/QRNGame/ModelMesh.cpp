/*
 * Gives an object its own instance of a model held in a shared file. The file's entry is only
 * read; materials, textures and settings are kept per instance in states_, and vertices are copied
 * when first locked for writing. LoadFromFile and Clone fill the instance and Release empties it,
 * keeping states_ and ownVertices_ in step with the entry's sub-meshes, so one index serves all
 * three. vertexRevision_ goes up whenever the vertices may have changed.
 */
#include "QRNGame/ModelMesh.h"

#include "QRNCore/Log.h"
#include "QRNGame/ModelCache.h"

namespace qrngame {
namespace {

// Getters that return references need objects that outlive the call when there is nothing to
// return.
const std::wstring kEmptyName;
const std::vector<SModelVertex> kNoVertices;

}  // namespace

int CModelMesh::LoadFromFile(const std::wstring& fileName, const std::wstring& name, unsigned long flags) {
    // Done before the lookup, so a failed load leaves the mesh empty instead of showing the old
    // model.
    Release();
    ModelFilePtr file = GetModelFile(fileName);
    if (!file) return 0;
    int index = file->FindModel(name);
    if (index < 0) {
        QRN_LOG_WARNING(L"No find model %s in file %s.", name.c_str(), fileName.c_str());
        return 0;
    }
    return TakeEntry(std::move(file), index, flags);
}

int CModelMesh::LoadFromFile(const std::wstring& fileName, int index, unsigned long flags) {
    Release();
    ModelFilePtr file = GetModelFile(fileName);
    if (!file) return 0;
    if (index < 0 || index >= static_cast<int>(file->models.size())) {
        QRN_LOG_WARNING(L"No find model number %d in file %s.", index, fileName.c_str());
        return 0;
    }
    return TakeEntry(std::move(file), index, flags);
}

// The caller has checked `index` and released the old model, so the resize below yields fresh
// states.
int CModelMesh::TakeEntry(ModelFilePtr file, int index, unsigned long flags) {
    file_ = std::move(file);
    entry_ = index;
    flags_ = flags;
    const SModelEntry& entry = file_->models[static_cast<size_t>(index)];
    states_.resize(entry.subMeshes.size());
    for (size_t i = 0; i < entry.subMeshes.size(); ++i) {
        states_[i].material = entry.subMeshes[i].material;
        states_[i].renderSetting = entry.subMeshes[i].renderSetting;
    }
    // Null means that the sub-mesh still uses the file's vertices.
    ownVertices_.assign(entry.subMeshes.size(), nullptr);
    ++vertexRevision_;
    return 1;
}

int CModelMesh::Clone(const CModelMesh& other, unsigned long flags) {
    // Without this test, cloning a mesh onto itself would release the very data to be copied.
    if (&other == this) return IsEmpty() ? 0 : 1;
    Release();
    if (other.IsEmpty()) return 0;
    file_ = other.file_;
    entry_ = other.entry_;
    flags_ = flags;
    states_ = other.states_;
    ownVertices_ = other.ownVertices_;  // shared until one side writes
    ++vertexRevision_;
    return 1;
}

void CModelMesh::Release(int) {
    file_.reset();
    entry_ = -1;
    flags_ = 0;
    states_.clear();
    ownVertices_.clear();
    // Counted on, never reset, so a number remembered for the old model does not come up again for
    // the next one.
    ++vertexRevision_;
}

// entry_ is set and cleared together with file_, so testing the file is enough.
const SModelEntry* CModelMesh::Entry() const {
    return file_ ? &file_->models[static_cast<size_t>(entry_)] : nullptr;
}

const std::wstring& CModelMesh::GetNameModel() const {
    const SModelEntry* e = Entry();
    return e ? e->name : kEmptyName;
}

const std::wstring& CModelMesh::GetFileName() const { return file_ ? file_->fileName : kEmptyName; }

qrnmath::Mat4f CModelMesh::GetTransform() const {
    const SModelEntry* e = Entry();
    return e ? e->transform : qrnmath::Mat4f::Identity();
}

SModelBox CModelMesh::GetAABBox() const {
    const SModelEntry* e = Entry();
    return e ? e->box : SModelBox{};
}

const SModelSubMesh* CModelMesh::GetSubMeshData(int sub) const {
    const SModelEntry* e = Entry();
    if (!e || sub < 0 || sub >= static_cast<int>(e->subMeshes.size())) return nullptr;
    return &e->subMeshes[static_cast<size_t>(sub)];
}

bool CModelMesh::GetSubMesh(int sub, SSubMeshState& out) const {
    if (sub < 0 || sub >= GetSubMeshCount()) return false;
    out = states_[static_cast<size_t>(sub)];
    return true;
}

bool CModelMesh::SetSubMesh(int sub, const SSubMeshState& state) {
    if (sub < 0 || sub >= GetSubMeshCount()) return false;
    states_[static_cast<size_t>(sub)] = state;
    return true;
}

void CModelMesh::SetRenderSeting(int sub, int renderSettingId) {
    if (sub >= 0 && sub < GetSubMeshCount()) states_[static_cast<size_t>(sub)].renderSettingId = renderSettingId;
}

void CModelMesh::SetTexture(int sub, int stage, qrncore::CTexture* texture) {
    if (sub >= 0 && sub < GetSubMeshCount() && stage >= 0 && stage < kModelTextureStages)
        states_[static_cast<size_t>(sub)].textures[stage] = texture;
}

qrncore::CTexture* CModelMesh::GetTexture(int sub, int stage) const {
    if (sub < 0 || sub >= GetSubMeshCount() || stage < 0 || stage >= kModelTextureStages) return nullptr;
    return states_[static_cast<size_t>(sub)].textures[stage];
}

// Reads the name stored in the file; a texture put in place by SetTexture does not change it.
const std::wstring& CModelMesh::GetTextureName(int sub, int stage) const {
    const SModelSubMesh* data = GetSubMeshData(sub);
    if (!data || stage < 0 || stage >= kModelTextureStages) return kEmptyName;
    return data->textures[stage];
}

// Changes this instance's copies of the materials, not those in the file.
void CModelMesh::SetAlphaAll(float alpha) {
    for (auto& s : states_) s.material.diffuse.w = alpha;
}

void CModelMesh::SetAllSmooth(int smooth) {
    for (auto& s : states_) s.smooth = smooth != 0 ? 1 : 0;
}

// Copies on write. After a Clone both meshes hold the same buffer, with a use count of 2; the
// first to lock takes a copy, and the other, back at 1, later writes in place. Finish writing
// before cloning, or the clone shares the buffer being written.
SModelVertex* CModelMesh::LockVertices(int sub, int& count) {
    count = 0;
    const SModelSubMesh* data = GetSubMeshData(sub);
    if (!data) return nullptr;
    auto& own = ownVertices_[static_cast<size_t>(sub)];
    if (!own)
        own = std::make_shared<std::vector<SModelVertex>>(data->vertices);
    else if (own.use_count() > 1)
        own = std::make_shared<std::vector<SModelVertex>>(*own);
    count = static_cast<int>(own->size());
    return own->data();
}

// The writes are already in the buffer; this only raises the revision. Without it a change cannot
// be told from the number.
void CModelMesh::UnlockVertices(int sub) {
    if (GetSubMeshData(sub)) ++vertexRevision_;
}

// The reference can go stale: a later LockVertices may switch the sub-mesh to a new copy, and
// Release drops the data.
const std::vector<SModelVertex>& CModelMesh::GetVertices(int sub) const {
    const SModelSubMesh* data = GetSubMeshData(sub);
    if (!data) return kNoVertices;
    const auto& own = ownVertices_[static_cast<size_t>(sub)];
    return own ? *own : data->vertices;
}

int CModelMesh::GetCountPoint() const {
    const SModelEntry* e = Entry();
    return e ? static_cast<int>(e->points.size()) : 0;
}

// A bad index gives a default point that looks like any other, so check against GetCountPoint
// first. `transformed` applies the transform from the model file, not an object's placement.
qrnmath::Vec3f CModelMesh::GetPoint(int index, bool transformed) const {
    const SModelEntry* e = Entry();
    if (!e || index < 0 || index >= static_cast<int>(e->points.size())) return {};
    const qrnmath::Vec3f& p = e->points[static_cast<size_t>(index)];
    return transformed ? e->transform.TransformPoint(p) : p;
}

}  // namespace qrngame
