// The factories from names in the story data to objects: a scene or a
// close-up region by its file name, a clip by its name, and the episode.
//
// The scene and region factories make the class that their lists
// (LevelClasses, RegionClasses) give the file, looked up whole and without
// regard to case, with the game core passed on. The shell's start-up fills
// the lists from the scene scripts' list (Startup/GameClasses.h); until then every
// file gets the plain class. A file a list holds as pending gets the plain
// level or region and the factory says so once per name (information); a
// file the list does not hold gets the plain class silently.
//
// The final clip is chosen by its exact name "FinalLoop": "finalloop" is a
// plain clip.
#pragma once

#include <memory>
#include <new>
#include <string>

#include "Levels/SceneClasses.h"

class CBaseEpisod;
class CBaseLevel;
class CBaseRegion;
class CBaseRolik;
namespace qrngame {
class CGameCore;
}

// The lists the scene and region factories read.
CLevelClasses& LevelClasses();
CRegionClasses& RegionClasses();

// New objects; null only when memory runs out.
std::unique_ptr<CBaseLevel> CreateLevelByFile(const std::wstring& file, qrngame::CGameCore* core);
std::unique_ptr<CBaseRegion> CreateRegionByFile(const std::wstring& file, qrngame::CGameCore* core);
// Owned by the caller.
CBaseRolik* CreateRolik(const std::wstring& name, const std::wstring& file, qrngame::CGameCore* core);
// The one episode object of the story controller (BaseEpisod.cpp).
CBaseEpisod* CreateEpisod();
