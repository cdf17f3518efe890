#include "MiniGame/BaseMiniGame.h"
#include "MiniGame/MiniGameClasses.h"
#include "QRNCore/Utf.h"

std::vector<CBaseMiniGame*> g_miniGames;

CBaseMiniGame* FindMiniGameByName(const std::wstring& name) {
    for (CBaseMiniGame* game : g_miniGames)
        if (game && qrncore::EqualsNoCase(game->GetName(), name)) return game;
    return nullptr;
}

CMiniGameClasses& MiniGameClasses() {
    static CMiniGameClasses games = [] {
        CMiniGameClasses list(L"puzzle", L"CBaseMiniGame");
        RegisterMiniGameClasses(list);
        return list;
    }();
    return games;
}

std::unique_ptr<CBaseMiniGame> CreateMiniGame(const std::wstring& name, qrngame::CGameCore* core) {
    return MiniGameClasses().CreateOrPlain(name, core);
}
