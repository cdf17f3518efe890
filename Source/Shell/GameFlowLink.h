// The game flow as the story sees it (IGameFlow): requests go to the
// requested state, the applied state is read, profiles are written through
// the profile list and the loading screen steps, all as the shell keeps
// them. The shell puts one in the game's context.
#pragma once

#include "Common/GameFlowView.h"

class CGameFlowLink : public IGameFlow {
public:
    void RequestState(EGameState state) override;
    bool IsInGame() const override;
    bool KeepsProfiles() const override;
    bool SaveProfile(const SUserInfo& player) override;
    void KeepBeforeStoryRestart(const SUserInfo& player) override;
    bool LoadStep() override;
    bool LoadAborted() const override;
    bool IsDebug() const override;
};
