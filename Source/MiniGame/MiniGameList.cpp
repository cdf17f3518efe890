/*
 * Keeps one list of puzzle frame classes, built on first use, and creates frames from it by name.
 */
#include "MiniGame/BaseMiniGame.h"
#include "MiniGame/MiniGameList.h"

CMiniGameClasses& MiniGameClasses() {
    static CMiniGameClasses games(L"puzzle", L"CBaseMiniGame");
    return games;
}

std::unique_ptr<CBaseMiniGame> CreateMiniGame(const std::wstring& name, qrngame::CGameCore* core) {
    return MiniGameClasses().CreateOrPlain(name, core);
}
