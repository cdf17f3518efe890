// The hint search: the candidate lists of every stage (CHintSearch) and the
// level's orders of them (CBaseLevel::ShowHint, CBaseLevel::HasHintTarget).
// The region's orders are in Regions/BaseRegionHint.cpp.
#include "Levels/HintSearch.h"

#include "Common/GameRandom.h"
#include "Common/PlayWindowsView.h"
#include "Common/StoryView.h"
#include "Levels/BaseLevel.h"
#include "Logic/ActionKeywords.h"
#include "Logic/BaseEpisod.h"
#include "Logic/LogicRecords.h"
#include "QRNCore/Log.h"
#include "QRNGame/TriangleObject3D.h"
#include "Levels/HintStateKey.h"
#include "Regions/BaseRegion.h"
#include "Levels/CounterReads.h"
#include "Save/LookupMemo.h"
#include "Save/UserInfo.h"

namespace {

const wchar_t* const kTipGroup = L"k_game_text";

// Uses find, not operator[], so asking for an absent kind adds no empty group to the scene. Null
// means no such group; a group without entries still gives a pointer.
const std::vector<SSimpleObjectInfo>* SimpleGroup(CBaseBack& back, const std::wstring& kind) {
    const auto it = back.SimpleInfo.find(kind);
    return it == back.SimpleInfo.end() ? nullptr : &it->second;
}

const std::vector<SComplexObjectInfo>* ComplexGroup(CBaseBack& back, const std::wstring& kind) {
    const auto it = back.ComplexInfo.find(kind);
    return it == back.ComplexInfo.end() ? nullptr : &it->second;
}

// The record of the "portal" entry of that name, -1 when none: the map names
// a way out by its portal's entry ("B1Back2"), whose object may be named
// otherwise ("TPO_B1Back2").
int PortalEntryRecord(CBaseBack& back, const std::wstring& name) {
    if (const std::vector<SSimpleObjectInfo>* portals = SimpleGroup(back, L"portal"))
        for (const SSimpleObjectInfo& entry : *portals)
            if (entry.Name == name) return entry.ind;
    return -1;
}

}  // namespace

// Built once, on the first call, and alive to the end of the program, so callers can pass its
// address through the whole search.
const SActionStep& MiniGameProbe() {
    static const SActionStep probe = [] {
        SActionStep step;
        step.Command = kCommandRun;
        step.Type = kTypeMiniGame;
        return step;
    }();
    return probe;
}

// ---- Terms ---------------------------------------------------------------------

bool CHintSearch::IsOpenSimple(const std::wstring& kind, const std::wstring& name, std::wstring* text) const {
    // A task without a record counts as not open. `text` is written only on success, so on false
    // the caller's string keeps its old value.
    const SSimpleTask* task = back_.Player().EpisodState.SimpleTaskRecord(kind, name);
    if (!task || task->State != kTaskStateOpen) return false;
    if (text) *text = task->Text;
    return true;
}

bool CHintSearch::IsClickable(int index, const wchar_t* category, const std::wstring& kind, const std::wstring& name,
                              const SActionStep* probe, int mask) const {
    return back_.CanClickObject(index, category, kind, name, probe, mask) != 0;
}

// The read is noted before the panel is asked, so an answer found with an empty cursor, or with no
// panel, still depends on the carried item.
std::wstring CHintSearch::CarriedItem() const {
    CReadNotes::NoteUnit(nullptr, EReadUnit::Carried);
    IPanelView* panel = back_.Panel();
    return panel ? panel->GetCursorItemName() : std::wstring();
}

// `count` must be above zero; the callers here leave on an empty list first.
size_t CHintSearch::Pick(size_t count) { return RandIndex(count); }

// Without a story no item can be looked up, so every candidate is dropped. The rest keep their
// order.
void CHintSearch::KeepKnownItems(THintCandidates& candidates, bool needTipKey) const {
    const IStoryView* story = back_.Context().story;
    std::erase_if(candidates, [&](const SHintCandidate& candidate) {
        const SPredmetInfo* item = story ? story->FindPushPredmet(candidate.Name) : nullptr;
        return !item || (needTipKey && item->KeyTextTips.empty());
    });
}

// ---- Candidate lists ------------------------------------------------------------

void CHintSearch::AddOpenSimple(const std::wstring& kind, THintCandidates& out, bool clickable, bool needText,
                                bool heldOnly, const SActionStep* probe, int mask) {
    const auto* group = SimpleGroup(back_, kind);
    if (!group) return;
    // Click tests run actions in test mode: the group is walked by index.
    for (size_t i = 0; i < group->size(); ++i) {
        // A copy, not a reference, so the name and the index stay good whatever the click test
        // does to the list.
        const SSimpleObjectInfo entry = (*group)[i];
        std::wstring text;
        // The click test comes last, so it runs only for entries that passed the other filters. An
        // entry turned down here leaves only its counter in an open read record, not its task.
        if (heldOnly && !back_.Player().HasCounter(entry.Name)) continue;
        if (!IsOpenSimple(kind, entry.Name, &text)) continue;
        if (needText && text.empty()) continue;
        if (clickable && !IsClickable(entry.ind, L"simple", kind, entry.Name, probe, mask)) continue;
        out.push_back({entry.ind, entry.Name, text});
    }
}

// The order of the result follows the task's pieces, not the scene's list. With task pieces 3, 1
// and active pieces numbered 1, 3, 3, all clickable, the candidates are 3, 3, 1; with `firstOnly`
// just the first 3 is kept.
void CHintSearch::AddClickablePieces(const std::wstring& kind, THintCandidates& out, bool firstOnly, bool heldOnly,
                                     const SActionStep* probe, int mask) {
    const auto* group = ComplexGroup(back_, kind);
    if (!group) return;
    for (size_t e = 0; e < group->size(); ++e) {
        const SComplexObjectInfo& info = (*group)[e];
        const std::wstring name = info.Name;
        if (heldOnly && !back_.Player().HasCounter(name)) continue;
        SComplexTask task;
        if (!back_.Player().EpisodState.FindComplexTask(kind, name, task) || task.State != kTaskStateOpen) continue;
        // Matching pieces: the task's pieces in order, each active piece of
        // the entry with that number in list order.
        const std::vector<SComplexPieceInfo> active = info.ActivePieces;
        // Reset for each entry, so `firstOnly` means one piece per entry, not one for the whole
        // group. Two breaks are needed: one leaves the active pieces, the other the task's pieces.
        bool found = false;
        for (const SComplexTaskPiece& piece : task.Pieces) {
            for (const SComplexPieceInfo& candidate : active) {
                if (candidate.num != piece.Id) continue;
                if (!IsClickable(candidate.ind, L"complex", kind, name, probe, mask)) continue;
                out.push_back({candidate.ind, name, std::wstring()});
                found = true;
                if (firstOnly) break;
            }
            if (found && firstOnly) break;
        }
    }
}

// The four groups share one list, so a single pick covers them all and no group goes before
// another.
THintCandidates CHintSearch::FindAndFree() {
    const CLookupMemo memo;
    THintCandidates out;
    AddClickablePieces(L"find", out, false, false, nullptr, -1);
    AddClickablePieces(L"hog", out, false, false, nullptr, -1);
    AddOpenSimple(L"find", out, true, false, false, nullptr, -1);
    AddOpenSimple(L"free", out, true, false, false, nullptr, -1);
    return out;
}

THintCandidates CHintSearch::OpenHog() {
    const CLookupMemo memo;
    THintCandidates out;
    AddOpenSimple(L"hog", out, false, false, false, nullptr, -1);
    return out;
}

THintCandidates CHintSearch::Takeable(bool carriedCounts) {
    const CLookupMemo memo;
    THintCandidates out;
    const auto* group = SimpleGroup(back_, L"sfind");
    if (!group) return out;
    // With `carriedCounts` false the cursor is not read at all, so the carried item does not
    // become something the answer depends on.
    const std::wstring carried = carriedCounts ? CarriedItem() : std::wstring();
    for (size_t i = 0; i < group->size(); ++i) {
        const SSimpleObjectInfo entry = (*group)[i];
        if (!IsOpenSimple(L"sfind", entry.Name)) continue;
        // The sfind rule wants an empty hand for a click, so an item already in hand is accepted
        // by its name, without the click test.
        const bool inHand = carriedCounts && !carried.empty() && carried == entry.Name;
        if (inHand || IsClickable(entry.ind, L"simple", L"sfind", entry.Name)) out.push_back({entry.ind, entry.Name, {}});
    }
    return out;
}

THintCandidates CHintSearch::Placeable() {
    const CLookupMemo memo;
    THintCandidates out;
    AddOpenSimple(L"spush", out, true, false, false, nullptr, -1);
    return out;
}

THintCandidates CHintSearch::Regions(const std::wstring& filterKind) {
    const CLookupMemo memo;
    THintCandidates out;
    const auto* group = SimpleGroup(back_, L"region");
    if (!group) return out;
    for (size_t i = 0; i < group->size(); ++i) {
        const SSimpleObjectInfo entry = (*group)[i];
        std::wstring text;
        if (!IsOpenSimple(L"region", entry.Name, &text)) continue;
        // Filled by the scene's test and then dropped: only its yes or no counts here, and each
        // entry starts with an empty list.
        std::vector<int> accepted;
        if (back_.AddHintCandidate(L"region", entry.Name, accepted, entry.ind, filterKind))
            out.push_back({entry.ind, entry.Name, text});
    }
    return out;
}

THintCandidates CHintSearch::RegionsWithText() {
    const CLookupMemo memo;
    THintCandidates out;
    AddOpenSimple(L"region", out, false, true, false, nullptr, -1);
    return out;
}

THintCandidates CHintSearch::MouseWithText() {
    const CLookupMemo memo;
    THintCandidates out;
    AddOpenSimple(L"mouse", out, false, true, false, nullptr, -1);
    return out;
}

THintCandidates CHintSearch::MouseClickable() {
    const CLookupMemo memo;
    THintCandidates out;
    AddOpenSimple(L"mouse", out, true, false, false, nullptr, -1);
    return out;
}

// The probe and its mask go unchanged to the click test of both groups. Entries whose name the
// player holds no counter for are skipped before that test.
THintCandidates CHintSearch::ItemsToUse(const SActionStep* probe, int mask) {
    const CLookupMemo memo;
    THintCandidates out;
    AddOpenSimple(L"push", out, true, false, true, probe, mask);
    AddClickablePieces(L"push", out, true, true, probe, mask);
    return out;
}

// ---- Pointing ------------------------------------------------------------------------

void CHintSearch::Show(int index, int slot) {
    // Slot 1 leaves HintTargetIndex as it was, so a hint shown only there does not become the
    // scene's target.
    if (slot == 0) back_.HintTargetIndex = index;
    back_.ShowHintAtObject(index, nullptr, slot);
}

void CHintSearch::ShowWithTip(const SHintCandidate& candidate) {
    Show(candidate.Index, 0);
    if (!candidate.Text.empty()) back_.ShowTipText(candidate.Text, kTipGroup);
}

// Matches items to places by equal names and picks among the pairs, not among the items. If `key`
// can be taken and two places are named `key`, that makes two pairs; an item with no open place
// makes none.
int CHintSearch::ShowPair() {
    const THintCandidates takes = Takeable(true);
    const THintCandidates places = Placeable();
    const std::wstring carried = CarriedItem();
    std::vector<std::pair<int, int>> pairs;
    for (const SHintCandidate& take : takes) {
        for (const SHintCandidate& place : places) {
            if (place.Name != take.Name) continue;
            // The item is already in hand: only where it goes.
            if (back_.Panel() && carried == take.Name) {
                // Returns at once, so the first place found for the carried item wins over pairs
                // already collected, and no pick is made.
                Show(place.Index, 0);
                return 1;
            }
            pairs.emplace_back(take.Index, place.Index);
        }
    }
    if (pairs.empty()) return 0;
    const auto& [take, place] = pairs[Pick(pairs.size())];
    // The item goes in slot 0 and so becomes the hint target; its place is only the second mark.
    Show(take, 0);
    Show(place, 1);
    return 1;
}

// Works in two ways: an item in hand needs only the object shown, while one still in the strip
// needs both marked. Without `carriedWins` the second way is used even for the carried item.
int CHintSearch::ShowItemToUse(THintCandidates candidates, bool carriedWins) {
    if (candidates.empty()) return 0;
    size_t k = Pick(candidates.size());
    const std::wstring carried = CarriedItem();
    // The carried item replaces the random pick. The loop does not stop at a match, so the last
    // one wins: for rope, key, key with `key` in hand, k ends as 2.
    if (carriedWins && !carried.empty())
        for (size_t i = 0; i < candidates.size(); ++i)
            if (candidates[i].Name == carried) k = i;
    const SHintCandidate& chosen = candidates[k];
    if (carriedWins && !carried.empty() && carried == chosen.Name) {
        Show(chosen.Index, 0);
        return 1;
    }
    Show(chosen.Index, 1);
    if (back_.Panel()) back_.Panel()->ShowHintOnItem(chosen.Name);
    return 1;
}

// ---- The level's search -----------------------------------------------------------------

namespace {

// The first list with a candidate gets a pick. Only the stages that point
// at a region or at a task with a text show its tip (`withTip`); the others
// show the object alone, even when its task has a text.
int ShowFirstOf(CHintSearch& search, const THintCandidates& candidates, bool withTip) {
    // Zero tells the caller to go on to its next stage.
    if (candidates.empty()) return 0;
    const SHintCandidate& chosen = candidates[CHintSearch::Pick(candidates.size())];
    QRN_LOG_INFO(L"Hint: %s in %s.", chosen.Name.c_str(), search.Back().GetName().c_str());
    if (withTip)
        search.ShowWithTip(chosen);
    else
        search.Show(chosen.Index, 0);
    return 1;
}

// The default tip covers both cases: no open `tips` task, and one whose text is empty.
void ShowRegionTip(CBaseLevel& level) {
    std::wstring text;
    if (level.Player().EpisodState.GetLastOpenSimpleTaskText(L"tips", text) && !text.empty())
        level.ShowTipText(text, kTipGroup);
    else
        level.ShowTipText(L"t_d_tips", kTipGroup);
}

}  // namespace

// Tries an open region first, then the scene's stages, then the way out. The scene's own stages
// answer 1, a hint toward another location -1, and 0 means that no object was pointed at; a
// region's answer is passed on as it is.
int CBaseLevel::ShowHint(int /*flag*/) {
    HintTargetIndex = -1;
    if (!ModeQueue.empty()) {
        if (ModeQueue.front() == kBackModePause) return 0;
        if (IsRegionOpen() && ActiveRegion) {
            CBaseRegion* region = ActiveRegion;
            const int answer = region->ShowRegionHint(0);
            // Only -1 lets the press go on to the scene; any other answer of the region is final.
            if (answer != -1) return answer;
            // Steps still waiting in the region keep it open, and the press ends without a hint.
            if (!region->HasNoDelayedSteps()) return 0;
            if (!region->CloseRegion(0.0f)) {
                ShowRegionTip(*this);
                return 0;
            }
            // The region's close action runs once, when it has shrunk.
            region->StopAmbientSounds();
            region->StopMusic();
            FadeOutDarkScreen(0.0f);
            ReplaceFrontMode(kBackModeRegionClosing);
            // Tested after the front mode was replaced: if more modes are queued behind the
            // closing one, the press ends here. Otherwise the scene is searched in this same
            // press.
            if (ModeQueue.size() > 1) return 0;
        }
    }

    CHintSearch search(*this);
    // The order of these calls is the priority of the hints. Each list is built only when the
    // stages before it showed nothing.
    if (ShowFirstOf(search, search.FindAndFree(), false)) return 1;
    if (ShowFirstOf(search, search.OpenHog(), false)) return 1;
    if (search.ShowPair()) return 1;
    if (ShowFirstOf(search, search.Regions(L"find"), true)) return 1;
    if (ShowFirstOf(search, search.Regions(L"hog"), true)) return 1;
    {
        // Any item the story knows will do here, even one without a tip key, and the carried one
        // is preferred.
        THintCandidates items = search.ItemsToUse(nullptr, -1);
        search.KeepKnownItems(items, false);
        if (search.ShowItemToUse(items, true)) return 1;
    }
    {
        // The same lists again, now for presses that run a mini-game. Here the item must have a
        // tip key, and being carried gives it no preference.
        THintCandidates items = search.ItemsToUse(&MiniGameProbe(), kMiniGameProbeMask);
        search.KeepKnownItems(items, true);
        if (search.ShowItemToUse(items, false)) return 1;
    }
    if (ShowFirstOf(search, search.Regions(L"push"), true)) return 1;
    if (ShowFirstOf(search, search.Regions(L"spush"), true)) return 1;
    if (ShowFirstOf(search, search.RegionsWithText(), true)) return 1;
    if (ShowFirstOf(search, search.MouseWithText(), true)) return 1;
    if (ShowFirstOf(search, search.MouseClickable(), false)) return 1;
    if (ShowFirstOf(search, search.Regions(L"mouse"), true)) return 1;

    // Nothing here: toward the nearest location with work.
    IPlayWindows* windows = Context().windows;
    if (!windows) return 0;
    const SRouteResult route = windows->FindRoute(Episod);
    // The map is used only when it is unlocked and the route has at least one step; otherwise the
    // hint points at the exit in this scene.
    if (Player().MapUnlocked != 0 && route.RouteSteps >= 1) {
        OpenMapWithHint();
        return -1;
    }
    const std::wstring& exit = route.Portal;
    if (exit.empty()) return 0;
    QRN_LOG_INFO(L"Hint: out of %s by %s.", GetName().c_str(), exit.c_str());
    // The exit's name is tried as an object, then as a mesh, then as a portal entry. `B1Back2`,
    // whose object is named `TPO_B1Back2`, is found by the last if no mesh bears the name.
    int index = GetObjectIndex(exit);
    if (index < 0) {
        if (const int byMesh = GetTriangleIndex(exit); byMesh >= 0) {
            const SBackObject* record = RecordAt(byMesh);
            // A mesh found by name settles the search: if its record has no hit mesh, the portal
            // entries are not tried.
            if (!record || !record->HitMesh) return 0;
            search.Show(byMesh, 0);
            return -1;
        }
        index = PortalEntryRecord(*this, exit);
    }
    const SBackObject* record = RecordAt(index);
    if (!record) return 0;
    qrngame::CBaseObject* drawable = record->Object;
    // With nothing to draw, the hit mesh alone can carry the hint.
    if (!drawable) {
        if (!record->HitMesh) return 0;
        search.Show(index, 0);
        return -1;
    }
    // The exit's model (a portal's arrow, not drawn in play) is put at the
    // hit mesh the player clicks: the hint draws it there, lit, and its
    // sparks follow it, so the way out shows where it is taken.
    drawable->LoadTransformForMesh();
    // Null for a drawable of another class, which then stays where it is and is still shown.
    auto* placed = dynamic_cast<qrngame::CBaseGeometryObject*>(drawable);
    if (record->HitMesh && placed) placed->SetPosition3D(record->HitMesh->GetPosition3D());
    // Show passes no drawable, so the hint is placed directly here and the target index is set by
    // hand on the next line.
    ShowHintAtObject(index, drawable, 0);
    HintTargetIndex = index;
    return -1;
}

// Asks whether any stage would have a candidate, without picking or pointing. Each test stops at
// the first list that is not empty, so a read record around it holds only the reads that decided
// the answer.
bool CBaseLevel::HasHintTarget() {
    // Must come before the memo opens: it changes the records, and answers memoized earlier could
    // describe the old ones.
    RefreshObjectStates(0);
    HintTargetIndex = -1;
    // From here on only tests and queries run.
    const CLookupMemo memo;
    CHintSearch search(*this);
    // Takeable is called with false, so an item already on the cursor does not count as one to
    // take.
    if (!search.FindAndFree().empty() || !search.OpenHog().empty() || !search.Takeable(false).empty()) return true;
    if (!search.Regions(L"find").empty()) return true;
    THintCandidates items = search.ItemsToUse(nullptr, -1);
    search.KeepKnownItems(items, true);
    if (!items.empty() || !search.Regions(L"spush").empty()) return true;
    items = search.ItemsToUse(&MiniGameProbe(), kMiniGameProbeMask);
    search.KeepKnownItems(items, true);
    if (!items.empty()) return true;
    return !search.Regions(L"push").empty() || !search.RegionsWithText().empty() ||
           !search.MouseWithText().empty() || !search.MouseClickable().empty() || !search.Regions(L"mouse").empty();
}

// Keeps the last answer with what it was read from, and searches again only if the log is another
// one, a unit read has changed, or a counter read would now be seen differently.
bool CBaseLevel::HasHintTargetAt(CHintStateLog& state) {
    // The serial is compared first, so the stored generation is only ever put to the log it came
    // from.
    if (hintAnswer_.known && hintAnswer_.log == state.Serial() &&
        !state.ChangedSince(hintAnswer_.generation, hintAnswer_.reads.units) &&
        hintAnswer_.reads.StillHold(Player())) {
        // The answer holds for the state of now: the next press looks for
        // changes only from here on.
        hintAnswer_.generation = state.Generation();
        // HasHintTarget clears the target as well, so a reused answer leaves the scene as a new
        // search would.
        HintTargetIndex = -1;
        return hintAnswer_.hasTarget;
    }
    // Cleared before the record empties the old reads, so a search that does not finish cannot
    // leave an old answer paired with partial reads.
    hintAnswer_.known = false;
    {
        // The block closes the record before the answer is marked known: only the closing sorts
        // the names and units and removes repeats.
        const CCounterReadLog log(hintAnswer_.reads, Player());
        // Every search reads its own scene and the episode's place.
        CReadNotes::NoteScene(this);
        CReadNotes::NoteUnit(nullptr, EReadUnit::Episode);
        hintAnswer_.hasTarget = HasHintTarget();
    }
    // The search refreshed the level's records from the saves: a change
    // there is one the levels that read this scene have not seen.
    if (!state.SceneAsTaken(*this)) state.SceneChanged(*this);
    hintAnswer_.log = state.Serial();
    // Read after SceneChanged, so the change this search itself reported is not taken for a newer
    // one on the next call.
    hintAnswer_.generation = state.Generation();
    hintAnswer_.known = true;
    return hintAnswer_.hasTarget;
}
