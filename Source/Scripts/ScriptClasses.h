// The scene scripts: which script class each scene or close-up region file
// gets. RegisterScriptClasses is the one list, a line a file; the shell's
// start-up hands it the lists the scene and region factories read
// (Levels/SceneClasses.h). A file whose class is still to be written is
// listed as pending: it gets the plain class, and the factory says so once.
#pragma once

#include "Levels/SceneClasses.h"

void RegisterScriptClasses(CLevelClasses& levels, CRegionClasses& regions);
