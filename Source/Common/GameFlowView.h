// IGameFlow, what the story asks of the game flow that runs it: the game
// states it requests (the flow applies a request once per rendered frame),
// whether play is the state applied now, the player's profile written to
// disk, the loading screen's step between two loaded items, and the
// developer switch. The shell implements it over its own state
// (Shell/GameFlowLink.h); a story without one requests nothing, saves nothing,
// loads without steps and has no developer keys.
#pragma once

struct SUserInfo;

// The game states. Any other value does nothing in update and render.
enum EGameState : int {
    kGameStateMainMenu = 0,
    kGameStateOptions = 2,
    kGameStateCredits = 4,
    kGameStateUserList = 5,
    kGameStateUserNameFromList = 6,
    kGameStateUserNameFromPlay = 7,
    kGameStateInGame = 8,
    kGameStateQuit = 9,
    kGameStatePauseMenu = 10,
    kGameStateDisplayChangeFull = 11,
    kGameStateDisplayChangeWide = 12,
    kGameStateUserDelete = 13,
    kGameStateUserExists = 14,
    kGameStateIntro = 16,
    kGameStateStartWideChange = 21,
    kGameStateStartFullChange = 22,
    kGameStateKeepVideoMode = 23,
    kGameStateRevertVideoMode = 24,
    kGameStateRevertRunning = 25,
    kGameStateUserNameNoProfile = 28,
    kGameStateTooManyProfiles = 29,
    kGameStateLeavePlay = 95,
    kGameStateContinuePlay = 96,
    kGameStateSettleAfterIntro = 99,
    kGameStateLoading = 100,
    kGameStateExtrasOverGame = 102,
};

class IGameFlow {
public:
    virtual ~IGameFlow() = default;

    virtual void RequestState(EGameState state) = 0;
    // Play (kGameStateInGame) is the state applied now.
    virtual bool IsInGame() const = 0;
    // The game keeps profiles at all (its profile list exists).
    virtual bool KeepsProfiles() const = 0;
    // Writes the player's profile; false only when a write was tried and
    // failed.
    virtual bool SaveProfile(const SUserInfo& player) = 0;
    // Copies the player's profile file, as it lies on disk, aside before the
    // story restarts over a saved step it does not have (the next save
    // overwrites it), and tells the player where the copy lies.
    virtual void KeepBeforeStoryRestart(const SUserInfo& player) = 0;
    // Between two loaded items: false once loading must stop (the window
    // was closed).
    virtual bool LoadStep() = 0;
    // The loading was stopped by a close.
    virtual bool LoadAborted() const = 0;
    // The developer switch (AMBERHARBOR_DEBUG=1): the console and the
    // scenes' debug keys work only with it on.
    virtual bool IsDebug() const = 0;
};
