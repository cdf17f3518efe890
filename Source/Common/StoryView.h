// IStoryView, the story controller as the scenes, their scripts and the
// puzzle frames use it: its scenes and puzzles by name, its item table and
// the shared objects it loads for them (the close-up regions' frame form,
// the panel's character dialogs) and the clip still fading over a scene.
// The story controller implements it (Logic/Logic.h); a test hands a double.
#pragma once

#include <string>

class CBaseMiniGame;
class CBaseRegion;
class CBaseRolik;
struct SPredmetInfo;

namespace qrngame {
class CDialogManager;
class CGUIForm;
}  // namespace qrngame

class IStoryView {
public:
    virtual ~IStoryView() = default;

    // The first close-up region whose name equals `name` without regard to
    // case; null when none.
    virtual CBaseRegion* FindRegionByName(const std::wstring& name) const = 0;
    // The same over the puzzle frames.
    virtual CBaseMiniGame* FindMiniGameByName(const std::wstring& name) const = 0;
    // The inventory item of that exact name; null when the item table has none.
    virtual const SPredmetInfo* FindPushPredmet(const std::wstring& name) const = 0;
    // The level hint of an inventory item; empty when it is not listed.
    virtual std::wstring GetPredmetLevelHint(const std::wstring& name) const = 0;
    // The frame form every close-up region shares; null until loaded.
    virtual qrngame::CGUIForm* RegionForm() const = 0;
    // The panel's character dialogs, through which tips speak; null until loaded.
    virtual qrngame::CDialogManager* PanelDialogs() const = 0;
    // The clip that ended over a scene and still fades over it (a clip
    // marked HideOnLevel); null when none. The scene fades and unloads it,
    // the clip itself lets go of it when skipped or deleted.
    virtual CBaseRolik* OverlayClip() const = 0;
    virtual void SetOverlayClip(CBaseRolik* clip) = 0;
};

// The overlay clip of a story that may be absent.
inline CBaseRolik* OverlayClipOf(const IStoryView* story) { return story ? story->OverlayClip() : nullptr; }
