// CHintMenu, the tutorial pop-up: a message box with a title, a text,
// buttons and an optional don't-show-again check box, with an arrow pointing
// at what it explains. There are three: levels take g_sceneHintMenu, close-up
// regions g_panelHintMenu, the mini-game frame g_miniGameHintMenu; any may be
// null.
//
// Declared with the operations scenes call; the pop-up's own work fills them.
#pragma once

#include <string>

#include "Levels/BackRecords.h"
#include "QRNMath/Vec3.h"

namespace qrngame {
class CMouseCursor;
}

class CHintMenu {
public:
    virtual ~CHintMenu() = default;

    // 0x80 when no hint is shown, 0 while the front hint is not yet shown,
    // otherwise the message box's flags (0x80: closed in this frame).
    virtual int Update(float dt, qrngame::CMouseCursor* cursor) = 0;
    // The don't-show-again box; false without one.
    virtual bool GetCheck() = 0;
    // `now` removes the shown hint at once; else it closes after `delay`.
    virtual void Hide(int now, float delay) = 0;
    virtual void Render() = 0;
    // The shown box in the 1024 x 768 interface space; empty when none.
    virtual SRectF GetRect() = 0;
    virtual std::wstring GetCurrentHintName() = 0;
    // Selects the hint of that text key for the next Show; 0 when the texts
    // hold no such key (nothing is selected then).
    virtual int SelectHint(const wchar_t* name) = 0;
    // Queues the selected hint at a point of the interface space with its
    // placing options; 0 without a selected hint.
    virtual int Show(const qrnmath::Vec3f* point, int clearQueue, int withArrow, int autoPlace, float distance,
                     float fadeSpeed, int horizontalSide, int verticalSide) = 0;
    // Nonzero while a hint is shown.
    virtual int IsShown() = 0;
};

extern CHintMenu* g_sceneHintMenu;
extern CHintMenu* g_panelHintMenu;
extern CHintMenu* g_miniGameHintMenu;
