// The list that gives each entry of the mini-game list its puzzle frame's
// class: the puzzles' list fills it (MiniGame/MiniGameClasses.h, with the
// scripts) at the shell's start-up (Startup/GameClasses.h), and the mini-game
// factory reads it (MiniGame/MiniGameList.h). A name the list does not hold
// gets the plain frame.
#pragma once

#include "Common/ClassRegistry.h"

class CBaseMiniGame;
namespace qrngame {
class CGameCore;
}

using CMiniGameClasses = CClassRegistry<CBaseMiniGame, qrngame::CGameCore*>;
