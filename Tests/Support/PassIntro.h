// Whole-program tests get past the main menu's start screen and intro as a
// player would: a click on the start screen (pressed in one frame, released
// in the next), then the intro's 18.5 s run at the frame loop's largest step.
#pragma once

#include "Interface/Windows.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/PlatformEvent.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "Shell/AppGlobals.h"
#include "Shell/Game.h"

namespace testsupport {

class CIntroPasser {
public:
    // Called once per turn of the frame loop, before the turn's own work.
    void Turn() {
        if (held_) {
            g_windowSys->InjectEvent({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, false});
            held_ = false;
        }
        if (g_gameState != kGameStateIntro || !g_mainMenu) return;
        g_gameCore->AdvanceTime(0.05);
        if (g_mainMenu->GetStage() == CMainMenu::kStageWaitClick) {
            g_windowSys->InjectEvent({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, true});
            held_ = true;
        }
    }

private:
    bool held_ = false;
};

}  // namespace testsupport
