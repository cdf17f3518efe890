// CBaseEpisod: operations on the episode's backs, its tasks, counters and
// items. The live episode state is the only store: a task operation writes
// the record first and then tells every back, which brings its objects into
// or out of play (a back not loaded applies the state when it starts).
#include <algorithm>
#include <cstdio>

#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "Save/UserInfo.h"

namespace {

// TransitionFor hands this out by reference, so it has to outlive that call; a local string there
// would leave callers with a dangling reference.
const std::wstring kNoTransition;

}  // namespace

// The answer comes from the saved state by back name, not from the back objects themselves. Null
// entries in Backs are skipped, and an empty list counts as complete.
bool CBaseEpisod::AllBacksComplete() {
    const SEpisodState& state = Player().EpisodState;
    for (CBaseBack* back : Backs)
        if (back && !state.IsBackEndDone(back->GetName())) return false;
    return true;
}

// Two things must hold: the episode's own End counter has run down to zero or below, and the backs
// are all done. With End at 1 the backs are not even looked at.
bool CBaseEpisod::IsEpisodeComplete() { return Player().EpisodState.End < 1 && AllBacksComplete(); }

bool CBaseEpisod::IsObjectOpenAny(const std::wstring& name) {
    // With no current back there is nothing to ask, and the object is reported as open rather than
    // closed.
    if (!Back) return true;
    // A level looks in its close-up regions too.
    if (auto* level = dynamic_cast<CBaseLevel*>(Back)) return level->IsObjectOpenAny(name);
    return Back->IsObjectOpen(name);
}

// ---- Steps forwarded to a named back -------------------------------------------

void CBaseEpisod::MarkVisitedInBack(const std::wstring& back, const std::wstring& region) {
    // FindBackOrWarn may give null for the name. The step is then dropped and the caller is not
    // told, since these forwarding methods return nothing. The other InBack methods below follow
    // the same pattern.
    if (CBaseBack* scene = FindBackOrWarn(back)) scene->MarkVisitedByName(region);
}

void CBaseEpisod::DecEndInBack(const std::wstring& back, const std::wstring& region) {
    if (CBaseBack* scene = FindBackOrWarn(back)) scene->DecEndByName(region);
}

void CBaseEpisod::ApplyUpdateInBack(const std::wstring& back, const std::wstring& region,
                                    const std::wstring& object, int value) {
    if (CBaseBack* scene = FindBackOrWarn(back)) scene->ApplyUpdateIn(region, object, value);
}

void CBaseEpisod::ApplyRender2DInBack(const std::wstring& back, const std::wstring& region,
                                      const std::wstring& object, int value) {
    if (CBaseBack* scene = FindBackOrWarn(back)) scene->ApplyRender2DIn(region, object, value);
}

void CBaseEpisod::ApplyTopRenderInBack(const std::wstring& back, const std::wstring& region,
                                       const std::wstring& object, int value) {
    if (CBaseBack* scene = FindBackOrWarn(back)) scene->ApplyTopRenderIn(region, object, value);
}

// The transition goes to the named back as it is. Unlike the task methods, this path does not pass
// it through TransitionFor, so "camera" is kept even when the named back is not the current one.
void CBaseEpisod::ApplyVisibleInBack(const std::wstring& back, const std::wstring& region,
                                     const std::wstring& object, int visible, const std::wstring& transition,
                                     int reload) {
    if (CBaseBack* scene = FindBackOrWarn(back)) scene->ApplyVisibleIn(region, object, visible, transition, reload);
}

void CBaseEpisod::ApplyOpenInBack(const std::wstring& back, const std::wstring& region, const std::wstring& hitMesh,
                                  int value) {
    if (CBaseBack* scene = FindBackOrWarn(back)) scene->ApplyOpenIn(region, hitMesh, value);
}

void CBaseEpisod::ApplyVisibleMaskInBack(const std::wstring& back, const std::wstring& region,
                                         const std::wstring& pattern, int value, const std::wstring& transition,
                                         int reload, int first, int last) {
    if (CBaseBack* scene = FindBackOrWarn(back))
        scene->ApplyVisibleMaskIn(region, pattern, value, transition, reload, first, last);
}

void CBaseEpisod::ApplyVisibleMaskTriInBack(const std::wstring& back, const std::wstring& region,
                                            const std::wstring& pattern, int value, int first, int last) {
    if (CBaseBack* scene = FindBackOrWarn(back)) scene->ApplyVisibleMaskTriIn(region, pattern, value, first, last);
}

// ---- Tasks ----------------------------------------------------------------------

const std::wstring& CBaseEpisod::TransitionFor(const CBaseBack* back, const std::wstring& transition) {
    // In back mode only the current back may play a "camera" transition. With back A current and
    // "Camera" passed in, A gets "Camera" and B gets kNoTransition; outside back mode both get
    // "Camera". The result refers either to the caller's string or to the constant, so the
    // caller's string must stay alive while it is used.
    if (back != Back && IsBackMode() && qrncore::EqualsNoCase(transition, L"camera")) return kNoTransition;
    return transition;
}

void CBaseEpisod::ShowSimpleTask(const std::wstring& kind, const std::wstring& name, int visible,
                                 const std::wstring& transition, int reload) {
    // The loop runs over a copy of the list, so a back whose reaction changes Backs cannot
    // invalidate the iteration. Only the pointers are copied: the backs themselves must live until
    // the loop ends. The other task loops here do the same.
    for (CBaseBack* back : std::vector<CBaseBack*>(Backs))
        if (back) back->ShowSimpleWithCamera(kind, name, visible, TransitionFor(back, transition), reload);
}

void CBaseEpisod::ShowComplexTask(const std::wstring& kind, const std::wstring& name, int visible,
                                  const std::wstring& transition, int reload) {
    for (CBaseBack* back : std::vector<CBaseBack*>(Backs))
        if (back) back->ShowComplexWithCamera(kind, name, visible, TransitionFor(back, transition), reload);
}

// Only the record's text changes. The backs are not told, here or in the two text setters below.
void CBaseEpisod::SetSimpleTaskTextTips(const std::wstring& kind, const std::wstring& name,
                                        const std::wstring& text) {
    Player().EpisodState.SetSimpleTaskText(kind, name, text);
}

void CBaseEpisod::SetComplexTaskTextTips(const std::wstring& kind, const std::wstring& name,
                                         const std::wstring& text) {
    Player().EpisodState.SetComplexTaskText(kind, name, text);
}

void CBaseEpisod::SetComplexPieceTextTips(const std::wstring& kind, const std::wstring& name, int piece,
                                          const std::wstring& text) {
    Player().EpisodState.SetComplexPieceText(kind, name, piece, text);
}

void CBaseEpisod::OpenSimpleTask(const std::wstring& kind, const std::wstring& name, const std::wstring& tip,
                                 const std::wstring& transition, int mark) {
    SEpisodState& state = Player().EpisodState;
    // Dropping any earlier record first lets a task that was closed with state 3 start again at
    // state 1 with the new tip.
    state.RemoveSimpleTask(kind, name);
    SSimpleTask task;
    task.Name = name;
    task.State = 1;
    task.Text = tip;
    state.PutSimpleTask(kind, task);
    for (CBaseBack* back : std::vector<CBaseBack*>(Backs))
        if (back) back->OpenSimpleObject(kind, name, TransitionFor(back, transition), mark);
}

// The kind decides where the pieces come from: "find" takes their number from the logic tables,
// "push" and "hog" collect them from the backs, and other kinds have none. The backs are told only
// after the record has been stored.
void CBaseEpisod::OpenComplexTask(const std::wstring& kind, const std::wstring& name, const std::wstring& tip,
                                  const std::wstring& transition, int mark) {
    CLogic* logic = Logic();
    if (!logic) return;
    SEpisodState& state = Player().EpisodState;
    // The old record goes before the kind is examined. If one of the error returns below is taken,
    // the task is left with no record and the backs are not told to open it.
    state.RemoveComplexTask(kind, name);
    SComplexTask task;
    task.Name = name;
    task.State = 1;
    task.Active = 1;
    task.Text = tip;
    // Piece ids start at 1, not 0: a count of 3 gives ids 1, 2 and 3. A count of zero adds
    // nothing.
    auto addPieces = [&task](int32_t count) {
        for (int32_t id = 1; id <= count; ++id) task.Pieces.push_back({id, 1, 0, {}});
    };
    bool store = true;
    if (kind == L"find") {
        const auto item = logic->FindPredmets.find(name);
        if (item == logic->FindPredmets.end()) {
            QRN_LOG_ERROR(L"No find complex predmet %s", name.c_str());
            return;
        }
        // A Count other than zero wins over the length of the piece list. With 3 listed pieces,
        // Count 5 gives 5 pieces, while Count 0 falls back to 3.
        addPieces(item->second.Count != 0 ? item->second.Count : static_cast<int32_t>(item->second.Pieces.size()));
    } else if (kind == L"push" || kind == L"hog") {
        // All the backs add to the same task, not just the current one, so its pieces may be
        // spread over several backs.
        for (CBaseBack* back : std::vector<CBaseBack*>(Backs))
            if (back) back->CollectComplexPieces(kind, task);
        if (task.Pieces.empty()) {
            QRN_LOG_ERROR(L"AddComplexObject. No find kuski sadanie %s %s", kind.c_str(), name.c_str());
            return;
        }
    } else {
        // For other kinds no record is written, yet the backs are still asked to open the object.
        store = false;
    }
    if (store) state.PutComplexTask(kind, task);
    for (CBaseBack* back : std::vector<CBaseBack*>(Backs))
        if (back) back->OpenComplexObject(kind, name, TransitionFor(back, transition), mark);
}

void CBaseEpisod::DeleteSimpleTask(const std::wstring& kind, const std::wstring& name) {
    RequestAfterFirstUpdate();
    // The record is kept with state 3 instead of being removed, because IsSimpleTaskDeleted tests
    // for exactly that state.
    Player().EpisodState.SetSimpleTaskState(kind, name, 3);
    for (CBaseBack* back : std::vector<CBaseBack*>(Backs))
        if (back) back->CloseSimpleObject(kind, name);
}

void CBaseEpisod::DeleteComplexTask(const std::wstring& kind, const std::wstring& name) {
    RequestAfterFirstUpdate();
    SEpisodState& state = Player().EpisodState;
    // Replacing the whole record, not just its state, also discards the pieces still left and the
    // tip text. What remains is the name with state 3.
    state.RemoveComplexTask(kind, name);
    SComplexTask deleted;
    deleted.Name = name;
    deleted.State = 3;
    state.PutComplexTask(kind, deleted);
    for (CBaseBack* back : std::vector<CBaseBack*>(Backs))
        if (back) back->CloseComplexObject(kind, name);
}

// Same state change as DeleteSimpleTask, but the backs are not told to close the object. The
// result is that of the state change, and the object argument is not used.
bool CBaseEpisod::DeleteSimpleTaskQuiet(const std::wstring& kind, const std::wstring& name, qrngame::CBaseObject*) {
    RequestAfterFirstUpdate();
    return Player().EpisodState.SetSimpleTaskState(kind, name, 3);
}

bool CBaseEpisod::CollectComplexPiece(const std::wstring& kind, const std::wstring& name, int piece,
                                      qrngame::CBaseObject* object) {
    RequestAfterFirstUpdate();
    const bool hog = kind == L"hog";
    // A hog piece must first be accepted by the panel. Without a panel, or if it refuses, the
    // method returns false before the task record is touched. Other kinds skip this test.
    if (hog && (!Panel() || !Panel()->MarkHogObjectFound(name, piece, object))) return false;
    SEpisodState& state = Player().EpisodState;
    // The piece has to leave the record before the collected test, or the last piece would still
    // be there when the test runs and the task would not move to state 3.
    state.RemoveComplexPiece(kind, name, piece);
    if (state.IsComplexTaskCollected(kind, name)) state.SetComplexTaskState(kind, name, 3);
    // No second null test is needed: a hog gets this far only if the check above found a panel.
    if (hog) Panel()->SetHogList(name);
    return true;
}

bool CBaseEpisod::OnFoundObject(const std::wstring&, const std::wstring&, int) { return false; }

// ---- Items ----------------------------------------------------------------------

bool CBaseEpisod::AddPredmet(const std::wstring& item, const std::wstring& source) {
    // The counter is reset before anything else, so this happens even when the item cannot be
    // added and the method returns false.
    ResetPredmetCounter(item);
    if (qrncore::EqualsNoCase(source, L"predmet_menu")) {
        // The item menu belongs to the current back, so this source works only in back mode with a
        // back present.
        if (!IsBackMode() || !Back) return false;
        Back->QueueItemMenu(item);
        return true;
    }
    if (!Panel()) return false;
    // A named source (the item pop-up's "p_menu") decides how the item
    // comes into the strip.
    return source.empty() ? Panel()->AddItem(item) : Panel()->AddItem(item, source);
}

void CBaseEpisod::ResetPredmetCounter(const std::wstring& item) {
    const CLogic* logic = Logic();
    if (!logic) return;
    const auto found = logic->PushPredmets.find(item);
    // Only items listed in PushPredmets have their counter set; others are left alone. An item
    // listed with Count 5 whose counter is down to 2 goes back to 5.
    if (found != logic->PushPredmets.end()) Player().SetCounter(item, found->second.Count);
}

void CBaseEpisod::OnInventoryItem(const std::wstring& item) {
    if (!IsBackMode()) return;
    if (Back) Back->OnInventoryItem(item);
    // The action name is built from the item: "key" runs "gpanel_clear_p_key". It runs after the
    // back has handled the item, and also when there is no current back.
    RunAction(L"gpanel_clear_p_" + item, ERunType::Plain, nullptr, -1);
}

bool CBaseEpisod::FindPanelPair(const std::wstring& item, std::wstring& other) {
    return Player().EpisodState.Actions.FindPairedNameAnywhere(L"gpanel_mc", item, other);
}

bool CBaseEpisod::HasPanelActionPrefixed(const std::wstring& item) {
    // An empty item is answered with false before any search for the prefix.
    return !item.empty() && Player().EpisodState.Actions.HasPrefixedActionAnywhere(L"gpanel_mc", item);
}

bool CBaseEpisod::IsReplacedPredmet(const std::wstring& item) {
    const CLogic* logic = Logic();
    if (!logic) return false;
    // The item is looked for among the children, not the keys. With an entry A holding B and C,
    // the answer is true for B and C, but false for A unless another entry lists it. The
    // comparison is exact, case included.
    for (const auto& [replace, children] : logic->ReplacePredmets)
        if (std::find(children.begin(), children.end(), item) != children.end()) return true;
    return false;
}
