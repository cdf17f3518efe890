// The keep-video-mode question (see SaveOptionsMenu.h).
#include "Interface/SaveOptionsMenu.h"

#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Interface/Windows.h"
#include "Common/MathHelpers.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/ScriptFunctions.h"
#include "QRNGame/TextManager.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Shell/VideoSettings.h"

namespace {

// Asks whether to keep a new display mode and passes the answer on through globals. OpenWindow
// fills the countdown, Update runs it down once the window has stopped moving, and reaching zero
// counts as No. Yes copies the pending mode into the settings and the player's profile, while No
// only requests the state that brings the old mode back.
constexpr const wchar_t* kTextGroup = L"k_save_options_menu";

void SaveOptionsYes() {
    if (g_saveOptionsMenu) g_saveOptionsMenu->Yes();
}
void SaveOptionsNo() {
    if (g_saveOptionsMenu) g_saveOptionsMenu->No();
}

}  // namespace

CSaveOptionsMenu::CSaveOptionsMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CBaseWindow(core, parent, EWindowMotion::Pause) {
    AddCommand(L"SaveOptionsBCYes", SaveOptionsYes);
    AddCommand(L"SaveOptionsBCNo", SaveOptionsNo);
}

int CSaveOptionsMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CBaseWindow::LoadProperty(element, index, flags);
    if (auto* text2 = dynamic_cast<qrngame::CGUILabel*>(GetChild(L"Text2"))) text2->SetText(L"");
    text_ = dynamic_cast<qrngame::CGUILabel*>(GetChild(L"Text"));
    // Without a text manager both texts stay empty and the label shows little more than the
    // number.
    if (const qrngame::CTextManager* texts = GetCore() ? GetCore()->GetTextManager() : nullptr) {
        text1_ = texts->GetText(kTextGroup, L"t_text1");
        text2_ = texts->GetText(kTextGroup, L"t_text2");
    }
    return result;
}

void CSaveOptionsMenu::ShowCountdown(const wchar_t* separator) {
    const int seconds = static_cast<int>(RoundFloat(countdown_));
    // The separator stands between the first text and the number: a space while opening, a line
    // break once the countdown runs.
    shownText_ = text1_ + separator + std::to_wstring(seconds) + L" " + text2_;
    if (text_) text_->SetText(shownText_);
}

void CSaveOptionsMenu::OpenWindow() {
    CBaseWindow::OpenWindow();
    SetPosition2D({516.0f, 384.0f, 0.0f}, 1);
    countdown_ = kCountdownSeconds;
    // The opening pose shows the whole time on one line.
    ShowCountdown(L" ");
}

int CSaveOptionsMenu::Update(float dt, qrngame::CMouseCursor* cursor) {
    // Time spent on the window's animation is not taken from the countdown.
    if (animState_ != 0) {
        AnimateWindow(dt);
        return 0;
    }
    countdown_ -= dt;
    if (countdown_ <= 0.0f) {
        No();
        // Once the old mode is on its way back, a click on "Yes" in the same
        // frame must not keep the new one.
        return 0;
    }
    ShowCountdown(L"\n ");
    return CBaseWindow::Update(dt, cursor);
}

void CSaveOptionsMenu::Yes() {
    CloseWindow();
    // The settings and the profile both take the pending mode before SaveCurrent, so the saved
    // profile agrees with the mode in use. Without a user list the profile changes in memory only.
    g_videoParams = g_pendingVideoParams;
    g_currentUser.Width = g_pendingVideoParams.Width;
    g_currentUser.Height = g_pendingVideoParams.Height;
    g_currentUser.FullScreen = g_pendingVideoParams.FullScreen;
    g_currentUser.Wide = g_pendingVideoParams.Wide;
    if (g_userList) g_userList->SaveCurrent(g_currentUser);
    SetConfig();
    g_pendingGameState = g_returnGameState;
}

void CSaveOptionsMenu::No() {
    CloseWindow();
    g_pendingGameState = kGameStateRevertVideoMode;
}
