// CROLuchi: a light ray whose alpha and overlay alpha each follow a value
// track with one key that loops for ever between random values over random
// durations: a smooth random flicker. The overlay pass is drawn only while
// its alpha shows.
#pragma once

#include "Objects/PPMoveSystemTimeOld.h"
#include "Objects/SceneEffect.h"

class CROLuchi : public CSceneEffect {
public:
    explicit CROLuchi(qrngame::CGameCore* core);

    using CSceneEffect::Load;
    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void SetAlpha(float alpha) override;
    // Back to the model's place, the model drawn at the effect's.
    void LoadTransformForMesh() override;
    float GetAlpha() const override { return alpha_; }

    float GetRayAlpha() const { return rayAlpha_; }
    float GetOverlayAlpha() const { return overlayAlpha_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    qrngame::CStaticObject3D* model_ = nullptr;  // owned (through the base)
    qrngame::CPPMoveSystemTimeOldF alphaTrack_, overlayTrack_;
    float rayAlpha_ = 1.0f, overlayAlpha_ = 0.0f, alpha_ = 1.0f;
    int overlay_ = 0;
};
