/*
 * Draws one model whose opacity flickers. LoadProperties reads the ranges and builds two looping
 * random tracks, Update advances them into rayAlpha_ and overlayAlpha_, and Render multiplies each
 * of these by the effect's own alpha_. The placement lives in the effect and the model is kept at
 * identity, both after loading and after LoadTransformForMesh. With no model, Update and Render do
 * nothing.
 */
#include "Objects/ROLuchi.h"

#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/StaticObject3D.h"

namespace {

// Model-load flag the ray gets beside the caller's.
constexpr unsigned long kRayModelFlags = 8;
// Overlay alpha below which no overlay pass is drawn.
constexpr float kOverlayShows = 0.01f;

// A random rule between `min` and `max`.
qrngame::CPPValueF RandomRule(float min, float max) {
    qrngame::CPPValueF rule;
    rule.Min = min;
    rule.Max = max;
    rule.Random = 1;
    return rule;
}

// A one-key track that loops for ever between random values over random durations.
void BuildTrack(qrngame::CPPMoveSystemTimeOldF& track, float time1, float time2, float alpha1, float alpha2) {
    track = {};
    track.AddKey({RandomRule(time1, time2), RandomRule(alpha1, alpha2), 1});
    track.SetDefaultLoops(-1);
    track.AddChannel();
}

// A track without keys, or an Advance that answers -1, leaves `value` as it was, so the alpha
// holds its last level.
void StepTrack(qrngame::CPPMoveSystemTimeOldF& track, float dt, float& value) {
    if (track.KeyCount() == 0 || track.Advance(0, dt) == -1) return;
    value = track.GetValue(0);
}

}  // namespace

CROLuchi::CROLuchi(qrngame::CGameCore* core) : CSceneEffect(core) {}

int CROLuchi::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    float time1 = 1.0f, time2 = 2.0f, alpha1 = 0.1f, alpha2 = 0.7f, alpha1Overlay = 0.0f, alpha2Overlay = 0.0f;
    std::wstring name, file = sceneFile ? sceneFile : L"", material;
    if (properties) {
        ReadText(properties, "FileModel", file);
        if (ReadText(properties, "NameModel", name)) model_ = LoadOwnedModel(file, name, flags | kRayModelFlags);
        // The effect stands where the ray's model stands and draws the model
        // at its own place: a turn of the scene's record (ROTATE) then turns
        // the ray about that place, not about the scene's origin.
        if (model_) {
            // The placement is handed over before the next line resets it; in the other order the
            // effect would adopt identity.
            AdoptMeshPlacement(model_->GetLocationMatrix3D());
            model_->SetLocationMatrix3D(qrnmath::Mat4f::Identity());
        }
        ReadFloat(properties, "Time1", time1);
        ReadFloat(properties, "Time2", time2);
        // These defaults must come after Time1 and Time2 are read: with Time1 = 3 and no
        // Time1Overlay the overlay track also uses 3. The overlay alphas default to 0, which is
        // under kOverlayShows, so no overlay pass is drawn unless the properties ask for one.
        float time1Overlay = time1, time2Overlay = time2;
        ReadFloat(properties, "Alpha1", alpha1);
        ReadFloat(properties, "Alpha2", alpha2);
        ReadFloat(properties, "Alpha1Overlay", alpha1Overlay);
        ReadFloat(properties, "Alpha2Overlay", alpha2Overlay);
        ReadFloat(properties, "Time1Overlay", time1Overlay);
        ReadFloat(properties, "Time2Overlay", time2Overlay);
        ReadInt(properties, "Overlay", overlay_);
        auto* render = GetCore() ? GetCore()->GetRender() : nullptr;
        if (model_ && render && ReadText(properties, "Material", material)) {
            model_->GetMesh()->SetRenderSeting(0, render->GetRenderSetingID(material));
            model_->SetRender2D(0);
        }
        int smooth = 0;
        // Read after Material, so when both are given the 2D mode from Smooth is the one that
        // stays.
        if (model_ && ReadInt(properties, "Smooth", smooth)) {
            model_->SetRender2D(smooth);
            model_->GetMesh()->SetAllSmooth(0);
        }
        BuildTrack(overlayTrack_, time1Overlay, time2Overlay, alpha1Overlay, alpha2Overlay);
    }
    BuildTrack(alphaTrack_, time1, time2, alpha1, alpha2);
    Update(0.0f, nullptr);
    return 0;
}

int CROLuchi::Release(int flags) {
    model_ = nullptr;
    alphaTrack_ = {};
    overlayTrack_ = {};
    rayAlpha_ = 1.0f, overlayAlpha_ = 0.0f;
    overlay_ = 0;
    return CSceneEffect::Release(flags);
}

int CROLuchi::Update(float dt, qrngame::CMouseCursor*) {
    if (!model_) return 0;
    StepTrack(alphaTrack_, dt, rayAlpha_);
    StepTrack(overlayTrack_, dt, overlayAlpha_);
    return 0;
}

void CROLuchi::LoadTransformForMesh() {
    CSceneEffect::LoadTransformForMesh();
    // Has to follow the base call: whatever placement that call left in the model would otherwise
    // be applied on top of the effect's.
    if (model_) model_->SetLocationMatrix3D(qrnmath::Mat4f::Identity());
}

int CROLuchi::Render() {
    if (!model_) return 0;
    // The threshold looks at overlayAlpha_ alone, not at the product: alpha_ 0.5 and overlayAlpha_
    // 0.4 draw a pass at 0.2. This pass does not depend on overlay_, which only chooses how the
    // ray itself is drawn below.
    if (overlayAlpha_ > kOverlayShows) model_->RenderAsOverlay(alpha_ * overlayAlpha_);
    if (overlay_) {
        model_->RenderAsOverlay(alpha_ * rayAlpha_);
    } else {
        model_->SetAlpha(alpha_ * rayAlpha_);
        model_->Render();
        model_->SetAlpha(1.0f);
    }
    return 0;
}

void CROLuchi::SetAlpha(float alpha) {
    alpha_ = alpha;
    // In overlay mode the alpha goes to the model as an argument in Render, so there is nothing to
    // set here.
    if (model_ && !overlay_) model_->SetAlpha(alpha * rayAlpha_);
}
