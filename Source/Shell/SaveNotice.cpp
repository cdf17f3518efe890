// The notice of a failed save (see SaveNotice.h).
#include "Shell/SaveNotice.h"

#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Interface/NoticeMenus.h"
#include "Interface/UserDestroyMenu.h"
#include "Interface/Windows.h"
#include "QRNGame/GameCore.h"
#include "QRNCore/Log.h"
#include "Save/UserList.h"

namespace {

bool Shown() { return g_saveFailedMenu && g_saveFailedMenu->GetVisible(); }

// Not over the loading screen, nor while the program leaves: the failure
// waits for the next state that can show it.
bool CanTell() { return g_gameState != kGameStateLoading && g_gameState != kGameStateQuit; }

// The story of the player starts again: what became of the old save.
void TellStoryRestart(const SProfileNotice& notice) {
    const SProfileNoticeText text =
        MakeProfileNoticeText(notice, g_saveFailedMenu && g_saveFailedMenu->GetCore() ? g_saveFailedMenu->GetCore()->GetTextManager() : nullptr);
    // One label: the body says it all; the title is for the profile notice.
    const std::wstring message = text.Name + L": " + text.Body;
    if (!g_saveFailedMenu) {
        QRN_LOG_ERROR(L"No notice to tell the player: %s", message.c_str());
        return;
    }
    g_saveFailedMenu->SetMessage(message);
    g_saveFailedMenu->Open();
    QRN_LOG_WARNING(L"The player is told: %s", message.c_str());
}

}  // namespace

bool UpdateSaveFailedNotice(float dt) {
    SSaveFailure failure;
    SProfileNotice restart;
    if (!Shown() && CanTell() && g_userList && g_userList->TakeStoryRestart(restart)) TellStoryRestart(restart);
    if (!Shown() && CanTell() && g_userList && g_userList->TakeSaveFailure(failure)) {
        if (g_saveFailedMenu) {
            g_saveFailedMenu->SetFailure(failure);
            g_saveFailedMenu->Open();
            QRN_LOG_WARNING(L"The player is told: %s", g_saveFailedMenu->GetMessage().c_str());
        } else {
            QRN_LOG_ERROR(L"Saves fail in %s (%s), and there is no save-failed notice to tell the player.",
                          failure.Folder.c_str(), DescribeSaveFault(failure).c_str());
        }
    }
    if (!Shown()) return false;
    g_saveFailedMenu->Update(dt, g_mouseCursor);
    return true;
}

void RenderSaveFailedNotice() {
    if (Shown()) g_saveFailedMenu->Render();
}
