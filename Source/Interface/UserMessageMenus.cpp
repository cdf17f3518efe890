// The profile flow's messages (see UserMessageMenus.h).
#include "Interface/UserMessageMenus.h"

#include "Interface/Windows.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ScriptFunctions.h"
#include "Shell/Game.h"

namespace {

// Gives the two profile messages their button commands, each passed through a plain function to
// the window's global pointer when that is set. Both windows inherit Ok from CUserListMessage,
// which requests the profile list and closes; the derived classes differ only in the command name
// they register.
void UserExistOk() {
    if (g_userExistMenu) g_userExistMenu->Ok();
}
void UserNameMnogoOk() {
    if (g_userNameMenuMnogo) g_userNameMenuMnogo->Ok();
}

}  // namespace

CUserListMessage::CUserListMessage(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CBaseWindow(core, parent, EWindowMotion::Dialog) {}

void CUserListMessage::Ok() {
    g_pendingGameState = kGameStateUserList;
    CloseWindow();
}

CUserExistMenu::CUserExistMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CUserListMessage(core, parent) {
    AddCommand(L"UserEBCOk", UserExistOk);
}

CUserNameMenuMnogo::CUserNameMenuMnogo(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CUserListMessage(core, parent) {
    AddCommand(L"UserNameMenuMnogoBCOk", UserNameMnogoOk);
}
