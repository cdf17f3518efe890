// Writes the route scripts of Demo/Play/Routes: for each line of
// kWorkshopRoutes (Scripts/Solvers/WorkshopRoutes.h) the routes a player
// takes off its solver's straight path, each a play script that starts
// from the saved Workshop profile (after story_1.play and story_2.play):
//
//   <stem>.leave.play    in, out by the way back at once and in again,
//                        part of the solution, out and in again (at more
//                        points for a puzzle whose progress comes back),
//                        the rest;
//   <stem>.quit.play     in, the same part, quit;
//   <stem>.resume.play   started again from what the quit saved, the rest;
//   <stem>.wrong.play    in, the wrong move its rules answer, the solution.
//
// The solution's moves are its solver's, recorded in the script harness on
// the demo scene (PuzzleSolutions.h); a puzzle whose progress comes back is
// played on in the harness from the state a new visit brings back. Each
// route takes a shot, with the cursor resting in a corner, where the
// routes' test looks at the puzzle: "<stem>_start" when play starts,
// "<stem>_left_<n>" before each leave (and the quit), "<stem>_back_<n>"
// when it is entered again, "<stem>_wrong" once the wrong move has
// settled, "<stem>_solved" after the last move.
#pragma once

#include <map>
#include <string>

namespace playwriter {

// File name -> the script's text; false with `error` saying what failed.
bool WriteRouteScripts(std::map<std::string, std::string>& files, std::string& error);

}  // namespace playwriter
