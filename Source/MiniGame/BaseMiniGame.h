// CBaseMiniGame, the frame of a puzzle: the story logic makes one per entry
// of the mini-game list, names it after the entry and finds it by name
// without regard to case; a scene runs it in its mini-game mode. The frame
// class itself is idle: it answers the neutral values below, and the puzzle
// scripts that derive from it give it work (its window with the buttons of
// its type, its own update and drawing).
#pragma once

#include <string>
#include <vector>

#include "Common/GameContext.h"
#include "QRNGame/BaseObject.h"

namespace qrngame {
class CMouseCursor;
}

class CBaseMiniGame : public qrngame::CBaseObject {
public:
    // An idle frame with buttons type 0 and no name.
    explicit CBaseMiniGame(qrngame::CGameCore* core) : qrngame::CBaseObject(core) {}

    // Prepares the frame's window by its buttons type; called with 8.
    // Answers 0.
    virtual long Init(unsigned long flags);
    using qrngame::CBaseObject::Load;
    // Keeps the flags and loads every object the frame owns; callers pass 3.
    int Load(unsigned long flags) override;
    // Right after Load when the mini-game mode starts; 0.
    virtual int Begin();
    // While true and the mini-game mode is in front, the scene only runs the
    // mini-game. Always true for the frame.
    virtual bool IsBusy();
    virtual bool IsSolved();
    // Whether the scene's ambient sound stops while it runs.
    virtual bool PausesBack();
    // Done and its closing window has finished (window state 1).
    virtual bool IsDone();
    // Sets the done flag; the window fades in (window state 2).
    virtual void Finish();
    // The frame's window.
    virtual int UpdateWindow(float dt, qrngame::CMouseCursor* cursor);
    virtual int RenderWindow();
    // A scene's mini-game mode and the story logic's mini-game step drive
    // the frame alike, through its window.
    int Update(float dt, qrngame::CMouseCursor* cursor) override { return UpdateWindow(dt, cursor); }
    int Render() override { return RenderWindow(); }
    // 1, nothing changes; callers pass 3.
    int UnLoad(unsigned long flags) override;

    // What the puzzle shares with the game (Common/GameContext.h): the one
    // handed by SetContext, else the running game's.
    void SetContext(const SGameContext& context) { context_.Set(context); }
    SGameContext Context() const { return context_.Get(); }

    int GetButtonsType() const { return buttonsType_; }
    unsigned long GetLoadFlags() const { return loadFlags_; }

protected:
    int buttonsType_ = 0;
    unsigned long loadFlags_ = 0;
    bool done_ = false;
    int windowState_ = 0;

private:
    CGameContextSlot context_;
};

// The frames of the mini-game list, owned by the story logic; empty until
// it loads them.
extern std::vector<CBaseMiniGame*> g_miniGames;

// The first frame whose name equals `name` without regard to case; null
// when none.
CBaseMiniGame* FindMiniGameByName(const std::wstring& name);
