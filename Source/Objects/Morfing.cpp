/*
 * Alternates between two owned models, giving each an alpha so that one fades out as the other
 * fades in. Loading draws the first interval and calls Update with no elapsed time to set the
 * starting alphas. Update then counts towards the next change, swaps the current index and draws a
 * new interval, while Render draws both models and leaves visibility to their alphas.
 */
#include "Objects/Morfing.h"

#include <algorithm>

#include "Common/GameRandom.h"
#include "QRNGame/StaticObject3D.h"

namespace {

// Model-load flag model B gets beside the caller's.
constexpr unsigned long kSecondModelFlags = 1;
// Seconds the cross-fade takes before a change.
constexpr float kFadeSeconds = 2.0f;

}  // namespace

CMorfing::CMorfing(qrngame::CGameCore* core) : CSceneEffect(core) {}

// With T1 = 5, T2 = 7 and a draw of 0.5 the interval is 6 seconds. Equal limits give a fixed
// interval.
float CMorfing::DrawInterval() const { return t1_ + (t2_ - t1_) * Rand01(); }

int CMorfing::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    std::wstring nameA, nameB, fileA = sceneFile, fileB = sceneFile;
    ReadText(properties, "NameModel", nameA);
    ReadText(properties, "FileModel", fileA);
    ReadText(properties, "NameModel2", nameB);
    ReadText(properties, "FileModel2", fileB);
    a_ = LoadOwnedModel(fileA, nameA, flags);
    b_ = LoadOwnedModel(fileB, nameB, flags | kSecondModelFlags);
    ReadFloat(properties, "T1", t1_);
    ReadFloat(properties, "T2", t2_);
    current_ = 0;
    // T1 and T2 must be read before this draw, which uses them.
    nextChange_ = DrawInterval();
    elapsed_ = 0.0f;
    if (a_) {
        // The effect stands where model A stood; the models follow it.
        SetLocationMatrix3D(a_->GetLocationMatrix3D());
        a_->SetLocationMatrix3D(qrnmath::Mat4f::Identity());
        // B's own placement is dropped, so it appears exactly where A stood. Without A this block
        // is skipped and B keeps its placement.
        if (b_) b_->SetLocationMatrix3D(qrnmath::Mat4f::Identity());
        UpdateTempMatrix();
    }
    Update(0.0f, nullptr);
    return 0;
}

int CMorfing::Release(int flags) {
    a_ = nullptr;
    b_ = nullptr;
    return CSceneEffect::Release(flags);
}

int CMorfing::Update(float dt, qrngame::CMouseCursor*) {
    elapsed_ += dt;
    if (elapsed_ > nextChange_) {
        elapsed_ = 0.0f;
        // The index flips between 0 and 1. Both alphas are cleared first, so just the new current
        // model is left visible, at the effect's alpha.
        current_ = 1 - current_;
        nextChange_ = DrawInterval();
        if (a_) a_->SetAlpha(0.0f);
        if (b_) b_->SetAlpha(0.0f);
        if (auto* shown = Model(current_)) shown->SetAlpha(alpha_);
        return 0;
    }
    // For an interval of 6 seconds, x is 1 until second 4, 0.5 at second 5 and 0 at second 6. The
    // other model gets the complement, so it is already at full alpha when the swap comes.
    const float x = std::min(1.0f, (nextChange_ - elapsed_) / kFadeSeconds);
    if (auto* shown = Model(current_)) shown->SetAlpha(alpha_ * x);
    if (auto* other = Model(1 - current_)) other->SetAlpha(alpha_ * (1.0f - x));
    return 0;
}

int CMorfing::Render() {
    if (a_) a_->Render();
    if (b_) b_->Render();
    return 0;
}

void CMorfing::SetAlpha(float alpha) {
    alpha_ = alpha;
    // Zero elapsed time recomputes both models' alphas from the new value without advancing the
    // fade.
    Update(0.0f, nullptr);
}

int CMorfing::Load(unsigned long flags) {
    if (auto* model = a_ ? a_ : b_) return model->Load(flags);
    return 1;
}

int CMorfing::UnLoad(unsigned long flags) {
    if (auto* model = a_ ? a_ : b_) return model->UnLoad(flags);
    return 1;
}

void CMorfing::GetModelNames(std::vector<std::wstring>& names) {
    // Names already in the list do not survive this call.
    names.clear();
    CSceneEffect::GetModelNames(names);
}
