// The puzzles' list: which class the frame of each entry of the mini-game
// list is. RegisterMiniGameClasses is the one list, a line an entry name
// (MiniGameClasses.cpp, with the scripts); the shell's start-up hands it the
// factory's list (MiniGame/FrameClasses.h, Startup/GameClasses.h). A name the list
// does not hold gets the plain frame.
#pragma once

#include "MiniGame/FrameClasses.h"

void RegisterMiniGameClasses(CMiniGameClasses& games);
