// CPlayWindows, the windows play opens over a scene as the story sees them
// (IPlayWindows, Common/PlayWindowsView.h): the travel map, the diary, the
// encyclopedia's entry window and the difficulty choice. The shell makes it
// over the windows it loaded and puts it in the game's context; any window
// may be missing.
//
// The diary and the map are display modes of the running episode (7
// opening, 8 shown, 9 closing; 12, 13, 14): the episode enters a mode when
// its window exists, then calls UpdateJournal once per frame for the next
// mode. When one window closes to open the other (the panel's diary button
// over the map sets CMap::OpenDiaryAfterClose, its map button over the
// diary CDnevnik::OpenMapAfterClose), the frame that ends the close answers
// 1 and asks the episode to open the other (OpenDnevnik with
// "Otkrytie_dnevnika", OpenMap); otherwise the episode's sounds resume. A
// map closed by a click on a location runs the location's open action
// first.
#pragma once

#include "Common/PlayWindowsView.h"

class CDataWindow;
class CDnevnik;
class CMap;
class CSelectDifficultyMenu;

class CPlayWindows : public IPlayWindows {
public:
    CPlayWindows(CMap* map, CDnevnik* diary, CDataWindow* page, CSelectDifficultyMenu* difficulty)
        : map_(map), diary_(diary), page_(page), difficulty_(difficulty) {}

    SRouteResult FindRoute(CBaseEpisod* episode) override;
    SRouteResult LastRoute() const override;
    void StartMapHint() override;
    void SetMapLocation(const std::wstring& scenePath) override;
    bool CanOpenJournal(int mode) override;
    void OpenJournal(int mode, CBaseEpisod* episode) override;
    int UpdateJournal(int mode, float dt, qrngame::CMouseCursor* cursor, CBaseEpisod* episode) override;
    void RenderJournal(int mode) override;
    void CloseMap() override;
    void ShowEncyclopediaEntry(const qrnmath::Vec3f& point, qrngame::CBaseObject* object, int entry) override;
    void OpenDifficultyChoice() override;

private:
    CMap* map_;
    CDnevnik* diary_;
    CDataWindow* page_;
    CSelectDifficultyMenu* difficulty_;
};
