// Run state: what a scene script keeps at file level for the whole of one
// player's story rather than for one visit (a puzzle's row half played, a
// board won), the scenes themselves living as long as the program. A script
// with such state registers how to forget it, with a CRunStateForget beside
// that state; the story controller forgets them all when another player's
// story starts (CLogic::StartGame), so that no player meets a puzzle as
// another player left it.
#pragma once

class CRunStateForget {
public:
    using TForget = void (*)();
    // Registers `forget`, which puts the script's run state back as a fresh
    // run of the program has it.
    explicit CRunStateForget(TForget forget);
};

// Every registered run state forgotten.
void ForgetRunStates();
