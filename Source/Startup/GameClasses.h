// The lists of the classes the data names, filled at the program's start-up
// (Main.cpp) from the libraries above the story: the scene scripts' list
// (Scripts/ScriptClasses.h) into the scene and region factories' lists, the
// puzzles' list (MiniGame/MiniGameClasses.h) into the mini-game factory's.
// The story only reads them, so no library calls one above it: this file is
// a library of its own above the scripts (AmberHarborStartup). Filling them
// again changes nothing.
#pragma once

void RegisterGameClasses();
