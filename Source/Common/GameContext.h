// SGameContext, what the scenes, their scripts, the puzzles and the effects
// share with the rest of the game: the current player, the in-game panel,
// the tutorial's pop-ups, the story controller, and the few shell objects
// and windows a scene drives (the scene camera, the map, the encyclopedia
// page, the difficulty choice). Those layers reach these only through a
// context, never through the globals of the shell and the menus, so that a
// test can hand them doubles. Any pointer may be null (not there) except
// the player.
//
// A scene or a puzzle keeps the context it was handed (SetContext); one
// that was handed none answers the running game's, as the shell and the
// story controller hold it at that moment (RunningGameContext).
#pragma once

struct SUserInfo;
class CDataWindow;
class CGamePanel;
class CHintMenu;
class CLogic;
class CMap;
class CSelectDifficultyMenu;

namespace qrngame {
class CCamera;
}

struct SGameContext {
    SUserInfo* player = nullptr;
    CGamePanel* panel = nullptr;
    // The tutorial's pop-ups: over the scene, over the panel (and the
    // close-up regions), over a puzzle.
    CHintMenu* sceneHints = nullptr;
    CHintMenu* panelHints = nullptr;
    CHintMenu* miniGameHints = nullptr;
    CLogic* logic = nullptr;
    // The camera the scenes are seen through (the shell's).
    qrngame::CCamera* camera = nullptr;
    CMap* map = nullptr;
    CDataWindow* encyclopediaPage = nullptr;
    CSelectDifficultyMenu* difficultyMenu = nullptr;
};

// The running game's context, built from the shell's and the story
// controller's objects as they stand now (defined with the story controller,
// Logic/RunningGameContext.cpp).
SGameContext RunningGameContext();

// The slot a scene or a puzzle keeps its context in.
class CGameContextSlot {
public:
    void Set(const SGameContext& context) {
        context_ = context;
        handed_ = true;
    }
    SGameContext Get() const { return handed_ ? context_ : RunningGameContext(); }

private:
    SGameContext context_;
    bool handed_ = false;
};
