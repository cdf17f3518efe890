// The puzzles, a line an entry name of "Data\MiniGame\MiniGames.xml":
//   games.Add<CMyPuzzle>(L"EntryName");
// No puzzle class is built yet: every entry gets the plain frame. Adding one
// is its class, its include and its line here (README, "Adding a script, a
// puzzle or an effect").
#include "MiniGame/MiniGameClasses.h"

#include "MiniGame/BaseMiniGame.h"

void RegisterMiniGameClasses(CMiniGameClasses& /*games*/) {}
