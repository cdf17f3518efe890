/*
 * Runs a puzzle frame's life as a small state machine: Begin sets the countdown state, Finish the
 * closing state, and the window's update moves either on to idle. Idle therefore stands both for
 * play and for the end of the fade, and IsDone tells them apart by the done flag. The window model
 * belongs to the owned list, the form to its own pointer.
 */
#include "MiniGame/BaseMiniGame.h"

#include "Common/HintPopup.h"
#include "QRNCore/Log.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/StaticObject3D.h"
#include "Save/UserInfo.h"

CBaseMiniGame::CBaseMiniGame(qrngame::CGameCore* core) : qrngame::CBaseObject(core) { owned_.Add(&windowModel_); }

// The form goes first, then the objects of the list, while the members it
// points at still stand.
CBaseMiniGame::~CBaseMiniGame() {
    CBaseMiniGame::Release(0);
    owned_.ReleaseAll();
}

std::wstring CBaseMiniGame::ButtonsFormFile(int buttonsType) {
    if (buttonsType < 0 || buttonsType > 4) return {};
    return L"Data\\MiniGame\\MGButtons_v_0" + std::to_wstring(buttonsType + 1) + L".xml";
}

long CBaseMiniGame::Init(unsigned long /*flags*/) {
    const std::wstring file = ButtonsFormFile(buttonsType_);
    if (file.empty()) {
        QRN_LOG_ERROR(L"Undefined buttons type. Invalid variable \"ButtonsType\" value in "
                      L"CBaseMiniGame::Init(DWORD InitOptions)! (mini-game %s, ButtonsType %d)",
                      GetName().c_str(), buttonsType_);
        return 0;
    }
    LoadWindow(file);
    return 0;
}

int CBaseMiniGame::Load(unsigned long flags) {
    loadFlags_ = flags;
    return owned_.LoadAll(flags) ? 1 : 0;
}

int CBaseMiniGame::Begin() {
    // A frame played before would otherwise start done and close at once.
    done_ = false;
    windowState_ = kStateCountdown;
    countdown_ = 0.0f;
    return 0;
}

bool CBaseMiniGame::IsBusy() { return true; }
bool CBaseMiniGame::IsSolved() { return false; }
bool CBaseMiniGame::PausesBack() { return false; }
bool CBaseMiniGame::IsDone() { return done_ && windowState_ == kStateIdle; }

void CBaseMiniGame::Finish() {
    HideHint();
    done_ = true;
    // countdown_ is not reset here: the closing fade counts up to 1 from the value it has now.
    windowState_ = kStateClosing;
}

void CBaseMiniGame::HideHint() {
    IHintPopup* hints = Context().miniGameHints;
    if (!hints) return;
    // The tick is read before the pop-up is hidden.
    if (hints->GetCheck())
        if (SUserInfo* player = Context().player) player->TutorialHints = 0;
    hints->Hide(1, 0.0f);
}

int CBaseMiniGame::Release(int /*flags*/) {
    // The buttons are the form's children, so the pointers are dropped before the form frees them;
    // the form object itself stays.
    bClose_ = bSkip_ = bHint_ = nullptr;
    if (form_) form_->Release(0);
    return 0;
}

int CBaseMiniGame::UnLoad(unsigned long /*flags*/) { return 1; }
