// The stand-in windows (see StandInWindows.h).
#include "Interface/StandInWindows.h"

// Keeps a window hidden except from OpenWindow until its closing ends.
CStandInOverlay::CStandInOverlay(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent, EWindowMotion motion)
    : CBaseWindow(core, parent, motion) {
    SetVisible(0);
}

int CStandInOverlay::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CBaseWindow::LoadProperty(element, index, flags);
    // Set again after the base load, in case the form's properties made the window visible.
    SetVisible(0);
    return result;
}

void CStandInOverlay::OpenWindow() {
    CBaseWindow::OpenWindow();
    SetVisible(1);
}

void CStandInOverlay::OnCloseEnd() { SetVisible(0); }
