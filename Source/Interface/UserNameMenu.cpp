// The new-name entry (see UserNameMenu.h).
#include "Interface/UserNameMenu.h"

#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Interface/ProfileActions.h"
#include "Interface/Windows.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUIEditBox.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/ScriptFunctions.h"
#include "QRNGame/TextManager.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"

namespace {

// Takes a typed name and makes a new profile of it. Update keeps the box focused and the button in
// step with the text, while Ok checks the name in turn for blanks, for the rules of profile files
// and for an existing profile before it replaces g_currentUser and saves. A refused name keeps the
// window open with a message, a name in use leads to another window, and success returns to where
// g_gameState says the entry was opened from.
void UserNameOk() {
    if (g_userNameMenu) g_userNameMenu->Ok();
}
void UserNameCancel() {
    if (g_userNameMenu) g_userNameMenu->Cancel();
}

}  // namespace

CUserNameMenu::CUserNameMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CBaseWindow(core, parent, EWindowMotion::Dialog) {
    AddCommand(L"UserNBCOk", UserNameOk);
    AddCommand(L"UserNBCCancel", UserNameCancel);
}

int CUserNameMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CBaseWindow::LoadProperty(element, index, flags);
    edit_ = dynamic_cast<qrngame::CGUIEditBox*>(GetChild(L"EditName"));
    ok_ = GetChild(L"BOk");
    error_ = dynamic_cast<qrngame::CGUILabel*>(GetChild(L"LError"));
    // Runs after the lookup of the label, so that text from the window's data does not show as an
    // error.
    ClearError();
    return result;
}

// Only the space character counts: an empty text gives npos and is blank, while a tab is not.
bool CUserNameMenu::IsBlank(const std::wstring& text) { return text.find_first_not_of(L' ') == std::wstring::npos; }

const wchar_t* CUserNameMenu::FaultTextKey(EProfileNameFault fault) {
    switch (fault) {
        case EProfileNameFault::Chars: return L"t_name_chars";
        case EProfileNameFault::Dot: return L"t_name_dot";
        case EProfileNameFault::Long: return L"t_name_long";
        // Blank has no message of its own; Ok returns on blank text before it asks for a key.
        case EProfileNameFault::Blank:
        case EProfileNameFault::None: break;
    }
    return nullptr;
}

void CUserNameMenu::OpenWindow() {
    if (edit_) {
        edit_->SetText(L"");
        edit_->SetFocus(1);
    }
    ClearError();
    CBaseWindow::OpenWindow();
}

int CUserNameMenu::Update(float dt, qrngame::CMouseCursor* cursor) {
    // While the window is still moving, neither focus, message nor button is touched.
    if (animState_ != 0) return CBaseWindow::Update(dt, cursor);
    if (edit_) edit_->SetFocus(1);
    const int result = CBaseWindow::Update(dt, cursor);
    // Read after the base update, so the checks below see the text as that update left it.
    const std::wstring text = edit_ ? edit_->GetText() : std::wstring();
    if (errorShown_ && text != refusedText_) ClearError();
    if (ok_) ok_->SetEnable(IsBlank(text) ? 0 : 1);
    return result;
}

void CUserNameMenu::ShowError(const wchar_t* key) {
    errorShown_ = true;
    // Update compares the box with this text every frame and keeps the message until they differ.
    refusedText_ = edit_ ? edit_->GetText() : std::wstring();
    if (!error_) return;
    const qrngame::CTextManager* texts = GetCore() ? GetCore()->GetTextManager() : nullptr;
    // Without a text manager the key itself is shown, so the refusal is still visible.
    error_->SetText(texts ? texts->GetText(GetDefaultGroupText(), key) : std::wstring(key));
}

void CUserNameMenu::ClearError() {
    errorShown_ = false;
    refusedText_.clear();
    if (error_) error_->SetText(L"");
}

void CUserNameMenu::Ok() {
    const std::wstring text = edit_ ? edit_->GetText() : std::wstring();
    // Checked here as well as in Update, because this command does not look at the button's state.
    if (IsBlank(text)) return;
    // The edit box stops most of this at typing; replayed or pasted text
    // still meets the profile files' rules here.
    if (const wchar_t* key = FaultTextKey(CheckProfileName(text))) {
        ShowError(key);
        return;
    }
    const EGameState origin = g_gameState;
    // From every origin: a new profile must never replace one of the same
    // name, whose progress would be lost.
    if (g_userList && g_userList->NameExists(text)) {
        g_pendingGameState = kGameStateUserExists;
        CloseWindow();
        return;
    }
    // Starting from a fresh record keeps anything of the previous player out of the new profile.
    g_currentUser = SUserInfo{};
    g_currentUser.Name = text;
    g_currentUser.Clear();
    // A failed write is logged by the list; the player stays in memory and
    // is written again on the next save.
    if (g_userList) g_userList->SaveCurrent(g_currentUser);
    RememberPlayerName();
    // The default covers the entry opened for want of any profile, which goes on to the main menu.
    switch (origin) {
        case kGameStateUserNameFromList: g_pendingGameState = kGameStateUserList; break;
        case kGameStateUserNameFromPlay: g_pendingGameState = kGameStateInGame; break;
        default: g_pendingGameState = kGameStateMainMenu; break;
    }
    CloseWindow();
    RefreshMainMenuGreeting();
}

void CUserNameMenu::Cancel() {
    // No profile is made and g_currentUser stays as it was.
    g_pendingGameState = g_gameState == kGameStateUserNameFromList ? kGameStateUserList : kGameStateMainMenu;
    CloseWindow();
}

void CUserNameMenu::OnCancel() {
    if (g_gameState == kGameStateUserNameFromList) Cancel();
}
