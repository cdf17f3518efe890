// CLuchiPil: dusty light beams. The beam model is drawn once, then once more
// per dust layer with a second texture whose coordinates come from the
// camera-space position, scaled and scrolled per layer ("MT_LUCHI_PIL" adds
// the dust over the scene). The beam's alpha drifts between random targets
// when both its interval and its alpha range are random.
#pragma once

#include <vector>

#include "Objects/EffectMesh.h"
#include "QRNCore/Texture.h"

class CLuchiPil : public CMeshEffect {
public:
    struct SDustLayer {
        float du = 0.0f;      // u offset
        float offset = 0.0f;  // v offset, in (-1, 0]
        float su = 1.0f, sv = 1.0f;
        float speed = 0.0f;
        qrnmath::Mat4f matrix = qrnmath::Mat4f::Identity();
    };

    explicit CLuchiPil(qrngame::CGameCore* core);

    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void LoadTransformForMesh() override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return alpha_; }

    const std::vector<SDustLayer>& GetLayers() const { return layers_; }
    float GetBeamAlpha() const { return beamAlpha_; }
    float GetTargetAlpha() const { return targetAlpha_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void SetDustStage(qrncore::CTexture* dust);

    qrncore::CTexture dust_;
    std::vector<SDustLayer> layers_;
    qrncore::SModelMaterial material_;
    float minDTime_ = 0.0f, maxDTime_ = 0.0f;
    float minAlpha_ = 0.0f, maxAlpha_ = 0.0f;
    float clock_ = 0.0f, nextChange_ = 0.0f;
    float beamAlpha_ = 0.0f, targetAlpha_ = 0.0f, direction_ = 0.0f;
    float speed_ = 1.0f;
    float alpha_ = 1.0f;
    int renderSeting_ = -1;
};
