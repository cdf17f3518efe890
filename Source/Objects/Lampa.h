// CLampa: a flickering lamp. A four-phase cycle (dark, fading to lit, lit,
// fading to dark) with fixed or random lengths and levels; a phase of no
// fade switches directly, optionally through a short cross-fade. Drawn
// through the interface camera when the scene marks it 2D.
//
// Lengths are kept at 0 or more, and an update passes at most a few phases,
// so no data (negative or random zero lengths) can hold the frame.
#pragma once

#include "Objects/EffectMesh.h"

class CLampa : public CMeshEffect {
public:
    enum EState { Dark = 0, FadingUp = 1, Lit = 2, FadingDown = 3 };

    explicit CLampa(qrngame::CGameCore* core);

    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void LoadTransformForMesh() override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return alpha_; }
    void SetRender2D(int render2D) override;

    int GetState() const { return state_; }
    float GetLampAlpha() const { return lampAlpha_; }
    float GetPhaseLength() const { return phaseLength_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void EndPhase();
    void ShowLevel();
    float Pick(bool random, float value) const;

    bool render2D_ = false;
    float timeVis_ = 0.0f, timeUnVis_ = 0.0f;
    float minAlpha_ = 0.0f, maxAlpha_ = 0.0f;
    bool randTVis_ = false, randTUnVis_ = false, randAlphaV_ = false, randAlphaUnV_ = false;
    float timeAddAlpha_ = 0.0f, timeSubAlpha_ = 0.0f;
    float fadeInClock_ = 0.0f, fadeOutClock_ = 0.0f;
    float fadeInLength_ = 0.0f, fadeOutLength_ = 0.0f;
    float minTimeVis_ = 0.0f, maxTimeVis_ = 0.0f;
    float minTimeUnVis_ = 0.0f, maxTimeUnVis_ = 0.0f;
    float alphaFrom_ = 0.0f, alphaTo_ = 0.0f;
    int state_ = Dark;
    float phaseLength_ = 0.0f;
    float phaseClock_ = 0.0f;
    float lampAlpha_ = 0.0f;
    float alpha_ = 1.0f;
};
