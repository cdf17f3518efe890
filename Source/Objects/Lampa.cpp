/*
 * Runs the cycle of a lamp that fades or switches between a dark and a lit level, and draws its
 * mesh. LoadProperties sets the starting state, level and length; Update then advances the clocks,
 * calls EndPhase for each phase that has run out and blends the level from alphaFrom_ to alphaTo_.
 * ShowLevel gives the mesh that level multiplied by the effect's own alpha, so code that changes
 * lampAlpha_ or alpha_ on a loaded lamp has to call it afterwards.
 */
#include "Objects/Lampa.h"

#include <algorithm>

#include "Common/GameRandom.h"
#include "Objects/EffectMesh.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"

namespace {

// Phases one update may pass: enough for any frame of sensible data.
constexpr int kMaxPhasesPerUpdate = 4;

// A length read from the data: below 0 becomes 0, with a warning.
void NotNegative(float& value, const wchar_t* name, const CSceneEffect& effect) {
    // NaN fails this test as well, so it too ends up as 0.
    if (value >= 0.0f) return;
    QRN_LOG_WARNING(L"Effect %s of %s: %s %g is below 0; 0 is used.", effect.NameObj().c_str(),
                    effect.AnimFile().c_str(), name, static_cast<double>(value));
    value = 0.0f;
}

}  // namespace

CLampa::CLampa(qrngame::CGameCore* core) : CMeshEffect(core) {}

// With random set, the time is scaled by a fresh Rand01(): a value of 2 and a draw of 0.25 give
// 0.5.
float CLampa::Pick(bool random, float value) const { return random ? Rand01() * value : value; }

int CLampa::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    const EEffectMesh mesh = LoadOwnMesh(properties, sceneFile, flags, L"Load lampa model.");
    if (mesh == EEffectMesh::Failed) return -1;
    if (mesh == EEffectMesh::NotLoaded) return 0;
    qrncore::CRenderSystem* render = EffectRender(*this);
    int visible = Dark, flag = 0;
    ReadInt(properties, "TVisible", visible);
    // 1 means Lit here, although it is FadingUp in EState, so loading cannot start a lamp in
    // FadingUp. Other values are clamped to a valid state: -1 becomes Dark and 7 becomes
    // FadingDown.
    state_ = visible == 1 ? Lit : std::clamp(visible, 0, 3);
    ReadFloat(properties, "TimeVis", timeVis_);
    ReadFloat(properties, "TimeUnVis", timeUnVis_);
    NotNegative(timeVis_, L"TimeVis", *this);
    NotNegative(timeUnVis_, L"TimeUnVis", *this);
    if (ReadInt(properties, "fRandTVis", flag)) randTVis_ = flag != 0;
    if (ReadInt(properties, "fRandTUnVis", flag)) randTUnVis_ = flag != 0;
    if (ReadInt(properties, "fRandAlphaV", flag)) randAlphaV_ = flag != 0;
    if (ReadInt(properties, "fRandAlphaUnV", flag)) randAlphaUnV_ = flag != 0;
    ReadFloat(properties, "MinAlpha", minAlpha_);
    ReadFloat(properties, "MaxAlpha", maxAlpha_);
    ReadFloat(properties, "TempTime", phaseClock_);
    // The clock may start partway through the first phase: TempTime 0.5 with a dark time of 2
    // leaves 1.5 to wait.
    phaseClock_ = std::max(phaseClock_, 0.0f);
    ReadRange(properties, "MinTimeVis", "MaxTimeVis", minTimeVis_, maxTimeVis_);
    ReadRange(properties, "MinTimeUnVis", "MaxTimeUnVis", minTimeUnVis_, maxTimeUnVis_);
    ReadFloat(properties, "TimeAddAlpha", timeAddAlpha_);
    ReadFloat(properties, "TimeSubAlpha", timeSubAlpha_);
    timeAddAlpha_ = std::max(timeAddAlpha_, 0.0f);
    timeSubAlpha_ = std::max(timeSubAlpha_, 0.0f);
    std::wstring setting;
    if (ReadText(properties, "RenderName", setting)) mesh_.SetRenderSeting(0, render->GetRenderSetingID(setting));
    // The first phase takes its level and length unrandomised, even when the random flags are set.
    lampAlpha_ = state_ == Lit ? maxAlpha_ : minAlpha_;
    phaseLength_ = state_ == Lit ? timeVis_ : timeUnVis_;
    ShowLevel();
    SetLocationMatrix3D(mesh_.GetTransform());
    return 0;
}

int CLampa::Release(int flags) {
    mesh_.Release();
    render2D_ = false;
    timeVis_ = timeUnVis_ = minAlpha_ = maxAlpha_ = 0.0f;
    randTVis_ = randTUnVis_ = randAlphaV_ = randAlphaUnV_ = false;
    timeAddAlpha_ = timeSubAlpha_ = fadeInClock_ = fadeOutClock_ = fadeInLength_ = fadeOutLength_ = 0.0f;
    minTimeVis_ = maxTimeVis_ = minTimeUnVis_ = maxTimeUnVis_ = alphaFrom_ = alphaTo_ = 0.0f;
    state_ = Dark;
    phaseLength_ = phaseClock_ = lampAlpha_ = 0.0f;
    alpha_ = 1.0f;
    return CMeshEffect::Release(flags);
}

void CLampa::ShowLevel() { mesh_.SetAlphaAll(alpha_ * lampAlpha_); }

void CLampa::EndPhase() {
    const float span = maxAlpha_ - minAlpha_;
    switch (state_) {
    case Dark:
        alphaFrom_ = lampAlpha_;
        // A time range gives the fade a phase of its own; without one the lamp goes straight to
        // Lit.
        if (minTimeVis_ != 0.0f || maxTimeVis_ > minTimeVis_) {
            state_ = FadingUp;
            // The lit level is drawn downwards from the maximum: with levels 0.2 to 1 and a draw
            // of 0.25 it is 1 - 0.8 * 0.25 = 0.8.
            alphaTo_ = randAlphaV_ ? maxAlpha_ - span * Rand01() : maxAlpha_;
            phaseLength_ = minTimeVis_ + (maxTimeVis_ > minTimeVis_ ? Rand01() * (maxTimeVis_ - minTimeVis_) : 0.0f);
        } else {
            state_ = Lit;
            phaseLength_ = Pick(randTVis_, timeVis_);
            lampAlpha_ = alphaTo_ = randAlphaV_ ? maxAlpha_ - Rand01() * span : maxAlpha_;
            if (timeAddAlpha_ > 0.0f) {
                // The cross-fade runs inside the lit phase and is cut to fit it: 0.5 asked for in
                // a phase of 0.2 gives 0.2. Update's blend then starts from alphaFrom_, overriding
                // the level set above.
                fadeInLength_ = std::min(timeAddAlpha_, phaseLength_);
                fadeInClock_ = 0.0f;
            }
        }
        break;
    case FadingUp:
        lampAlpha_ = alphaTo_;
        phaseLength_ = Pick(randTVis_, timeVis_);
        state_ = Lit;
        break;
    case Lit:
        alphaFrom_ = lampAlpha_;
        if (minTimeUnVis_ != 0.0f || maxTimeUnVis_ > minTimeUnVis_) {
            state_ = FadingDown;
            // The dark level is drawn upwards from the minimum: the same levels and draw give 0.2
            // + 0.8 * 0.25 = 0.4.
            alphaTo_ = randAlphaUnV_ ? minAlpha_ + span * Rand01() : minAlpha_;
            phaseLength_ =
                minTimeUnVis_ + (maxTimeUnVis_ > minTimeUnVis_ ? Rand01() * (maxTimeUnVis_ - minTimeUnVis_) : 0.0f);
        } else {
            state_ = Dark;
            phaseLength_ = Pick(randTUnVis_, timeUnVis_);
            lampAlpha_ = alphaTo_ = randAlphaUnV_ ? minAlpha_ + Rand01() * span : minAlpha_;
            if (timeSubAlpha_ > 0.0f) {
                fadeOutLength_ = std::min(timeSubAlpha_, phaseLength_);
                fadeOutClock_ = 0.0f;
            }
        }
        break;
    default:  // FadingDown
        lampAlpha_ = alphaTo_;
        phaseLength_ = Pick(randTUnVis_, timeUnVis_);
        state_ = Dark;
        break;
    }
    ShowLevel();
}

int CLampa::Update(float dt, qrngame::CMouseCursor*) {
    // With both times 0 the lamp holds its starting level and no clock runs.
    if (timeVis_ == 0.0f && timeUnVis_ == 0.0f) return 0;
    phaseClock_ += dt;
    fadeInClock_ += dt;
    fadeOutClock_ += dt;
    int passed = 0;
    while (phaseLength_ <= phaseClock_ && passed < kMaxPhasesPerUpdate) {
        // Taken off before EndPhase replaces phaseLength_. The remainder counts towards the next
        // phase: with phases of 0.1, a step of 0.25 passes two and leaves 0.05.
        phaseClock_ -= phaseLength_;
        EndPhase();
        ++passed;
    }
    // At the limit, the time still owed is cut to one phase at most, so a long stall is not worked
    // off over many later updates.
    if (passed == kMaxPhasesPerUpdate) phaseClock_ = std::min(phaseClock_, phaseLength_);
    auto blend = [this](float e) {
        lampAlpha_ = alphaFrom_ * (1.0f - e) + alphaTo_ * e;
        ShowLevel();
    };
    if ((state_ == FadingUp || state_ == FadingDown) && phaseLength_ > 0.0f) {
        blend(std::min(phaseClock_ / phaseLength_, 1.0f));
    } else if (state_ == Lit && fadeInLength_ > 0.0f) {
        // fadeInLength_ stays set once the fade is over, so the capped blend holds the level at
        // alphaTo_ for the rest of the phase.
        blend(std::min(fadeInClock_ / fadeInLength_, 1.0f));
    } else if (state_ == Dark && fadeOutLength_ > 0.0f) {
        blend(std::min(fadeOutClock_ / fadeOutLength_, 1.0f));
    }
    return 0;
}

int CLampa::Render() {
    qrncore::CRenderSystem* render = EffectRender(*this);
    if (!render || mesh_.IsEmpty()) return 0;
    render->SetTransform(qrncore::D3DTS_WORLD, GetTempMatrix3D());
    if (render2D_) {
        qrncore::SMeshDrawOptions options;
        options.interface2D = true;
        render->DrawMesh(mesh_, options);
    } else {
        render->RenderMesh(mesh_, 0, 1);
    }
    return 0;
}

void CLampa::SetRender2D(int render2D) {
    CMeshEffect::SetRender2D(render2D);
    render2D_ = render2D != 0;
    mesh_.SetAllSmooth(render2D_ ? 1 : 0);
}

void CLampa::SetAlpha(float alpha) {
    alpha_ = alpha;
    ShowLevel();
}



void CLampa::LoadTransformForMesh() {
    CMeshEffect::LoadTransformForMesh();
    // With an empty mesh the location stays as the base class call left it.
    if (!mesh_.IsEmpty()) SetLocationMatrix3D(mesh_.GetTransform());
}
