/*
 * Forwards the story controller's backdrop calls to the global menus, skipping a menu that does
 * not exist; leaving hides the play menu even when nothing is unloaded.
 */
#include "Shell/MenuBackdrop.h"

#include "Interface/MainMenu.h"
#include "Interface/PlayMenu.h"
#include "Interface/Windows.h"

void CMenuBackdrop::UpdateBackdrop(float dt, qrngame::CMouseCursor* cursor) {
    if (g_mainMenu) g_mainMenu->UpdateIntro(dt, cursor);
}

void CMenuBackdrop::RenderBackdrop() {
    if (g_mainMenu) g_mainMenu->Render();
}

void CMenuBackdrop::LeaveMenus(bool unload) {
    if (unload && g_mainMenu) g_mainMenu->UnLoad(2);
    if (g_playMenu) {
        g_playMenu->SetVisible(0);
        if (unload) g_playMenu->UnLoad(2);
    }
}
