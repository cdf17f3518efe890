/*
 * Resets a profile's progress and looks up, sets and removes its inventory counters. Counters sit
 * in a plain vector searched by exact name, so their order is kept, and SetCounter avoids
 * duplicates by updating before it appends.
 */
#include "Save/UserInfo.h"

#include <algorithm>

#include "Save/LookupMemo.h"
#include "Save/ReadNotes.h"

void SUserInfo::Clear() {
    StepName.clear();
    EpisodeName.clear();
    EpisodState.Clear();
    BackSaves.clear();
    Counters.clear();
    ExtraValues.clear();
    AfterHogPredmet.clear();
    DiaryPages.clear();
    DiaryPage = 0;
    MapLocations.clear();
    MapCurrentLocation.clear();
    Collectibles.clear();
    CurrentRolik.clear();
    CollectibleCount = 0;
    ReservedInt = 0;
    MapUnlocked = 0;
    HintTimer = 0.0f;
    HogHintTimer = 0.0f;
    SkipTimer = 0.0f;
    CurrentGame = 0;
    MusicTrack = -1;
    MusicLevel = 1.0f;
    MusicRestartTimer = -1.0f;
}

bool SUserInfo::HasCounter(const std::wstring& name) const {
    CLookupMemo* memo = CLookupMemo::Open();
    // The memo, when one is open, replaces the linear scan. Only presence counts: a counter whose
    // Value is 0 is still held.
    const bool held = memo ? memo->FirstNamed(Counters, name) != nullptr
                           : std::any_of(Counters.begin(), Counters.end(),
                                         [&](const SUserCounter& counter) { return counter.Name == name; });
    // Misses are noted as well as hits, so this must stay on the path of both answers.
    CReadNotes::NoteRead(*this, name, held);
    return held;
}

bool SUserInfo::SetCounter(const std::wstring& name, int32_t value) {
    for (auto& counter : Counters) {
        if (counter.Name == name) {
            counter.Value = value;
            return true;
        }
    }
    Counters.push_back(SUserCounter{name, value});
    return true;
}

bool SUserInfo::RemoveCounter(const std::wstring& name) {
    const size_t before = Counters.size();
    std::erase_if(Counters, [&](const SUserCounter& counter) { return counter.Name == name; });
    return Counters.size() != before;
}
