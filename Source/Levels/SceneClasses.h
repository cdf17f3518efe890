// The lists that give each scene and close-up region file its class: the
// scene scripts' list fills them (Scripts/ScriptClasses.h) at the shell's
// start-up (Startup/GameClasses.h), and the scene and region factories read them
// (Logic/Factories.h). A file the lists do not hold gets the plain class.
#pragma once

#include "Common/ClassRegistry.h"

class CBaseLevel;
class CBaseRegion;
namespace qrngame {
class CGameCore;
}

using CLevelClasses = CClassRegistry<CBaseLevel, qrngame::CGameCore*>;
using CRegionClasses = CClassRegistry<CBaseRegion, qrngame::CGameCore*>;
