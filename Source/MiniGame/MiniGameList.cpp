#include "MiniGame/BaseMiniGame.h"

#include "QRNCore/Utf.h"

std::vector<CBaseMiniGame*> g_miniGames;

CBaseMiniGame* FindMiniGameByName(const std::wstring& name) {
    for (CBaseMiniGame* game : g_miniGames)
        if (game && qrncore::EqualsNoCase(game->GetName(), name)) return game;
    return nullptr;
}
