// A state value no game state has: a test sets the request to it before an
// action to see whether the action requested a state at all.
#pragma once

#include "Common/GameFlowView.h"

inline constexpr EGameState kNoGameState = static_cast<EGameState>(-1);
