// CAnimTexture3D: one mesh of a model file drawn with a numbered sequence of
// textures (BaseTexture + "01", "02", ... + ExtTexture), one after another
// at a fixed interval.
#pragma once

#include <vector>

#include "Objects/SceneEffect.h"
#include "QRNCore/Model/Mesh.h"
#include "QRNCore/Texture.h"

class CAnimTexture3D : public CSceneEffect {
public:
    static constexpr int kMaxTextures = 99;

    explicit CAnimTexture3D(qrngame::CGameCore* core);
    ~CAnimTexture3D() override;

    using CSceneEffect::Load;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void SetAlpha(float alpha) override;

    int GetTextureCount() const { return static_cast<int>(textures_.size()); }
    int GetIndex() const { return index_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    std::vector<qrncore::CTexture> textures_;
    float time_ = 0.0f;
    float deltaTime_ = 0.0f;
    int index_ = 0;
    qrncore::CMesh mesh_;
};
