// The scene scripts: which script class each scene or close-up region file
// gets. RegisterScriptClasses is the one list, a line a file; the scene and
// region factories (Logic/Factories.h) fill their lists from it before their
// first use. A file whose class is still to be written is listed as pending:
// it gets the plain class, and the factory says so once.
#pragma once

#include "Common/ClassRegistry.h"

class CBaseLevel;
class CBaseRegion;
namespace qrngame {
class CGameCore;
}

using CLevelClasses = CClassRegistry<CBaseLevel, qrngame::CGameCore*>;
using CRegionClasses = CClassRegistry<CBaseRegion, qrngame::CGameCore*>;

void RegisterScriptClasses(CLevelClasses& levels, CRegionClasses& regions);
