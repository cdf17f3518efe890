// The exit confirmation (see ExitMenu.h).
#include "Interface/ExitMenu.h"

#include "Game.h"
#include "Interface/Windows.h"
#include "QRNCore/Log.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ScriptFunctions.h"
#include "QRNGame/StaticObject3D.h"

namespace {

void ExitYes() {
    if (!g_exitMenu) return;
    g_exitMenu->CloseWindow();
    g_pendingGameState = kGameStateQuit;
}

// The game stays where it was: the state applied now is requested again.
void ExitNo() {
    if (!g_exitMenu) return;
    g_pendingGameState = g_gameState;
    g_exitMenu->CloseWindow();
}

}  // namespace

CExitMenu::CExitMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CBaseWindow(core, parent, EWindowMotion::Drop) {
    AddCommand(L"ExitBCYes", ExitYes);
    AddCommand(L"ExitBCNo", ExitNo);
}

CExitMenu::~CExitMenu() = default;

int CExitMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CBaseWindow::LoadProperty(element, index, flags);
    shade_ = std::make_unique<qrngame::CStaticObject3D>(GetCore());
    if (shade_->LoadModel(kShadeModelFile, kShadeModelName, 11, 2) <= 0) {
        QRN_LOG_ERROR(L"Load game panel Alpha_ekran");
        shade_.reset();
    }
    return result;
}

int CExitMenu::Render() {
    if (shade_ && shadeAlpha_ > 0.0f) {
        shade_->SetAlpha(shadeAlpha_);
        shade_->Render();
    }
    return CBaseWindow::Render();
}

int CExitMenu::Release(int flags) {
    if (shade_) shade_->Release(flags);
    shade_.reset();
    return CBaseWindow::Release(flags);
}

void CExitMenu::OpenWindow() {
    shadeAlpha_ = 0.0f;
    CBaseWindow::OpenWindow();
}

void CExitMenu::OnAnimationStep(float e, bool opening) {
    shadeAlpha_ = kShadeAlpha * (opening ? e : 1.0f - e);
}

void CExitMenu::OnCloseEnd() {
    CBaseWindow::OnCloseEnd();
    g_exitDialogShown = 0;
}

void CExitMenu::OnCancel() { ExitNo(); }
