// CROAnimModelLoop: up to 60 numbered frame models of a scene file shown in
// a cycle (forwards 0 -> 1 or backwards 0 -> -1 in phase), with a pause,
// fixed or drawn at random, between cycles. The frames hold the effect's
// place: the first loaded frame's placement becomes the effect's.
#pragma once

#include <array>

#include "Objects/FrameCycle.h"
#include "Objects/SceneEffect.h"

class CROAnimModelLoop : public CSceneEffect {
public:
    static constexpr int kMaxFrames = 60;

    explicit CROAnimModelLoop(qrngame::CGameCore* core);

    // Starts the frame loop, backwards when `reverse` is not 0.
    virtual void Play(int reverse);
    int Stop(int flag) override;
    int Pause() override;

    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void SetAlpha(float alpha) override;
    void LoadTransformForMesh() override;

    float GetPhase() const { return phase_; }
    float GetPauseLength() const { return pause_; }
    int GetPlayState() const { return play_.state; }
    int GetFrameCount() const { return count_; }
    // The frame Render draws now, -1 for none.
    int GetDrawnFrame() const;

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void DrawPause();

    std::array<qrngame::CStaticObject3D*, kMaxFrames> frames_{};  // owned by the base; null for a failed one
    float pause_ = 0.0f;
    float timeStop1_ = 0.0f;
    float timeStop2_ = 0.0f;
    int count_ = 0;
    int stopRender_ = 0;
    float speed_ = 1.0f;
    float phase_ = 0.0f;
    float alpha_ = 1.0f;
    SLoopPlay play_;
    int direction_ = 1;
    int overlay_ = 0;
};
