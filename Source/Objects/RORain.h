// CRORain (RAIN): rain streaks falling from a band across the scene through
// a particle pool. The drops' sideways drift swings slowly on a ten-second
// cycle and leans with where a drop is born; each streak lies along its
// flight.
#pragma once

#include <memory>

#include "Objects/PointsSystem.h"
#include "Objects/SceneEffect.h"

class CRORain : public CSceneEffect {
public:
    explicit CRORain(qrngame::CGameCore* core);
    ~CRORain() override;

    using CSceneEffect::Load;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void UpdateTempMatrix() override;
    // Opacity of drops born from now on.
    void SetAlpha(float alpha) override { objectAlpha_ = alpha; }
    float GetAlpha() const override { return objectAlpha_; }

    PointsSystem* GetDrops() const { return drops_.get(); }
    const SPointsSystemDesc& GetDesc() const { return desc_; }
    float GetPhase() const { return phase_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void CreateDrops();

    qrngame::CGameCore* core_;
    std::unique_ptr<PointsSystem> drops_;
    SPointsSystemDesc desc_;
    float clock_ = 0.0f;
    float phase_ = 0.0f;
    float interval_ = 0.1f;
    float vzMin_ = 800.0f, vzMax_ = 1200.0f;
    float vxMin_ = 50.0f, vxMax_ = 200.0f;
    float size_ = 32.0f;
    float alpha_ = 0.15f;
    float objectAlpha_ = 1.0f;
    float xMin_ = -650.0f, xMax_ = 650.0f;
};
