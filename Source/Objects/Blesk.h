// CBlesk: sparkles. Every vertex of a point model carries one sparkle, a
// small model that waits, then flares up (Begin), shines (Center) and fades
// (End), turning about the vertical axis and changing size and alpha, each
// phase with random lengths and speeds from the game's generator. Without a
// random waiting time the sparkles start one after another.
#pragma once

#include <vector>

#include "Objects/EffectMesh.h"

class CBlesk : public CMeshEffect {
public:
    // A value drawn between min and max (min when they do not differ).
    struct SRange {
        float min = 0.0f, max = 0.0f;
        float Draw() const;
    };
    struct SPoint {
        int state = 0;  // 0 draw a wait, 1 waiting, 2-3 Begin, 4 Center, 5-6 End
        qrnmath::Mat4f local = qrnmath::Mat4f::Identity();
        qrnmath::Mat4f world = qrnmath::Mat4f::Identity();
        qrnmath::Mat4f sparkle = qrnmath::Mat4f::Identity();
        float timer = 0, alpha = 0, alphaFrom = 0, alphaTo = 0, duration = 0;
        float speedFrom = 0, speedTo = 0, scaleFrom = 0, scaleTo = 0, scale = 0, spin = 0, angle = 0;
    };

    explicit CBlesk(qrngame::CGameCore* core);

    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void SetAlpha(float alpha) override { alpha_ = alpha; }
    float GetAlpha() const override { return alpha_; }
    void UpdateTempMatrix() override;

    const std::vector<SPoint>& GetPoints() const { return points_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    bool ReadPhases(TiXmlElement* properties);
    void Step(SPoint& point, float dt);
    void StartCenter(SPoint& point, float spin);
    void Place(SPoint& point) const;

    std::vector<SPoint> points_;
    SRange scale_{1, 1}, wait_{0, 0}, peakAlpha_{1, 1};
    SRange beginTime_, centerTime_, endTime_;
    SRange beginSpeed_{1, 1}, centerSpeed_{1, 1}, endSpeed_{1, 1};
    int beginScale_ = 1, endScale_ = 0;
    float baseAlpha_ = 0.0f;
    float baseScale_ = 0.1f;
    float alpha_ = 1.0f;
};
