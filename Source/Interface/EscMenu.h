// The pause menu over the running game: continue, options, leave the game.
#pragma once

#include "Interface/BaseWindow.h"

class CEscMenu : public CBaseWindow {
public:
    CEscMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
    int Update(float dt, qrngame::CMouseCursor* cursor) override;

protected:
    void OnCancel() override;
};
