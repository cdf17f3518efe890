// SGameContext, what the story, its scenes, their scripts, the puzzle frames
// and the clips share with the rest of the game: the current player and the
// small views of the interface and of the story they call (the panel, the
// three tutorial pop-ups, the windows over play, the clip overlay, the story
// controller), the engine core, the camera the scenes are seen through and
// the pointer they are handed each frame. Those layers reach these only
// through a context, never through the globals of the shell and the menus,
// so that a test can hand them doubles.
//
// The shell makes one when the game starts and fills each view as its
// object comes to be (the interface is loaded after the story's scenes are
// made); the story controller hands it on to every scene, region, puzzle
// frame, clip and episode it makes, which keep it by address and read it
// at the moment of asking. Any pointer may be null (not there) except the
// player.
#pragma once

class IClipOverlay;
class IGameFlow;
class IHintPopup;
class IPanelView;
class IPlayWindows;
class IStoryView;
struct SUserInfo;

namespace qrngame {
class CCamera;
class CGameCore;
class CMouseCursor;
}  // namespace qrngame

struct SGameContext {
    SUserInfo* player = nullptr;
    IPanelView* panel = nullptr;
    // The tutorial's pop-ups: over the scene, over the panel (and the
    // close-up regions), over a puzzle.
    IHintPopup* sceneHints = nullptr;
    IHintPopup* panelHints = nullptr;
    IHintPopup* miniGameHints = nullptr;
    // The map, the diary, the encyclopedia page and the difficulty choice.
    IPlayWindows* windows = nullptr;
    IClipOverlay* clipOverlay = nullptr;
    IStoryView* story = nullptr;
    // The game flow that runs the story: state requests, profile writes,
    // the loading screen's steps.
    IGameFlow* flow = nullptr;
    // The camera the scenes are seen through (the shell's).
    qrngame::CCamera* camera = nullptr;
    // The pointer the scenes' frames are handed (the shell's), for a start
    // action that sets out what follows it before the first frame is drawn;
    // the frames themselves use the one they are handed.
    qrngame::CMouseCursor* cursor = nullptr;
    // The engine core (the shell's): what the story controller and its
    // episodes make their engine objects with and fetch services from.
    qrngame::CGameCore* core = nullptr;
};

// Where an object keeps the context it was handed: by address, so what the
// shell fills in later is seen at once. One that was handed none answers an
// empty context (no player: see each holder).
class CGameContextSlot {
public:
    void Set(const SGameContext* context) { context_ = context; }
    const SGameContext& Get() const { return context_ ? *context_ : Empty(); }
    // The context as handed, to hand on; null when none was.
    const SGameContext* Handed() const { return context_; }

private:
    static const SGameContext& Empty() {
        static const SGameContext empty;
        return empty;
    }
    const SGameContext* context_ = nullptr;
};
