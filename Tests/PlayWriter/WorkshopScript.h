// Writes Demo/Play/workshop.play: from the main menu (after story_1.play and
// story_2.play, which leaves the bonus chapter in the Workshop's hall) on
// into the hall, then every puzzle of Solvers/WorkshopPuzzles.h: its room
// reached by the doors, its door or cabinet clicked where its hit mesh lies,
// its solver's input as the harness recorded it on the demo scene, then the
// light switch and the chapter's end. Every position comes from a demo
// scene loaded in the harness; a solver that does not finish its puzzle
// there fails the writing.
#pragma once

#include <string>

namespace playwriter {

// The script's text; false with `error` saying what failed.
bool WriteWorkshopScript(std::string& script, std::string& error);

}  // namespace playwriter
