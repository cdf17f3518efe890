// The mini-game factory: the story logic makes every puzzle frame through
// CreateMiniGame, from the list (MiniGame/FrameClasses.h) the shell's
// start-up fills from the puzzles' list (MiniGameClasses.h, Startup/GameClasses.h).
#pragma once

#include <memory>
#include <string>

#include "MiniGame/FrameClasses.h"

// The list CreateMiniGame reads; empty until the shell's start-up fills it.
CMiniGameClasses& MiniGameClasses();

// A new frame of the class registered for `name` (without regard to case),
// else a plain CBaseMiniGame; null only when memory runs out.
std::unique_ptr<CBaseMiniGame> CreateMiniGame(const std::wstring& name, qrngame::CGameCore* core);
