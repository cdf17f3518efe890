// The mini-game frames: which class the frame of each entry of the mini-game list
// is. RegisterMiniGameClasses is the one list, a line an entry name
// (MiniGameClasses.cpp); the shell's start-up hands it the list CreateMiniGame
// reads (GameClasses.h), and the story logic makes every frame through
// CreateMiniGame. A name the list does not hold gets the plain frame.
#pragma once

#include <memory>
#include <string>

#include "Common/ClassRegistry.h"

class CBaseMiniGame;
namespace qrngame {
class CGameCore;
}

using CMiniGameClasses = CClassRegistry<CBaseMiniGame, qrngame::CGameCore*>;

void RegisterMiniGameClasses(CMiniGameClasses& games);

// The list CreateMiniGame reads; empty until the shell's start-up fills it.
CMiniGameClasses& MiniGameClasses();

// A new frame of the class registered for `name` (without regard to case),
// else a plain CBaseMiniGame; null only when memory runs out.
std::unique_ptr<CBaseMiniGame> CreateMiniGame(const std::wstring& name, qrngame::CGameCore* core);
