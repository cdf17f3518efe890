// CROAnimTextureLoop: up to 32 numbered textures (TextreName + "01".. +
// TextreName2) cycled on the first sub-mesh of a scene model, forwards or
// backwards, at a number of textures per second; the sub-mesh's material
// takes the Color tint.
#pragma once

#include <array>
#include <string>

#include "Objects/FrameCycle.h"
#include "Objects/SceneEffect.h"
#include "QRNCore/Texture.h"

class CROAnimTextureLoop : public CSceneEffect {
public:
    static constexpr int kMaxTextures = 32;

    explicit CROAnimTextureLoop(qrngame::CGameCore* core);

    int Stop(int flag) override;
    int Pause() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Render() override;
    int Release(int flags) override;
    void SetAlpha(float alpha) override;

    int GetTextureCount() const { return count_; }
    float GetPhase() const { return phase_; }
    // The texture set last, -1 before the first step.
    int GetIndex() const { return index_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void ApplyColour(float alphaFactor);

    qrngame::CStaticObject3D* model_ = nullptr;  // owned by the base
    std::array<qrncore::CTexture, kMaxTextures> textures_;
    float speed_ = 1.0f;
    float phase_ = 0.0f;
    int count_ = 0;
    uint32_t colour_ = 0xFFFFFFFFu;
    int direction_ = 1;
    SLoopPlay play_;
    int index_ = -1;
};
