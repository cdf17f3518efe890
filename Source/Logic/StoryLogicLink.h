// What the game flow calls on the story logic. The story controller derives
// from this class; the shell keeps it as g_logic (Shell/StoryLogic.h) once it
// exists; until then the game flow does without it (the in-game state falls
// back to the main menu).
#pragma once

namespace qrngame {
class CMouseCursor;
}

class CStoryLogicLink {
public:
    virtual ~CStoryLogicLink() = default;
    // Entering the in-game state: 1 when play started, 0 when there is
    // nothing to play.
    virtual int StartGame() = 0;
    virtual int Update(float dt, qrngame::CMouseCursor* cursor) = 0;
    virtual int Render() = 0;
    // Leave play for the main menu (fades out, then requests it).
    virtual void Pause() = 0;
    // A menu over the game closed.
    virtual void Resume() = 0;
    // While a menu is shown over the game.
    virtual void UpdatePausedEpisode(float dt) = 0;
    // Stores the story position in the current player.
    virtual void SaveStep(int prepare) = 0;
};

// The other way: the main menu that stands behind the story controller's
// opening and closing fades, as the shell lends it (CLogic::SetMenus).
// Without it the fades show nothing behind them.
class CMenuBackdropLink {
public:
    virtual ~CMenuBackdropLink() = default;
    // The main menu's intro and background, one frame.
    virtual void UpdateBackdrop(float dt, qrngame::CMouseCursor* cursor) = 0;
    virtual void RenderBackdrop() = 0;
    // Play starts: the play chooser hides; with `unload` the main menu and
    // the chooser give their resources back.
    virtual void LeaveMenus(bool unload) = 0;
};
