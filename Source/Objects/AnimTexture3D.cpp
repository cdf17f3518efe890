/*
 * Shows a mesh whose texture changes over time, like a flip book. LoadProperties loads the mesh
 * and a numbered run of textures, Update turns elapsed time into an index into that run, and
 * Render binds the texture at that index and draws the mesh with it. An empty run leaves both
 * idle. Release empties the run and resets the clock, so the settings must be loaded again before
 * anything shows.
 */
#include "Objects/AnimTexture3D.h"

#include <algorithm>
#include <cmath>

#include "Objects/FrameCycle.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNFileSystem/DataFile.h"
#include "QRNGame/GameCore.h"

namespace {
constexpr int kLoadFailed = static_cast<int>(qrncore::E_FAIL);
}

CAnimTexture3D::CAnimTexture3D(qrngame::CGameCore* core) : CSceneEffect(core) {}

CAnimTexture3D::~CAnimTexture3D() = default;

int CAnimTexture3D::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    if (!render) {
        QRN_LOG_ERROR(L"Null render system");
        return kLoadFailed;
    }
    if (!properties) {
        QRN_LOG_ERROR(L"Null xml element.");
        return kLoadFailed;
    }
    std::wstring file = sceneFile;
    std::wstring name;
    ReadText(properties, "NameFile", file);
    if (!ReadText(properties, "NameModel", name)) {
        QRN_LOG_ERROR(L"No find attribute NameModel");
        return kLoadFailed;
    }
    if (EngineFailed(render->LoadMesh(file, mesh_, name, flags, 0))) {
        // The object stays in the scene with nothing to show.
        QRN_LOG_ERROR(L"Load animation texture mesh model.");
        // Returning before the textures are read leaves the run empty, so Update and Render have
        // nothing to do.
        return 0;
    }
    std::wstring base;
    if (!ReadText(properties, "BaseTexture", base)) {
        QRN_LOG_ERROR(L"No find attribute BaseTexture");
        return kLoadFailed;
    }
    std::wstring extension = L".tga";
    ReadText(properties, "ExtTexture", extension);
    // The sequence ends at the first number with no file.
    for (int number = 1; number <= kMaxTextures; ++number) {
        const std::wstring texture = NumberedName(base, number, extension);
        if (!qrnfile::DataFileExists(texture)) break;
        qrncore::CTexture loaded;
        // A file that exists but can't be loaded ends the run too, and the textures before it are
        // kept.
        if (!render->LoadTexture(texture, loaded, (flags & 2) != 0, false)) break;
        textures_.push_back(std::move(loaded));
    }
    ReadFloat(properties, "DeltaTime", deltaTime_);
    std::wstring seting;
    if (ReadText(properties, "Render", seting)) mesh_.SetRenderSeting(0, render->GetRenderSetingID(seting));
    float alpha = 1.0f;
    ReadFloat(properties, "Alpha", alpha);
    mesh_.SetAlphaAll(std::clamp(alpha, 0.0f, 1.0f));
    // Kept as the placement, so a scene reset puts it back here.
    AdoptMeshPlacement(mesh_.GetTransform());
    return 0;
}

// Whole intervals are taken at once, so a tiny DeltaTime costs one step.
int CAnimTexture3D::Update(float dt, qrngame::CMouseCursor*) {
    const int count = GetTextureCount();
    // Written as a negated comparison so that a NaN interval is refused along with zero and
    // negative ones.
    if (count == 0 || !(deltaTime_ > 0.0f)) return 0;
    time_ += dt;
    if (time_ < deltaTime_) return 0;
    // With 4 textures, index 3, an interval of 0.5 and 1.25 on the clock, 2 steps are due: (3 + 2)
    // mod 4 gives index 1, and 0.25 stays for the next call. The steps are reduced modulo the
    // count before the cast, so a huge number of them can't overflow the int.
    const double steps = std::floor(static_cast<double>(time_) / deltaTime_);
    index_ = static_cast<int>(std::fmod(index_ + std::fmod(steps, count), count));
    time_ = std::fmod(time_, deltaTime_);
    return 0;
}

int CAnimTexture3D::Render() {
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    // The index check also covers an empty run, where index 0 is already out of range.
    if (!render || mesh_.IsEmpty() || index_ < 0 || index_ >= GetTextureCount()) return 0;
    render->SetTransform(qrncore::D3DTS_WORLD, GetTempMatrix3D());
    render->BindTexture(0, textures_[static_cast<size_t>(index_)]);
    // The frame bound above stays; in 2D through the interface camera, as the scene's own models.
    qrncore::SMeshDrawOptions options;
    options.meshTextures = false;
    options.interface2D = GetRender2D() != 0;
    return render->DrawMesh(mesh_, options) < 0 ? -1 : 0;
}

// The value is passed on as it comes; only the Alpha read in LoadProperties is clamped to 0 to 1.
void CAnimTexture3D::SetAlpha(float alpha) {
    CSceneEffect::SetAlpha(alpha);
    mesh_.SetAlphaAll(alpha);
}

// Answers 1 whatever the mesh's own load gives.
int CAnimTexture3D::Load(unsigned long flags) {
    mesh_.Load(flags);
    return 1;
}

int CAnimTexture3D::UnLoad(unsigned long flags) {
    mesh_.UnLoad(flags);
    return 1;
}

int CAnimTexture3D::Release(int flags) {
    for (qrncore::CTexture& texture : textures_) texture.Release();
    textures_.clear();
    mesh_.Release();
    // A zero interval also keeps Update idle until LoadProperties sets a new one.
    time_ = deltaTime_ = 0.0f;
    index_ = 0;
    return CSceneEffect::Release(flags);
}
