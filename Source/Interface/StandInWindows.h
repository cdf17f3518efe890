// Stand-ins for the windows whose contents come later: each is a window
// object that loads its form, opens, closes and hands over its state, and
// nothing more, so the game flow can drive every state honestly until the
// real window replaces it.
#pragma once

#include "Interface/BaseWindow.h"

// A dialog-style stand-in: opens, closes, requests the pending state.
class CStandInWindow : public CBaseWindow {
public:
    CStandInWindow(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent,
                   EWindowMotion motion = EWindowMotion::Dialog)
        : CBaseWindow(core, parent, motion) {}
};
