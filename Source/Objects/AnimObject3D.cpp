/*
 * Plays one named model animation as a scene effect by wrapping an engine animation object.
 * LoadProperties reads the settings, loads the description into the core's animation manager,
 * creates the engine object, places it and starts it. The later calls are forwarded to that
 * object, and with none they do nothing or answer a neutral value. Alpha, the 2D flag and the
 * matrices go through the base class first and then on to the animation.
 */
#include "Objects/AnimObject3D.h"

#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/AnimModelManager.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ModelAnimation3D.h"

namespace {
constexpr int kLoadFailed = static_cast<int>(qrncore::E_FAIL);
}

CAnimObject3D::CAnimObject3D(qrngame::CGameCore* core) : CSceneEffect(core) {}

CAnimObject3D::~CAnimObject3D() = default;

// The model file comes from FileName only when there is no scene file: in
// a scene the scene's own model file holds the model.
int CAnimObject3D::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    qrngame::CGameCore* core = GetCore();
    if (!core) return kLoadFailed;
    std::wstring file = sceneFile;
    if (file.empty()) ReadText(properties, "FileName", file);
    std::wstring model;
    ReadText(properties, "NameModel", model);
    ReadInt(properties, "Blend", blend_);
    ReadInt(properties, "Infinity", infinity_);
    std::wstring description;
    // The model name and the animation description are both required; without either the effect
    // fails to load.
    if (model.empty() || !ReadText(properties, "NameAnimXml", description)) return kLoadFailed;
    if (!core->GetAnimModelManager()->Load(L"Data\\Animation\\" + description)) return kLoadFailed;
    // With no animation name the load still succeeds, but animation_ stays null, so the effect
    // neither draws nor moves.
    if (!ReadText(properties, "NameAnim", name_)) return 0;

    animation_ = std::make_unique<qrngame::CModelAnimation3D>(core);
    if (!animation_->LoadAnimation(name_, flags, 0)) {
        // The scene logs the kind's failure with the object's name; this
        // line says what failed.
        QRN_LOG_WARNING(L"Effect %s of %s: animation %s of %s could not be loaded.", NameObj().c_str(),
                        AnimFile().c_str(), name_.c_str(), description.c_str());
        animation_.reset();
        return kLoadFailed;
    }
    // A placement that can't be read is no failure: the animation then starts without a location
    // matrix from here.
    if (qrncore::CRenderSystem* render = core->GetRender())
        if (!EngineFailed(render->GetMatrixTransform(location_, file, model)))
            animation_->SetLocationMatrix3D(location_);
    // Set before Start, because a blended single run turns it off again there.
    animation_->SetRender2D(1);
    Start();
    return 0;
}

// Infinity chooses between looping and a single run, Blend between blended and plain: Infinity 1
// with Blend 0 ends in PlayLoop.
void CAnimObject3D::Start() {
    if (!animation_) return;
    if (infinity_ != 0) {
        if (blend_ != 0) {
            animation_->PlayBlendLoop(name_, true, false, 0.0f);
        } else {
            animation_->PlayLoop(name_, true, false, 0.0f);
        }
        return;
    }
    if (blend_ != 0) {
        animation_->SetRender2D(0);
        animation_->PlayBlend(name_, true, false, 0.0f);
    } else {
        animation_->Play(name_, true, false, 0.0f);
    }
    animation_->Play(L"", false, false, 0.0f);
}

void CAnimObject3D::Play() {
    if (!animation_) return;
    animation_->Play(name_, true, false, 0.0f);
    animation_->Play(L"", false, false, 0.0f);
}

void CAnimObject3D::PlayLoop() {
    if (animation_) animation_->PlayLoop(name_, true, false, 0.0f);
}

void CAnimObject3D::PlayBlend() {
    if (!animation_) return;
    // Goes straight to the animation, so the base class is not told, and nothing here turns it
    // back on after the run.
    animation_->SetRender2D(0);
    animation_->PlayBlend(name_, true, false, 0.0f);
    animation_->PlayBlend(L"", false, false, 0.0f);
}

void CAnimObject3D::PlayBlendLoop() {
    if (animation_) animation_->PlayBlendLoop(name_, true, false, 0.0f);
}

void CAnimObject3D::SetRenderSeting(int subMesh, int setingId) {
    if (animation_) animation_->SetRenderSeting(subMesh, setingId);
}

int CAnimObject3D::IsState() const { return animation_ ? animation_->IsState() : 0; }

int CAnimObject3D::Stop(int flag) {
    // Flag 1 stops even a loop, 0 stops only a single run, and another value such as 2 stops
    // nothing.
    const bool stop = flag != 0 ? flag == 1 : infinity_ == 0;
    if (stop && animation_) animation_->Stop(0);
    return 0;
}

int CAnimObject3D::Render() { return animation_ ? animation_->Render() : 0; }

int CAnimObject3D::Update(float dt, qrngame::CMouseCursor* cursor) {
    return animation_ ? animation_->Update(dt, cursor) : 0;
}

int CAnimObject3D::Load(unsigned long flags) { return animation_ ? animation_->Load(flags) : 1; }

int CAnimObject3D::UnLoad(unsigned long flags) { return animation_ ? animation_->UnLoad(flags) : 1; }

void CAnimObject3D::SetAlpha(float alpha) {
    CSceneEffect::SetAlpha(alpha);
    if (animation_) animation_->SetAlpha(alpha);
}

// Without an animation this answers 1, whatever alpha was set on the base.
float CAnimObject3D::GetAlpha() const { return animation_ ? animation_->GetAlpha() : 1.0f; }

void CAnimObject3D::SetRender2D(int render2D) {
    CSceneEffect::SetRender2D(render2D);
    if (animation_) animation_->SetRender2D(render2D);
}

void CAnimObject3D::LoadTransformForMesh() {
    CSceneEffect::LoadTransformForMesh();
    if (!animation_) return;
    animation_->LoadTransformForMesh();
    // The scene's placement goes on last, after the animation has loaded its own transform.
    animation_->SetLocationMatrix3D(location_);
}

void CAnimObject3D::UpdateTempMatrix() {
    CSceneEffect::UpdateTempMatrix();
    if (animation_) animation_->SetWorldMatrix3D(GetTempMatrix3D());
}

// Puts the settings back to their starting values, looping and unblended, and drops the animation;
// playing again needs a new LoadProperties.
int CAnimObject3D::Release(int flags) {
    name_.clear();
    blend_ = 0;
    infinity_ = 1;
    location_ = qrnmath::Mat4f::Identity();
    animation_.reset();
    return CSceneEffect::Release(flags);
}
