// The running game's context: the globals the shell and the menus keep,
// read at the moment of asking, so that a panel or a window built or
// replaced later is seen at once.
#include "AppGlobals.h"
#include "Common/GameContext.h"
#include "Interface/DataWindow.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/Map.h"
#include "Interface/Windows.h"
#include "Logic/Logic.h"
#include "Save/UserInfo.h"

SGameContext RunningGameContext() {
    SGameContext context;
    context.player = &g_currentUser;
    context.panel = g_gamePanel;
    context.sceneHints = g_sceneHintMenu;
    context.panelHints = g_panelHintMenu;
    context.miniGameHints = g_miniGameHintMenu;
    context.logic = GetLogic();
    context.camera = g_camera;
    context.map = g_map;
    context.encyclopediaPage = g_dataWindow;
    context.difficultyMenu = g_selectDifficultyMenu;
    return context;
}
