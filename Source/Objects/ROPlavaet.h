// CROPlavaet (PLAVAET): a model that bobs on water, moved from its rest
// place by two independent sines, sideways (x) and up and down the screen
// (z): offset = (sin(offset x + phase x) * amplitude x, 0,
//                sin(offset z + phase z) * amplitude z).
// Each axis's phase offset is drawn within one period at construction and
// again when Chastota sets its frequency, unless dAlpha gives it; a
// frequency of 0 has offset 0. A level script reads the offset (GetOffset).
#pragma once

#include "Objects/MotionModel.h"
#include "QRNMath/Vec3.h"

class CROPlavaet : public CMotionModelEffect {
public:
    // One axis's sine.
    struct SAxis {
        float amplitude;
        float frequency;
        float phaseOffset;
        float phase = 0.0f;
    };

    explicit CROPlavaet(qrngame::CGameCore* core);

    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Render() override;

    const qrnmath::Vec3f& GetOffset() const { return offset_; }
    const SAxis& GetAxisX() const { return x_; }
    const SAxis& GetAxisZ() const { return z_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void Place();

    SAxis x_;
    SAxis z_;
    qrnmath::Vec3f restPosition_;
    qrnmath::Vec3f offset_;
};
