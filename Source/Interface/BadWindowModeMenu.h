// The notice that the chosen resolution cannot be shown in a window.
#pragma once

#include "Interface/BaseWindow.h"

class CBadWindowModeMenu : public CNoticeWindow {
public:
    CBadWindowModeMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr)
        : CNoticeWindow(core, parent) {}
};
