// CBaseBack: how much hidden-object work the scene still holds, by the task
// counters of the kinds (HiddenKinds.h). An entry is open while its task's
// State is 1 in the live episode state, in play while its record's state is 1.
#include "Levels/BaseBack.h"
#include "Levels/HiddenKinds.h"
#include "Save/UserInfo.h"

namespace {

// The range test comes first so that Objects is not indexed with an entry's index that belongs to
// no record; such an entry simply counts as not in play.
bool InPlay(CBaseBack& back, int index) {
    return index >= 0 && index < static_cast<int>(back.Objects.size()) &&
           back.Objects[static_cast<size_t>(index)].State == 1;
}

bool SimpleOpen(const SUserInfo& player, const std::wstring& kind, const std::wstring& name) {
    return player.EpisodState.GetSimpleTaskState(kind, name) == kTaskStateOpen;
}

// The open complex task of the entry, or false.
bool OpenComplexTask(const SUserInfo& player, const std::wstring& kind, const std::wstring& name, SComplexTask& task) {
    // The order matters: task.State is read only after the lookup has succeeded. Callers go on to
    // read task.Pieces, so they must leave the entry alone when this answers false.
    return player.EpisodState.FindComplexTask(kind, name, task) && task.State == kTaskStateOpen;
}

// Simple entries of the kinds the flag picks, open and in play, that pass `also`.
template <class Pick, class Also>
int CountSimple(CBaseBack& back, Pick pick, Also also) {
    int count = 0;
    for (const auto& [kind, list] : back.SimpleInfo) {
        const SSimpleKindRule* rule = FindSimpleKindRule(kind);
        if (!rule || !pick(*rule)) continue;
        // The tests run from the task's state to the record's state to `also`, so a caller's
        // CanClickObject question is asked only for entries that are open and in play.
        for (const SSimpleObjectInfo& entry : list)
            if (SimpleOpen(back.Player(), kind, entry.Name) && InPlay(back, entry.ind) && also(kind, entry)) ++count;
    }
    return count;
}

}  // namespace

// A complex task counts 1 while any of its pieces that this scene lists is
// still to be collected, whatever the order the pieces are collected in.
int CBaseBack::CountFindTasks() {
    int count = CountSimple(*this, [](const SSimpleKindRule& r) { return r.countsFind; },
                            [](const std::wstring&, const SSimpleObjectInfo&) { return true; });
    for (const auto& [kind, list] : ComplexInfo) {
        const SComplexKindRule* rule = FindComplexKindRule(kind);
        if (!rule || !rule->countsFind) continue;
        for (const SComplexObjectInfo& entry : list) {
            SComplexTask task;
            if (!OpenComplexTask(Player(), kind, entry.Name, task)) continue;
            // Pieces are matched by number between the player's task and the scene's entry. With
            // task pieces 1 (inactive) and 2 (active), a scene listing 1 and 2 adds one; a scene
            // listing only 1 adds nothing, since what is left lies elsewhere. The records' states
            // play no part here, unlike for the simple entries.
            bool left = false;
            for (const SComplexTaskPiece& taskPiece : task.Pieces)
                for (const SComplexPieceInfo& piece : entry.Pieces)
                    left = left || (taskPiece.Active && taskPiece.Id == piece.num);
            if (left) ++count;
        }
    }
    return count;
}

// Complex entries count by piece here, not by task as in CountFindTasks. A nonzero `all` drops the
// scene's tests for those pieces, but has no effect on the simple entries.
int CBaseBack::CountAvailableFindTasks(int all) {
    int count = CountSimple(*this, [](const SSimpleKindRule& r) { return r.countsAvailableFind; },
                            [this](const std::wstring& kind, const SSimpleObjectInfo& entry) {
                                // Only the "find" kind must also be clickable now; entries of the
                                // other picked kinds pass as they are.
                                return kind != L"find" ||
                                       CanClickObject(entry.ind, L"simple", kind, entry.Name, nullptr, -1) != 0;
                            });
    for (const auto& [kind, list] : ComplexInfo) {
        const SComplexKindRule* rule = FindComplexKindRule(kind);
        if (!rule || !rule->countsAvailableFind) continue;
        const bool hog = kind == L"hog";
        for (const SComplexObjectInfo& entry : list) {
            SComplexTask task;
            if (!OpenComplexTask(Player(), kind, entry.Name, task)) continue;
            for (const SComplexTaskPiece& taskPiece : task.Pieces) {
                // This stands before the test of `all`, so a "hog" piece already inactive is left
                // out in both modes. For a "hog" task of three listed pieces with one inactive,
                // `all` gives 2. Other kinds count their pieces whatever Active says.
                if (hog && !taskPiece.Active) continue;
                for (const SComplexPieceInfo& piece : entry.Pieces) {
                    if (piece.num != taskPiece.Id) continue;
                    if (all) {
                        ++count;
                        continue;
                    }
                    const std::wstring mesh = PieceMeshName(rule->pieceMeshPrefix, entry.Name, piece.num);
                    if (!IsObjectOpen(mesh)) continue;
                    if (hog) {
                        // An open "hog" mesh counts only if its record also has Update set; a mesh
                        // that resolves to no record is passed over.
                        const int index = GetTriangleIndex(mesh);
                        if (index < 0 || index >= static_cast<int>(Objects.size()) ||
                            !Objects[static_cast<size_t>(index)].Update)
                            continue;
                    }
                    ++count;
                }
            }
        }
    }
    return count;
}

// Complex push tasks add one for each matching piece, with no look at Active or at the scene's
// records: an open task with three listed pieces adds 3.
int CBaseBack::CountPushTasks() {
    int count = CountSimple(*this, [](const SSimpleKindRule& r) { return r.countsPush; },
                            [](const std::wstring&, const SSimpleObjectInfo&) { return true; });
    for (const auto& [kind, list] : ComplexInfo) {
        const SComplexKindRule* rule = FindComplexKindRule(kind);
        if (!rule || !rule->countsPush) continue;
        for (const SComplexObjectInfo& entry : list) {
            SComplexTask task;
            if (!OpenComplexTask(Player(), kind, entry.Name, task)) continue;
            for (const SComplexTaskPiece& taskPiece : task.Pieces)
                for (const SComplexPieceInfo& piece : entry.Pieces)
                    if (piece.num == taskPiece.Id) ++count;
        }
    }
    return count;
}

int CBaseBack::CountMouseTasks(int test) {
    return CountSimple(*this, [](const SSimpleKindRule& r) { return r.countsMouse; },
                       [this, test](const std::wstring& kind, const SSimpleObjectInfo& entry) {
                           // With `test` zero the click question is skipped and every open entry
                           // in play counts.
                           return !test || CanClickObject(entry.ind, L"simple", kind, entry.Name, nullptr, -1) != 0;
                       });
}
