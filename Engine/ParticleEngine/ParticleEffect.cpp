/*
 * Runs a particle effect from a shared file description. Both LoadEffect and Clone first set the
 * description, infinity and placement, then call Build, which creates the emitters and starts
 * them.
 */
#include "ParticleEngine/ParticleEffect.h"

#include "QRNCore/Log.h"

namespace ParticleEngine {

CParticleEffect::CParticleEffect(qrngame::CGameCore* core) : qrngame::CParticleObject(core) {}

CParticleEffect::~CParticleEffect() = default;

const std::wstring& CParticleEffect::GetEffectFile() const {
    static const std::wstring empty;
    return desc_ ? desc_->fileName : empty;
}

bool CParticleEffect::LoadEffect(const std::wstring& path) { return LoadEffect(path, 0, nullptr, 0); }

bool CParticleEffect::LoadEffect(const std::wstring& path, int infinity, const qrnmath::Mat4f* matrix, int flags) {
    Release(0);
    desc_.reset();
    // Qualified because the member GetEffectFile hides the namespace's function of that name.
    desc_ = ParticleEngine::GetEffectFile(path);
    if (!desc_) return false;
    loadFlags_ = flags;
    SetInfinity(infinity);
    qrnmath::Mat4f location = qrnmath::Mat4f::Translation(desc_->x, desc_->y, desc_->z);
    // With row vectors the left matrix applies first: a file x of 5 under a matrix that moves x by
    // 100 ends at 105.
    if (matrix) location = location * *matrix;
    // The placement is the effect's own: a reset of its scene
    // (LoadTransformForMesh) puts it back there, not at the origin.
    SetMeshTransform(location);
    SetLocationMatrix3D(location);
    Build();
    return true;
}

// Needs a non-null desc_; both callers check it first.
void CParticleEffect::Build() {
    ClearEmitters();
    SetRepeat(desc_->repeat);
    for (const auto& emitter : desc_->emitters) AddEmitter(emitter, 0, true, desc_->fileName);
    Start();
}

int CParticleEffect::Load(TiXmlElement*, const wchar_t*, unsigned long) {
    if (!desc_) {
        QRN_LOG_ERROR(L"Particle effect %s: no effect file loaded.", GetName().c_str());
        return -1;
    }
    return 0;
}

// Shares the description, so no file is read again, but builds its own emitters; their current
// progress is not copied.
CParticleEffect* CParticleEffect::Clone() const {
    if (!desc_) return nullptr;
    auto* copy = new CParticleEffect(GetCore());
    copy->desc_ = desc_;
    copy->loadFlags_ = loadFlags_;
    copy->SetName(GetName());
    copy->SetInfinity(GetInfinity());
    copy->SetMeshTransform(GetMeshTransform());
    copy->SetLocationMatrix3D(GetLocationMatrix3D());
    copy->SetWorldMatrix3D(GetWorldMatrix3D());
    copy->SetAlpha(GetAlpha());
    copy->SetRender2D(GetRender2D());
    copy->Build();
    return copy;
}

}  // namespace ParticleEngine
