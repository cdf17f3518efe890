// The exit confirmation (see ExitMenu.h).
#include "Interface/ExitMenu.h"

#include "Interface/Windows.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ScriptFunctions.h"
#include "Shell/Game.h"

namespace {

// The commands are free functions, so they reach the menu through its global pointer and do
// nothing when it is null.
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
    shade_.Load(GetCore());
    return result;
}

int CExitMenu::Render() {
    // The shade is drawn first so that the window lies over it.
    shade_.Render();
    return CBaseWindow::Render();
}

int CExitMenu::Release(int flags) {
    shade_.Release(flags);
    return CBaseWindow::Release(flags);
}

void CExitMenu::OpenWindow() {
    // The shade is reset before the base starts the opening, whose steps then drive it through
    // OnAnimationStep.
    shade_.Reset();
    CBaseWindow::OpenWindow();
}

void CExitMenu::OnAnimationStep(float e, bool opening) {
    shade_.Follow(e, opening);
}

void CExitMenu::OnCloseEnd() {
    CBaseWindow::OnCloseEnd();
    // The flag falls only when the closing animation has ended, not when an answer is clicked.
    g_exitDialogShown = 0;
}

// Cancelling counts as answering no.
void CExitMenu::OnCancel() { ExitNo(); }
