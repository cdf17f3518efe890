// The pause menu (see EscMenu.h). It rises from the lower left and does not
// clear its pressed states when it opens, as the original menu did.
#include "Interface/EscMenu.h"

#include "Interface/Windows.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ScriptFunctions.h"
#include "Shell/Game.h"

namespace {

void CloseWithPending(EGameState state) {
    if (!g_escMenu) return;
    g_escMenu->CloseWindow();
    g_pendingGameState = state;
}

void EscContinue() { CloseWithPending(kGameStateContinuePlay); }
void EscOptions() {
    g_returnGameState = kGameStatePauseMenu;
    CloseWithPending(kGameStateOptions);
}
void EscExit() { CloseWithPending(kGameStateLeavePlay); }

}  // namespace

CEscMenu::CEscMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CBaseWindow(core, parent, EWindowMotion::Pause) {
    escBeforeForm_ = true;
    clearStateOnOpen_ = false;
    AddCommand(L"EscBCContinue", EscContinue);
    AddCommand(L"EscBCOptions", EscOptions);
    AddCommand(L"EscBCExit", EscExit);
}

int CEscMenu::Update(float dt, qrngame::CMouseCursor* cursor) {
    if (animState_ != 0) {
        const bool wasOpening = animState_ == 1;
        AnimateWindow(dt);
        // Esc on the frame the menu finished opening already resumes the
        // game: the player who pressed Esc twice quickly gets back to play.
        if (wasOpening && animState_ == 0 && IsEscPressed()) OnCancel();
        return 0;
    }
    return CBaseWindow::Update(dt, cursor);
}

void CEscMenu::OnCancel() { EscContinue(); }
