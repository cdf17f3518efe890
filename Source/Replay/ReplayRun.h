// Runs the game with a play script: AMBERHARBOR_REPLAY names the script,
// AMBERHARBOR_SHOTS the folder its shots go to (the save folder's "Shots"
// when unset). The script is read whole before the game starts; a script that
// cannot be read or has a bad line is refused with its file, line and
// reason on standard error (exit code 2).
#pragma once

#include <cstdint>
#include <string>

#include "Shell/RunGame.h"

// The process entry: a replayed run when AMBERHARBOR_REPLAY is set, else an
// ordinary one.
int RunFromEnvironment();

// The random seed of a replayed run when AMBERHARBOR_SEED is unset.
constexpr uint32_t kReplaySeed = 20261;

// Plays `scriptPath` into RunGame(options); the exit code as
// CReplayPlayer::ExitCode says, 2 for a refused script. Hooks in `options`
// still run, after the player's turn.
int RunReplay(const std::wstring& scriptPath, const std::wstring& shotsFolder, SRunOptions options);
