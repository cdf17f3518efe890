/*
 * Hands the scene, region and mini-game class lists to the registrars that fill them.
 */
#include "Startup/GameClasses.h"

#include "Logic/Factories.h"
#include "MiniGame/MiniGameClasses.h"
#include "MiniGame/MiniGameList.h"
#include "Scripts/ScriptClasses.h"

void RegisterGameClasses() {
    RegisterScriptClasses(LevelClasses(), RegionClasses());
    RegisterMiniGameClasses(MiniGameClasses());
}
