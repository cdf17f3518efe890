// CROBliki: glints. Short-lived textured quads are born at random points of
// a point model, swell and fade over their life (alpha 4t(1 - t), highest
// mid-life), larger or smaller by the height they are born at. A fixed pool
// of ProcentVisible percent of the points is reused; the quads are drawn in
// one call with the model's first texture. The model itself is not drawn.
//
// A lifetime of 0 or less keeps 0.3 s (a warning): births come every
// lifetime / pool seconds, and an update births at most a pool's worth.
#pragma once

#include <vector>

#include "Objects/SceneEffect.h"
#include "QRNCore/Model/Mesh.h"
#include "QRNCore/RenderTypes.h"
#include "QRNCore/Texture.h"

class CROBliki : public CSceneEffect {
public:
    struct SGlint {
        qrnmath::Vec3f position;
        float age = 0.0f;
    };

    explicit CROBliki(qrngame::CGameCore* core);

    using CSceneEffect::Load;
    int Load(unsigned long flags) override;
    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void SetAlpha(float alpha) override { objectAlpha_ = alpha; }
    float GetAlpha() const override { return objectAlpha_; }
    void GetModelNames(std::vector<std::wstring>& names) override { names.clear(); }

    int GetCapacity() const { return capacity_; }
    const std::vector<SGlint>& GetGlints() const { return glints_; }
    const std::vector<qrncore::SVertexDiffuseTexture>& GetVertices() const { return vertices_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void WriteVertices();
    void LoadTexture();

    qrngame::CStaticObject3D* model_ = nullptr;  // owned (through the base); never drawn
    qrncore::CMesh points_;
    std::vector<SGlint> glints_;
    std::vector<qrncore::SVertexDiffuseTexture> vertices_;
    qrncore::CTexture texture_;
    int renderSeting_ = -1;
    int capacity_ = 10;
    float lifetime_ = 0.3f;
    float visible_ = 0.5f;
    float halfSize_ = 0.0f;
    float alpha_ = 0.25f;
    float objectAlpha_ = 1.0f;
    float minScale_ = 1.0f, maxScale_ = 1.0f;
    float highestY_ = 0.0f, lowestY_ = 0.0f;
    float clock_ = 0.0f;
};
