// CFirePart (FIRE_PART): a richer fire around one CFire: flame tongues
// rising from the fire's base and a soft glow over it, two particle pools
// with their own emission and age curves. Each part keeps its own emission
// clocks, so parts with different intervals all emit.
#pragma once

#include <memory>
#include <string>

#include "Objects/PointsSystem.h"
#include "Objects/SceneEffect.h"
#include "QRNMath/Vec3.h"

class CFire;

class CFirePart : public CSceneEffect {
public:
    // Where a kind of particle is born and how often.
    struct SEmitter {
        float dx, dz, dvx, dvz, dTime;
    };

    explicit CFirePart(qrngame::CGameCore* core);
    ~CFirePart() override;

    using CSceneEffect::Load;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void LoadTransformForMesh() override;
    void UpdateTempMatrix() override;
    void SetAlpha(float alpha) override;

    // Curves of the particles' normalised age t; the sizes grow with the
    // scale of the part being stepped.
    static float SizeCurveFire(float t);
    static int FrameCurveFire(float t);
    static uint32_t ColourCurveFire(float t);
    static float SizeCurveOverlay(float t);
    static uint32_t ColourCurveOverlay(float t);

    CFire* GetFire() const { return fire_.get(); }
    PointsSystem* GetFireSystem() const { return fireSystem_.get(); }
    PointsSystem* GetOverlaySystem() const { return overlaySystem_.get(); }
    const qrnmath::Vec3f& GetSource() const { return source_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void ReadEmitter(TiXmlElement* element, SEmitter& emitter, std::wstring& texture);
    std::unique_ptr<PointsSystem> MakeSystem(const SPointsSystemDesc& desc);
    // Births due on `clock` (capped at the pool), with the overlay's z rule
    // when `overlay` is set.
    void Emit(PointsSystem& system, const SEmitter& emitter, float& clock, float dt, bool overlay);

    qrngame::CGameCore* core_;
    std::unique_ptr<CFire> fire_;
    std::unique_ptr<PointsSystem> fireSystem_, overlaySystem_;
    qrnmath::Vec3f force_{0.0f, 0.0f, 20.0f};
    float drag_ = 0.01f;
    std::wstring fireTexture_ = L"FX_part_fire_x32_2.tga";
    std::wstring overlayTexture_ = L"spot_part.tga";
    SEmitter fireEmitter_{20, 10, 5, 20, 0.1f};
    SEmitter overlayEmitter_{12, 0, 20, 50, 0.15f};
    qrnmath::Vec3f source_;
    float scale_ = 1.0f;
    float fireClock_ = 0.0f, overlayClock_ = 0.0f;
};
