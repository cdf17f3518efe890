// One episode as read from its episode files: its name and the episode
// state they describe (End, actions, per-back progress; no tasks, no current
// back). The story logic keeps one per episode and copies it into the
// current player's live state when the episode starts.
#pragma once

#include <map>
#include <string>

#include "Save/EpisodState.h"

struct SEpisodeTemplate {
    std::wstring Name;
    std::wstring File;  // the root episode file, as logic.xml names it
    SEpisodState State;
    // The file that defined each action (the story check names it): keyed
    // by ActionFileKey, the path as the episode folder gives it.
    std::map<std::wstring, std::wstring> ActionFiles;

    bool operator==(const SEpisodeTemplate&) const = default;
};

// The key of an action in SEpisodeTemplate::ActionFiles: the back (empty for
// the episode's own actions), the region (empty for a back's own) and the name.
inline std::wstring ActionFileKey(const std::wstring& back, const std::wstring& region, const std::wstring& action) {
    return back + L'\n' + region + L'\n' + action;
}
