// CMotionModelEffect: what the sway, float and reflection effects share.
// Each owns one model (NameModel of FileModel, else of the scene's model
// file) drawn in 3D without texture smoothing, and moves it every frame.
// The model's placement moves onto the effect: the effect takes the model's
// location as its own and the model's becomes the identity, so the motion
// is measured in the effect's frame (rest direction +z, rest position the
// origin) and the scene places the whole through the effect.
//
// Without a model (none named, or it failed to load: both logged) the
// effect draws and moves nothing and its load still succeeds.
#pragma once

#include <string>

#include "Objects/SceneEffect.h"

class CMotionModelEffect : public CSceneEffect {
public:
    explicit CMotionModelEffect(qrngame::CGameCore* core) : CSceneEffect(core) {}

    int Render() override;
    int Release(int flags) override;
    // The effect's own opacity (1, or the reflection's Alpha) times this.
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return alpha_; }
    // The model takes its stored placement, which then moves onto the effect.
    void LoadTransformForMesh() override;

    qrngame::CStaticObject3D* GetModel() const { return model_; }

protected:
    // Loads the model with flags | modelFlags, draws it in 3D without
    // smoothing and moves its placement onto the effect. Null without one.
    qrngame::CStaticObject3D* LoadMotionModel(const TiXmlElement* properties, const wchar_t* sceneFile,
                                              unsigned long flags, unsigned long modelFlags);
    void SetOwnAlpha(float ownAlpha);

private:
    void MovePlacementToEffect();

    qrngame::CStaticObject3D* model_ = nullptr;  // owned (through the base)
    float alpha_ = 1.0f;
    float ownAlpha_ = 1.0f;
};
