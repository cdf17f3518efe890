// CBaseMiniGame, the frame of a puzzle: the story logic makes one per entry
// of the mini-game list and finds it by name without regard to case; a scene
// runs it in its mini-game mode. Declared with the operations the scene and
// the story logic call; the frame's own work fills them.
#pragma once

#include <string>
#include <vector>

#include "QRNGame/BaseObject.h"

namespace qrngame {
class CMouseCursor;
}

class CBaseMiniGame : public qrngame::CBaseObject {
public:
    explicit CBaseMiniGame(qrngame::CGameCore* core) : qrngame::CBaseObject(core) {}

    // Loads the frame's window by its buttons type; called with 8.
    virtual long Init(unsigned long flags) = 0;
    using qrngame::CBaseObject::Load;
    // Loads every object the frame owns; callers pass 3.
    int Load(unsigned long flags) override = 0;
    // Right after Load when the mini-game mode starts.
    virtual int Begin() = 0;
    // While true and the mini-game mode is in front, the scene only runs the
    // mini-game.
    virtual bool IsBusy() = 0;
    virtual bool IsSolved() = 0;
    // Whether the scene's ambient sound stops while it runs.
    virtual bool PausesBack() = 0;
    // Done and its closing window has finished.
    virtual bool IsDone() = 0;
    virtual void Finish() = 0;
    // The frame's window.
    virtual int UpdateWindow(float dt, qrngame::CMouseCursor* cursor) = 0;
    virtual int RenderWindow() = 0;
    // A scene's mini-game mode and the story logic's mini-game step drive
    // the frame alike, through its window.
    int Update(float dt, qrngame::CMouseCursor* cursor) override { return UpdateWindow(dt, cursor); }
    int Render() override { return RenderWindow(); }
};

// The frames of the mini-game list, owned by the story logic; empty until
// it loads them.
extern std::vector<CBaseMiniGame*> g_miniGames;

// The first frame whose name equals `name` without regard to case; null
// when none.
CBaseMiniGame* FindMiniGameByName(const std::wstring& name);
