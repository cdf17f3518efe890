/*
 * Binds one model of a shared, read-only file to an object and keeps beside it what the object may
 * change. A load or clone first empties the mesh, then takes the file pointer and sets up one
 * state per sub-mesh; getters of file data go through Entry and GetSubMeshData, while setters
 * write the states. Vertices are copied on write: LockVertices makes the private copy,
 * UnlockVertices marks it for upload, and GetDrawData hands out the private copy if there is one,
 * else the file's.
 */
#include "QRNCore/Model/Mesh.h"

#include <algorithm>
#include <iterator>

#include "QRNCore/Log.h"
#include "QRNCore/Model/ModelCache.h"

namespace qrncore {
namespace {

// Getters return these by reference when there is nothing to show, so they must outlive the call.
const std::wstring kEmptyName;
const std::vector<SModelVertex> kNoVertices;

}  // namespace

int CMesh::LoadFromFile(const std::wstring& fileName, const std::wstring& name, unsigned long flags) {
    return LoadFromFile(GetModelFile(fileName), fileName, name, flags);
}

int CMesh::LoadFromFile(ModelFilePtr file, const std::wstring& fileName, const std::wstring& name,
                        unsigned long flags) {
    // Emptied before any check, so a failed load leaves nothing of the former model.
    Release();
    if (!file) return 0;
    int index = file->FindModel(name);
    if (index < 0) {
        if (!CQuietMissingModels::Active())
            QRN_LOG_WARNING(L"No find model %s in file %s.", name.c_str(), fileName.c_str());
        return 0;
    }
    return TakeEntry(std::move(file), index, flags);
}

int CMesh::LoadFromFile(const std::wstring& fileName, int index, unsigned long flags) {
    Release();
    ModelFilePtr file = GetModelFile(fileName);
    if (!file) return 0;
    if (index < 0 || index >= static_cast<int>(file->models.size())) {
        if (!CQuietMissingModels::Active())
            QRN_LOG_WARNING(L"No find model number %d in file %s.", index, fileName.c_str());
        return 0;
    }
    return TakeEntry(std::move(file), index, flags);
}

// The callers have checked that the file is not null and the index is in range; nothing is checked
// again here, and the result is always 1.
int CMesh::TakeEntry(ModelFilePtr file, int index, unsigned long flags) {
    file_ = std::move(file);
    entry_ = index;
    flags_ = flags;
    const SModelEntry& entry = file_->models[static_cast<size_t>(index)];
    // Each state starts from its sub-mesh's material and render setting,
    // the rest at their defaults.
    moreStates_.clear();
    // An entry without sub-meshes, such as a point model, has size 0, and 0 - 1 would wrap to a
    // huge unsigned count.
    if (entry.subMeshes.size() > 1) moreStates_.reserve(entry.subMeshes.size() - 1);
    for (size_t i = 0; i < entry.subMeshes.size(); ++i) {
        SSubMeshState state;
        state.material = entry.subMeshes[i].material;
        state.renderSetting = entry.subMeshes[i].renderSetting;
        // Sub-mesh i lands in moreStates_[i - 1], where State looks for it: three sub-meshes give
        // firstState_ and two more. Assigning the whole state also wipes what the former model
        // left in firstState_, which Release does not clear.
        if (i == 0) firstState_ = std::move(state);
        else moreStates_.push_back(std::move(state));
    }
    stateCount_ = static_cast<int>(entry.subMeshes.size());
    // The vertex copies and the named textures are made on first use: most
    // meshes of a scene are never written or drawn with a file texture, and
    // a scene binds hundreds of them per load. A mesh whose file names a
    // texture has its slots now, so that its first draw in play (a model
    // first shown minutes in) allocates nothing.
    ownVertices_.clear();
    namedTextures_.clear();
    const auto namesTexture = [](const SModelSubMesh& sub) {
        return std::any_of(std::begin(sub.textures), std::end(sub.textures),
                           [](const std::wstring& name) { return !name.empty(); });
    };
    if (std::any_of(entry.subMeshes.begin(), entry.subMeshes.end(), namesTexture))
        namedTextures_.resize(static_cast<size_t>(stateCount_));
    ++vertexRevision_;
    return 1;
}

int CMesh::Clone(const CMesh& other, unsigned long flags) {
    // Must come before Release, which would drop the very file about to be copied.
    if (&other == this) return IsEmpty() ? 0 : 1;
    Release();
    if (other.IsEmpty()) return 0;
    file_ = other.file_;
    entry_ = other.entry_;
    flags_ = flags;
    stateCount_ = other.stateCount_;
    firstState_ = other.firstState_;
    moreStates_ = other.moreStates_;
    ownVertices_ = other.ownVertices_;  // shared until one side writes
    namedTextures_ = other.namedTextures_;
    ++vertexRevision_;
    return 1;
}

void CMesh::Release(int) {
    file_.reset();
    entry_ = -1;
    flags_ = 0;
    stateCount_ = 0;  // the first state is unreachable until the next bind sets it
    moreStates_.clear();
    ownVertices_.clear();
    namedTextures_.clear();
    // Counts on rather than back to 0, so a revision noted before the release no longer matches.
    ++vertexRevision_;
}

// The pointer is good for as long as the file is held; entry_ was range-checked before it was
// bound.
const SModelEntry* CMesh::Entry() const {
    return file_ ? &file_->models[static_cast<size_t>(entry_)] : nullptr;
}

const std::wstring& CMesh::GetNameModel() const {
    const SModelEntry* e = Entry();
    return e ? e->name : kEmptyName;
}

const std::wstring& CMesh::GetFileName() const { return file_ ? file_->fileName : kEmptyName; }

qrnmath::Mat4f CMesh::GetTransform() const {
    const SModelEntry* e = Entry();
    return e ? e->transform : qrnmath::Mat4f::Identity();
}

SModelBox CMesh::GetAABBox() const {
    const SModelEntry* e = Entry();
    return e ? e->box : SModelBox{};
}

const SModelSubMesh* CMesh::GetSubMeshData(int sub) const {
    const SModelEntry* e = Entry();
    if (!e || sub < 0 || sub >= static_cast<int>(e->subMeshes.size())) return nullptr;
    return &e->subMeshes[static_cast<size_t>(sub)];
}

bool CMesh::GetSubMesh(int sub, SSubMeshState& out) const {
    if (sub < 0 || sub >= GetSubMeshCount()) return false;
    out = State(sub);
    return true;
}

const SSubMeshState* CMesh::GetSubMeshState(int sub) const {
    return sub >= 0 && sub < GetSubMeshCount() ? &State(sub) : nullptr;
}

bool CMesh::SetSubMesh(int sub, const SSubMeshState& state) {
    if (sub < 0 || sub >= GetSubMeshCount()) return false;
    State(sub) = state;
    return true;
}

void CMesh::SetRenderSeting(int sub, int renderSettingId) {
    if (sub >= 0 && sub < GetSubMeshCount()) State(sub).renderSettingId = renderSettingId;
}

void CMesh::SetTexture(int sub, int stage, CTexture* texture) {
    if (sub >= 0 && sub < GetSubMeshCount() && stage >= 0 && stage < kModelTextureStages)
        State(sub).textures[stage] = texture;
}

// Reads the file's own picture, whatever SetTexture has put in the stage's state.
const CTexture* CMesh::GetFileImage(int sub, int stage) const {
    const SModelSubMesh* data = GetSubMeshData(sub);
    if (!data || stage < 0 || stage >= kModelTextureStages || data->images[stage].IsEmpty()) return nullptr;
    return &data->images[stage];
}

CTexture* CMesh::GetTexture(int sub, int stage) const {
    if (sub < 0 || sub >= GetSubMeshCount() || stage < 0 || stage >= kModelTextureStages) return nullptr;
    return State(sub).textures[stage];
}

const std::wstring& CMesh::GetTextureName(int sub, int stage) const {
    const SModelSubMesh* data = GetSubMeshData(sub);
    if (!data || stage < 0 || stage >= kModelTextureStages) return kEmptyName;
    return data->textures[stage];
}

void CMesh::SetAlphaAll(float alpha) {
    for (int sub = 0; sub < stateCount_; ++sub) State(sub).material.diffuse.w = alpha;
}

void CMesh::SetAllSmooth(int smooth) {
    for (int sub = 0; sub < stateCount_; ++sub) State(sub).smooth = smooth != 0 ? 1 : 0;
}

SModelVertex* CMesh::LockVertices(int sub, int& count) {
    count = 0;
    const SModelSubMesh* data = GetSubMeshData(sub);
    if (!data) return nullptr;
    if (ownVertices_.empty()) ownVertices_.resize(static_cast<size_t>(stateCount_));
    auto& own = ownVertices_[static_cast<size_t>(sub)];
    // A copy is made when there is no private one yet (from the file) or when a clone still shares
    // it (from that shared copy). After A writes and B clones A, use_count is 2: B's lock gives B
    // its own copy, A's count falls to 1 and A goes on writing in place. The new copy starts with
    // a null gpu, so the two never share an upload.
    if (!own || own.use_count() > 1) {
        auto copy = std::make_shared<SOwnVertices>();
        copy->vertices = own ? own->vertices : data->vertices;
        own = std::move(copy);
    }
    count = static_cast<int>(own->vertices.size());
    return own->vertices.data();
}

void CMesh::UnlockVertices(int sub) {
    if (!GetSubMeshData(sub)) return;
    ++vertexRevision_;
    const auto& own = OwnVertices(sub);
    // A null gpu means this copy was not drawn yet; the record GetDrawData makes for it starts
    // dirty, so nothing needs marking.
    if (own && own->gpu) own->gpu->dirty = true;
}

const std::vector<SModelVertex>& CMesh::GetVertices(int sub) const {
    const SModelSubMesh* data = GetSubMeshData(sub);
    if (!data) return kNoVertices;
    const auto& own = OwnVertices(sub);
    return own ? own->vertices : data->vertices;
}

bool CMesh::GetDrawData(int sub, SSubMeshDraw& out) const {
    const SModelSubMesh* data = GetSubMeshData(sub);
    if (!data) return false;
    const auto& own = OwnVertices(sub);
    const std::vector<SModelVertex>& vertices = own ? own->vertices : data->vertices;
    // Without a private copy the record sits in the file's sub-mesh, so the meshes drawing from it
    // share one upload; otherwise it belongs to the copy. It is created here on the first draw,
    // even though the method is const.
    std::shared_ptr<SMeshGpuData>& gpu = own ? own->gpu : data->gpu;
    if (!gpu) gpu = std::make_shared<SMeshGpuData>();
    // The result owns nothing: its pointers are to be used only while this mesh keeps the file and
    // the same private vertices.
    out.vertices = vertices.data();
    out.vertexCount = static_cast<int>(vertices.size());
    // Indices come from the file in both cases: a private copy has the file's vertex count, so
    // they still fit.
    out.indices = data->indices.data();
    out.indexCount = static_cast<int>(data->indices.size());
    out.gpu = gpu.get();
    return true;
}

const std::shared_ptr<CMesh::SOwnVertices>& CMesh::OwnVertices(int sub) const {
    static const std::shared_ptr<SOwnVertices> kNone;
    return ownVertices_.empty() ? kNone : ownVertices_[static_cast<size_t>(sub)];
}

// The caller must pass a valid sub and stage, as neither is checked. Slots for all sub-meshes are
// sized at once, so asking for another one does not move those already handed out.
CMesh::SNamedTexture& CMesh::NamedTexture(int sub, int stage) const {
    if (namedTextures_.empty()) namedTextures_.resize(static_cast<size_t>(stateCount_));
    return namedTextures_[static_cast<size_t>(sub)][static_cast<size_t>(stage)];
}

int CMesh::GetCountPoint() const {
    const SModelEntry* e = Entry();
    return e ? static_cast<int>(e->points.size()) : 0;
}

qrnmath::Vec3f CMesh::GetPoint(int index, bool transformed) const {
    const SModelEntry* e = Entry();
    if (!e || index < 0 || index >= static_cast<int>(e->points.size())) return {};
    const qrnmath::Vec3f& p = e->points[static_cast<size_t>(index)];
    return transformed ? e->transform.TransformPoint(p) : p;
}

}  // namespace qrncore
