// CROMoveTexture: a scene model whose texture scrolls in U and V through the
// texture transform, drawn normally or as several overlay passes.
#pragma once

#include "Objects/FrameCycle.h"
#include "Objects/SceneEffect.h"

class CROMoveTexture : public CSceneEffect {
public:

    explicit CROMoveTexture(qrngame::CGameCore* core);

    // Starts the scroll from offset 0, backwards when `reverse` is not 0.
    virtual void Play(int reverse);
    // Stops the scroll where it is.
    int Stop(int flag) override;
    int Pause() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Render() override;
    int Release(int flags) override;
    void SetAlpha(float alpha) override;
    void LoadTransformForMesh() override;

    float GetU() const { return u_; }
    float GetV() const { return v_; }
    int GetPlayState() const { return play_.state; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void TakeModelPlacement();

    qrngame::CStaticObject3D* model_ = nullptr;  // owned by the base
    float speedU_ = 0.0f;
    float speedV_ = 0.0f;
    float u_ = 0.0f;
    float v_ = 0.0f;
    float alpha_ = 1.0f;
    int overlayPasses_ = 0;
    SLoopPlay play_;
    int direction_ = 1;
};
