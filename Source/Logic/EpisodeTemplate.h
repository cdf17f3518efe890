// One episode as read from its episode files: its name and the episode
// state they describe (End, actions, per-back progress; no tasks, no current
// back). The story logic keeps one per episode and copies it into the
// current player's live state when the episode starts.
#pragma once

#include <string>

#include "Save/EpisodState.h"

struct SEpisodeTemplate {
    std::wstring Name;
    std::wstring File;  // the root episode file, as logic.xml names it
    SEpisodState State;

    bool operator==(const SEpisodeTemplate&) const = default;
};
