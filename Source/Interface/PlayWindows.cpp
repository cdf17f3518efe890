// The interface objects of play that scenes and the episode reach through
// globals. They stay null until the interface builds them.
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"

CGamePanel* g_gamePanel = nullptr;
CHintMenu* g_sceneHintMenu = nullptr;
CHintMenu* g_panelHintMenu = nullptr;
CHintMenu* g_miniGameHintMenu = nullptr;
