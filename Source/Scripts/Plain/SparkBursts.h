// Sparks in bursts: a pause, then a burst during which the scene's spark
// action runs every frame of each spark (0.2 to 0.6 s, drawn anew after
// each), then a new length (1 to 3 s) serving as both the next pause and the
// next burst. The first pause and burst last r s (r = Rand01()).
//
//   CLevel_14    the cellar's fuse box, "a_start_iskry_B14"
//   CRegion_14_2 its close-up, "a_start_iskry_B14R2" with the sound
//                "AS_Arcing_2" started when it is not already sounding
// The scene's own per-frame hook runs in pause frames too, so its overlays
// and particle layers go on while the sparks rest.
#pragma once

#include <string>

#include "Scripts/Plain/PlainLevel.h"

class CSparkBursts {
public:
    // "a_back_start": timers 0, a first spark interval and burst length.
    void Start();
    // One frame: true when the spark action is to run in it.
    bool Step(float dt);

    float BurstTime() const { return burstTime_; }
    float PauseTime() const { return pauseTime_; }
    float BurstLength() const { return burstLength_; }
    float SparkInterval() const { return sparkInterval_; }

private:
    float burstTime_ = 0.0f;
    float sparkTime_ = 0.0f;
    float pauseTime_ = 0.0f;
    float burstLength_ = 0.0f;
    float sparkInterval_ = 0.0f;
};

class CLevel_14 : public CPlainLevel {
public:
    explicit CLevel_14(qrngame::CGameCore* core);
    const CSparkBursts& Bursts() const { return bursts_; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    CSparkBursts bursts_;
};

class CRegion_14_2 : public CScriptRegion {
public:
    explicit CRegion_14_2(qrngame::CGameCore* core) : CScriptRegion(core) {}
    const CSparkBursts& Bursts() const { return bursts_; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    CSparkBursts bursts_;
};
