/*
 * Holds the single definition of the shared panel pointer, which starts null.
 */
#include "Interface/GamePanelLink.h"

CGamePanelLink* g_gamePanelLink = nullptr;
