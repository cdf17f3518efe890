// The delete confirmation (see UserDeleteMenu.h).
#include "Interface/UserDeleteMenu.h"

#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Interface/ProfileActions.h"
#include "Interface/Windows.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/ScriptFunctions.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"

namespace {

// Confirms the deletion of one profile, whose name SetName supplies beforehand. Ok deletes it and,
// when it was the current player, also clears that player; both answers then lead back to the user
// list state.
void UserDeleteOk() {
    if (g_userDeleteMenu) g_userDeleteMenu->Ok();
}
void UserDeleteCancel() {
    if (g_userDeleteMenu) g_userDeleteMenu->Cancel();
}

}  // namespace

CUserDeleteMenu::CUserDeleteMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CBaseWindow(core, parent, EWindowMotion::Dialog) {
    AddCommand(L"UserDBCOk", UserDeleteOk);
    AddCommand(L"UserDBCCancel", UserDeleteCancel);
}

int CUserDeleteMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CBaseWindow::LoadProperty(element, index, flags);
    nameLabel_ = dynamic_cast<qrngame::CGUILabel*>(GetChild(L"Name"));
    // The name may have been set before the form was loaded, so the kept copy is shown now.
    if (nameLabel_) nameLabel_->SetText(name_);
    return result;
}

void CUserDeleteMenu::SetName(const std::wstring& name) {
    name_ = name;
    if (nameLabel_) nameLabel_->SetText(name);
}

void CUserDeleteMenu::Ok() {
    if (g_userList && !name_.empty()) g_userList->DeleteUser(name_);
    // Case is ignored, so "ANNA" also matches a current player called "Anna".
    if (!g_currentUser.Name.empty() && qrncore::EqualsNoCase(name_, g_currentUser.Name)) {
        g_currentUser.Name.clear();
        g_currentUser.Clear();
        // The settings file no longer names a player that is gone.
        RememberPlayerName();
        RefreshMainMenuGreeting();
    }
    g_pendingGameState = kGameStateUserList;
    CloseWindow();
}

void CUserDeleteMenu::Cancel() {
    g_pendingGameState = kGameStateUserList;
    CloseWindow();
}
