// One object's instance of a model from a model file: the shared geometry
// plus what each object may change on its own copy (materials, alpha,
// textures, render settings, texture smoothing, and vertices for animations
// that move them). This is what the render system draws (RenderMesh).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QRNCore/Model/ModelData.h"
#include "QRNCore/Texture.h"

namespace qrncore {

// What the render system needs to draw one sub-mesh.
struct SSubMeshDraw {
    const SModelVertex* vertices = nullptr;
    int vertexCount = 0;
    const std::uint32_t* indices = nullptr;
    int indexCount = 0;
    SMeshGpuData* gpu = nullptr;  // the backend's copy of these vertices
};

// The per-object state of one sub-mesh.
struct SSubMeshState {
    SModelMaterial material;
    std::wstring renderSetting;  // name from the file
    int renderSettingId = -1;    // set by SetRenderSeting; -1 = use the name
    // The id the name was found at, while the settings are as they were
    // then (CRenderSetingsManager::Generation): models draw every frame.
    mutable int foundSettingId = -1;
    mutable uint64_t foundInGeneration = 0;
    CTexture* textures[kModelTextureStages] = {};  // borrowed; null = by name
    int smooth = 1;              // smooth (filtered) texturing
};

class CMesh {
public:
    CMesh() = default;

    // Takes model `name` (or number `index`, counted from 0 in file order)
    // of the file. 1 on success; 0 when the file or the model is missing
    // (the mesh is then empty).
    int LoadFromFile(const std::wstring& fileName, const std::wstring& name, unsigned long flags);
    int LoadFromFile(const std::wstring& fileName, int index, unsigned long flags);
    // The same from the file already found (null: missing), named
    // `fileName` in the warning: a scene binds hundreds of models of one
    // file and finds it once.
    int LoadFromFile(ModelFilePtr file, const std::wstring& fileName, const std::wstring& name,
                     unsigned long flags);
    // Copies another instance (sharing its geometry). Returns 1, or 0 when
    // the other mesh is empty.
    int Clone(const CMesh& other, unsigned long flags);
    // Empties the mesh.
    void Release(int flags = 0);
    // Device resources: kept by the renderer, nothing to do on this side.
    int Load(unsigned long /*flags*/) { return IsEmpty() ? 0 : 1; }
    int UnLoad(unsigned long) { return 1; }

    bool IsEmpty() const { return !file_; }
    const std::wstring& GetNameModel() const;
    const std::wstring& GetFileName() const;
    unsigned long GetLoadFlags() const { return flags_; }
    // The model's placement in the scene, as stored in the file.
    qrnmath::Mat4f GetTransform() const;
    SModelBox GetAABBox() const;

    int GetSubMeshCount() const { return stateCount_; }
    const SModelSubMesh* GetSubMeshData(int sub) const;
    bool GetSubMesh(int sub, SSubMeshState& out) const;
    // The same without a copy; null for a sub-mesh that does not exist.
    const SSubMeshState* GetSubMeshState(int sub) const;
    bool SetSubMesh(int sub, const SSubMeshState& state);
    void SetRenderSeting(int sub, int renderSettingId);
    void SetTexture(int sub, int stage, CTexture* texture);
    CTexture* GetTexture(int sub, int stage) const;
    const std::wstring& GetTextureName(int sub, int stage) const;
    // The picture the model file embeds for a stage; null when the stage
    // names a file or nothing.
    const CTexture* GetFileImage(int sub, int stage) const;
    // Diffuse alpha of every sub-mesh.
    void SetAlphaAll(float alpha);
    void SetAllSmooth(int smooth);

    // Vertices of a sub-mesh for writing (the mesh takes a private copy the
    // first time); UnlockVertices marks them changed for the renderer.
    SModelVertex* LockVertices(int sub, int& count);
    void UnlockVertices(int sub);
    const std::vector<SModelVertex>& GetVertices(int sub) const;
    unsigned GetVertexRevision() const { return vertexRevision_; }

    // Points of a point model; `transformed` applies the model's placement.
    int GetCountPoint() const;
    qrnmath::Vec3f GetPoint(int index, bool transformed) const;

    // Render-system side. The vertices and indices to draw a sub-mesh with
    // (false for a sub-mesh that does not exist).
    bool GetDrawData(int sub, SSubMeshDraw& out) const;
    // The texture loaded for the file's texture name of a stage, kept with
    // this instance so it is read once; `tried` tells a load was attempted
    // (a missing file is then not looked for, and logged, every frame).
    struct SNamedTexture {
        CTexture texture;
        bool tried = false;
    };
    SNamedTexture& NamedTexture(int sub, int stage) const;

private:
    struct SOwnVertices {
        std::vector<SModelVertex> vertices;
        std::shared_ptr<SMeshGpuData> gpu;
    };

    int TakeEntry(ModelFilePtr file, int index, unsigned long flags);
    const SModelEntry* Entry() const;
    // The private copy of a sub-mesh's vertices; null while it has none.
    const std::shared_ptr<SOwnVertices>& OwnVertices(int sub) const;
    SSubMeshState& State(int sub) { return sub == 0 ? firstState_ : moreStates_[static_cast<size_t>(sub - 1)]; }
    const SSubMeshState& State(int sub) const {
        return sub == 0 ? firstState_ : moreStates_[static_cast<size_t>(sub - 1)];
    }

    ModelFilePtr file_;
    int entry_ = -1;
    unsigned long flags_ = 0;
    // The sub-mesh states, `stateCount_` of them: the first kept in the mesh
    // itself (nearly every model has one sub-mesh, and a scene binds hundreds
    // of models per load), the others beside it.
    int stateCount_ = 0;
    SSubMeshState firstState_;
    std::vector<SSubMeshState> moreStates_;
    // Private vertex copies of sub-meshes written through LockVertices:
    // empty until the first, then one slot per sub-mesh.
    std::vector<std::shared_ptr<SOwnVertices>> ownVertices_;
    unsigned vertexRevision_ = 0;
    // Empty until a draw asks for one, then one per sub-mesh.
    mutable std::vector<std::array<SNamedTexture, kModelTextureStages>> namedTextures_;
};

}  // namespace qrncore
