// The two messages of the profile flow: a profile of that name exists
// already, and there are too many profiles for another one. Each has one
// button (Esc does the same) that goes back to the profile list.
#pragma once

#include "Interface/BaseWindow.h"

// A message whose one button and Esc close it, requesting the profile list.
class CUserListMessage : public CBaseWindow {
public:
    CUserListMessage(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent);
    void Ok();

protected:
    void OnCancel() override { Ok(); }
};

class CUserExistMenu : public CUserListMessage {
public:
    explicit CUserExistMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
};

class CUserNameMenuMnogo : public CUserListMessage {
public:
    explicit CUserNameMenuMnogo(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
};
