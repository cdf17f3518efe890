// The mini-game frames, a line an entry name of "Data\MiniGame\MiniGames.xml":
//   games.Add<CMyFrame>(L"EntryName");
// A puzzle is a scene script (Scripts/ScriptClasses.cpp); its frame, the
// window around the puzzle scene, is the plain CBaseMiniGame for every
// entry, so the list is empty. A frame that needed a class of its own would
// get its class, its include and its line here (README, "Adding a script, a
// puzzle or an effect").
#include "MiniGame/MiniGameClasses.h"

#include "MiniGame/BaseMiniGame.h"

void RegisterMiniGameClasses(CMiniGameClasses& /*games*/) {}
