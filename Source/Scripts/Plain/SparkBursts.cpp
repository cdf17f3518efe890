/*
 * Times irregular bursts of sparks and runs the scene's spark action in the frames that call for
 * it. The level and its close-up each own a separate timer, restart it on "a_back_start" and step
 * it once a frame.
 */
#include "Scripts/Plain/SparkBursts.h"

#include <string>

#include "Common/CoreServices.h"
#include "Common/GameRandom.h"
#include "QRNGame/GameSoundSystem.h"

namespace {

float NewSparkInterval() { return 0.2f + 0.4f * Rand01(); }

// Made once: a burst runs its action every frame.
const std::wstring kLevelSpark = L"a_start_iskry_B14";
const std::wstring kRegionSpark = L"a_start_iskry_B14R2";
const std::wstring kRegionSparkSound = L"AS_Arcing_2";

}  // namespace

void CSparkBursts::Start() {
    burstTime_ = sparkTime_ = pauseTime_ = 0.0f;
    sparkInterval_ = NewSparkInterval();
    burstLength_ = Rand01();
}

bool CSparkBursts::Step(float dt) {
    // One length serves the pause and then the burst. Once the pause time reaches it, this test
    // stays false until the burst ends and clears both timers.
    if (burstLength_ > pauseTime_) {
        pauseTime_ += dt;
        return false;
    }
    bool spark = false;
    burstTime_ += dt;
    if (burstTime_ < burstLength_) {
        sparkTime_ += dt;
        if (sparkTime_ < sparkInterval_) {
            spark = true;
        } else {
            // The frame that closes a spark returns false, so there is a gap of one frame before
            // the next spark.
            sparkTime_ = 0.0f;
            sparkInterval_ = NewSparkInterval();
        }
    } else {
        burstTime_ = pauseTime_ = 0.0f;
        // A Rand01() of 0.5 gives 2 seconds of pause followed by 2 seconds of burst.
        burstLength_ = 1.0f + 2.0f * Rand01();
    }
    return spark;
}

CLevel_14::CLevel_14(qrngame::CGameCore* core) : CPlainLevel(core, {.hidesModelName = true}) {}

int CLevel_14::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name == L"a_back_start") bursts_.Start();
    return 1;
}

void CLevel_14::OnFrame(float dt, qrngame::CMouseCursor* /*cursor*/) {
    if (bursts_.Step(dt)) Run(kLevelSpark);
}

int CRegion_14_2::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name == L"a_back_start") bursts_.Start();
    return 1;
}

void CRegion_14_2::OnFrame(float dt, qrngame::CMouseCursor* /*cursor*/) {
    if (!bursts_.Step(dt)) return;
    Run(kRegionSpark);
    qrngame::CGameSoundSystem* sound = CoreSound(GetCore());
    if (!sound) return;
    const int state = sound->GetState(kRegionSparkSound);
    // Step is true for many frames in a row, and without this check Play would be called in every
    // one of them. A paused sound is left alone too.
    if (state != qrngame::SOUND_STATE_PLAYING && state != qrngame::SOUND_STATE_PAUSED) sound->Play(kRegionSparkSound, 0.0f, 1);
}
