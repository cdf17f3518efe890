// CROOtragenie (OTRAGENIE): a reflection on water that ripples. The x of
// every vertex of the model's first sub-mesh is shifted from its rest x by
// a sine travelling down the model: sin(wave phase + k * z) * Amplituda,
// with k = pi / (H / n) * KoefSdvigAmplituda, H the model's height (its box
// in z), n = vertex count / 6 + 3. The model hangs below its origin (z from
// -H to 0); with StopProcent above 100 the ripple calms towards the top:
// weight min(1, (-z / H) / (StopProcent / 100)).
//
// The wave phase runs every frame at Skorost; the vertices are rewritten in
// fixed steps of 0.033 s (about 30 times a second), at most one per frame,
// and the step timer keeps at most one step of backlog. A model without
// height would divide by 0: it is logged and left at rest.
#pragma once

#include <vector>

#include "Objects/MotionModel.h"

class CROOtragenie : public CMotionModelEffect {
public:
    static constexpr float kStepSeconds = 0.033f;

    explicit CROOtragenie(qrngame::CGameCore* core);

    int Update(float dt, qrngame::CMouseCursor* cursor) override;

    float GetWavePhase() const { return wavePhase_; }
    float GetStepTimer() const { return stepTimer_; }
    int GetStepCount() const { return steps_; }
    bool Ripples() const { return height_ > 0.0f && !restX_.empty(); }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void Ripple();

    std::vector<float> restX_;
    float height_ = 0.0f;
    float wavePhase_ = 0.0f;
    float stepTimer_ = 0.0f;
    int steps_ = 0;
    float amplitude_ = 1.5f;
    float stopFraction_ = 0.0f;
    float speed_ = 5.0f;
    float koefSdvig_ = 1.3f;
};
