// The game's context the tests' scenes play in when a test hands them no
// other: the current player, and the views a test lends for a while.
#pragma once

#include "Common/GameContext.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"

namespace testsupport {

// The context the harness's scenes (and the scenes a test hands it) play
// in: the current player, and the views a test lends (kept by address, so a
// view set after the scene is made is seen; a test takes back what it lent).
inline SGameContext& HarnessContext() {
    static SGameContext context = [] {
        SGameContext made;
        made.player = &g_currentUser;
        return made;
    }();
    return context;
}

}  // namespace testsupport
