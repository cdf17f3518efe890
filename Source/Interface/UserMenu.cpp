// The profile list (see UserMenu.h).
#include "Interface/UserMenu.h"

#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Interface/ProfileActions.h"
#include "Interface/Windows.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUIListBox.h"
#include "QRNGame/ScriptFunctions.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"

#include <vector>

namespace {

// Runs the profile list window: it fills the list box, keeps one of the listed profiles current
// and leads on to the other profile windows. The plain functions pass the window's commands on to
// g_userMenu when it is set. Each way out sets g_pendingGameState and closes the window; Ok and
// Cancel do so through Finish, which also refreshes the greeting, while Create and ListDelete
// close it directly.
void UserOk() {
    if (g_userMenu) g_userMenu->Ok();
}
void UserCancel() {
    if (g_userMenu) g_userMenu->Cancel();
}
void UserCreate() {
    if (g_userMenu) g_userMenu->Create();
}
void UserDelete() {
    if (g_userMenu) g_userMenu->Delete();
}
void UserListDelete(int kind, int item) {
    if (g_userMenu) g_userMenu->ListDelete(kind, item);
}

}  // namespace

CUserMenu::CUserMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CBaseWindow(core, parent, EWindowMotion::Dialog) {
    AddCommand(L"UserBCOk", UserOk);
    AddCommand(L"UserBCCancel", UserCancel);
    AddCommand(L"UserBCCreate", UserCreate);
    AddCommand(L"UserBCDelete", UserDelete);
    AddCommand(L"UserLBDelete", UserListDelete);
}

int CUserMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CBaseWindow::LoadProperty(element, index, flags);
    // Null when the child is missing or is no list box; ItemCount then reports 0 and the window
    // acts as if there were no profiles.
    list_ = dynamic_cast<qrngame::CGUIListBox*>(GetChild(L"ListName"));
    return result;
}

void CUserMenu::OpenWindow() {
    RefreshList();
    CBaseWindow::OpenWindow();
}

void CUserMenu::RefreshList() {
    if (!list_) return;
    std::vector<std::wstring> names;
    if (g_userList) g_userList->GetNames(names);
    list_->Clear();
    // Stays -1 when no name matches the current player, with upper and lower case treated as
    // equal.
    int current = -1;
    for (const std::wstring& name : names) {
        const int added = list_->AddItem(name, -1);
        if (!g_currentUser.Name.empty() && qrncore::EqualsNoCase(name, g_currentUser.Name)) current = added;
    }
    list_->Select(current, 1);
    // An empty list leaves the current player alone here; Ok and Cancel ask for a name in that
    // case.
    if (current >= 0 || list_->GetCount() == 0) return;
    list_->Select(0, 1);
    if (ChooseItem(0)) RefreshMainMenuGreeting();
}

int CUserMenu::ItemCount() const { return list_ ? list_->GetCount() : 0; }

void CUserMenu::AskForFirstName() {
    g_currentUser.Name.clear();
    g_pendingGameState = kGameStateUserNameNoProfile;
}

bool CUserMenu::ChooseItem(int index) {
    // The name is remembered only after the profile has really become current.
    if (!list_ || !MakeProfileCurrent(list_->GetItemText(index))) return false;
    RememberPlayerName();
    return true;
}

void CUserMenu::Finish() {
    CloseWindow();
    RefreshMainMenuGreeting();
}

void CUserMenu::Ok() {
    // A count of 0 also covers a null list_, so the other branch can use the list unchecked.
    if (ItemCount() == 0) {
        AskForFirstName();
    } else {
        if (list_->GetSelect() < 0) list_->Select(0, 1);
        // A profile that vanished from the list keeps the window open.
        if (!ChooseItem(list_->GetSelect())) return;
        g_pendingGameState = kGameStateMainMenu;
    }
    Finish();
}

void CUserMenu::Cancel() {
    if (ItemCount() == 0) {
        AskForFirstName();
        Finish();
        return;
    }
    // Cancel ignores the selection and keeps the current player if still listed. An empty name
    // skips the loop, so the first profile is taken, as after the current one was deleted.
    bool listed = false;
    for (int i = 0; i < list_->GetCount() && !g_currentUser.Name.empty(); ++i)
        listed = listed || qrncore::EqualsNoCase(list_->GetItemText(i), g_currentUser.Name);
    if (!listed) {
        list_->Select(0, 1);
        if (!ChooseItem(0)) return;
    }
    g_pendingGameState = kGameStateMainMenu;
    Finish();
}

void CUserMenu::Create() {
    // With 9 profiles the name entry follows, with 10 the message.
    g_pendingGameState = ItemCount() >= kMaxProfiles ? kGameStateTooManyProfiles : kGameStateUserNameFromList;
    CloseWindow();
}

void CUserMenu::Delete() {
    if (list_ && list_->GetSelect() >= 0) ListDelete(0, list_->GetSelect());
}

void CUserMenu::ListDelete(int, int item) {
    if (item == -1 || !list_) return;
    // The selected row wins over the row passed in: with row 2 selected and item 4, row 2 is the
    // one asked about.
    const int selected = list_->GetSelect() >= 0 ? list_->GetSelect() : item;
    if (g_userDeleteMenu) g_userDeleteMenu->SetName(list_->GetItemText(selected));
    g_pendingGameState = kGameStateUserDelete;
    CloseWindow();
}
