// CLevel_1, the script of Amber Quay ("Back_1.xml"), the first scene the
// player enters. So far it holds the rule that asks a new player for the
// difficulty: shortly after the scene has started (its "a_back_start"), a
// player who has not chosen one gets the difficulty window over the quay.
// The scene's tutorial pop-ups join here.
#pragma once

#include "Levels/BaseLevel.h"

class CLevel_1 : public CBaseLevel {
public:
    CLevel_1() = default;
    explicit CLevel_1(qrngame::CGameCore* core) : CBaseLevel(core) {}

    int OnScriptEvent(const std::wstring& name, int type) override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;

    // Seconds since "a_back_start"; kStartTimerDone once the start's work ran.
    float StartTimer = 0.0f;
    static constexpr float kStartTimerDone = 10.0f;
};

// Registers the scene scripts built so far with the scene factory; the
// factory calls it before it makes its first scene.
void RegisterLevelScripts();
