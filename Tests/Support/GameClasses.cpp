// Every test program, the play-script writer and the fuzz targets fill the
// class lists the way the game's start-up does, before any test runs: a
// scene file with a script gets its script, a puzzle entry its frame, in
// tests as in play.
#include "Startup/GameClasses.h"

namespace {

const bool g_classesRegistered = (RegisterGameClasses(), true);

}  // namespace
