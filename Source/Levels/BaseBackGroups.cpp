// CBaseBack: the hidden-object groups follow the live episode state: the
// whole-scene reset and re-application at start, the task opened or deleted
// during play, and the highlights each kind brings into play.
#include "Levels/BackPlacement.h"
#include "Levels/BaseBack.h"
#include "Levels/HiddenKinds.h"
#include "Logic/BaseEpisod.h"
#include "QRNCore/Utf.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"

namespace {

// Only a state equal to kTaskStateOpen counts as open. `complex` picks which of the episode's two
// task lookups is asked.
bool IsTaskOpen(const SUserInfo& player, const std::wstring& kind, const std::wstring& name, bool complex) {
    const SEpisodState& state = player.EpisodState;
    return (complex ? state.GetComplexTaskState(kind, name) : state.GetSimpleTaskState(kind, name)) ==
           kTaskStateOpen;
}

// A hit mesh whose region is not built yet gets it now.
void BuildRegion(SBackObject& record) {
    // The emptiness test means that repeated resets build a region once. GetRegion() is used
    // without a null test, so a hit mesh must always hold a region object, even an empty one.
    if (record.HitMesh && record.HitMesh->GetRegion()->IsEmpty()) record.HitMesh->CreateRegion();
}

// Null is accepted, so callers can hand over the result of RecordAt(ind_sel) unchecked. Only the
// live record changes; nothing is saved.
void HideGlowObject(SBackObject* glow) {
    if (!glow) return;
    glow->Visible = 0;
    glow->RenderPass = kPassNormal;
    glow->CustomRender = 0;
}

// Out of play but not done: state, visible and open 0, saved alike.
void PutOutOfPlay(CBaseBack& back, SBackObject& record, int index) {
    // The Close methods write State 3 instead, which is how a done record is told from one merely
    // taken out of play. Mark is left as it was.
    record.State = 0;
    record.Visible = 0;
    record.Open = 0;
    back.SetSavedVisibleAt(index, 0);
    back.SetSavedOpenAt(index, 0);
    back.SetSavedStateAt(index, 0);
}

}  // namespace

// ---- Reset and re-application ------------------------------------------------------------------

void CBaseBack::ResetAllGroups() {
    // Resetting leaves State and all saved values alone. The Apply methods depend on that: they
    // look for State 1 to find records whose task is no longer open.
    for (const auto& group : SimpleInfo) ResetSimpleGroup(group.first);
    for (const auto& group : ComplexInfo) ResetComplexGroup(group.first);
}

void CBaseBack::ClearSimpleEntryFlags(const std::wstring& /*kind*/, const SSimpleObjectInfo& entry) {
    HideGlowObject(RecordAt(entry.ind_sel));
}

void CBaseBack::ClearComplexPieceFlags(const std::wstring& /*kind*/, const SComplexPieceInfo& piece) {
    HideGlowObject(RecordAt(piece.ind_sel));
}

// A kind without a rule still has its records and glows hidden; only the building of regions
// depends on the rule. The lookup uses find, so an unknown kind does not create an empty group.
void CBaseBack::ResetSimpleGroup(const std::wstring& kind) {
    const auto it = SimpleInfo.find(kind);
    if (it == SimpleInfo.end()) return;
    const SSimpleKindRule* rule = FindSimpleKindRule(kind);
    for (const SSimpleObjectInfo& entry : it->second) {
        if (SBackObject* record = RecordAt(entry.ind)) {
            record->Visible = 0;
            record->Open = 0;
            if (rule && rule->resetsRegion) BuildRegion(*record);
        }
        ClearSimpleEntryFlags(kind, entry);
    }
}

void CBaseBack::ResetComplexGroup(const std::wstring& kind) {
    const auto it = ComplexInfo.find(kind);
    if (it == ComplexInfo.end()) return;
    const SComplexKindRule* rule = FindComplexKindRule(kind);
    for (SComplexObjectInfo& entry : it->second) {
        // Nothing stays active after a reset; ApplyComplexGroupTasks or OpenComplexObject fills
        // the list again from the episode's task.
        entry.ActivePieces.clear();
        for (const SComplexPieceInfo& piece : entry.Pieces) {
            if (SBackObject* record = RecordAt(piece.ind)) {
                if (rule && rule->resetsRegion) BuildRegion(*record);
                record->Visible = 0;
                record->Open = 0;
            }
            ClearComplexPieceFlags(kind, piece);
        }
    }
}

// With show 0, simple groups get neither alpha nor highlight, while the active pieces of complex
// groups are still passed to HighlightPushObject.
void CBaseBack::ApplyTaskStates(int show) {
    for (const auto& group : SimpleInfo) ApplySimpleGroupTasks(group.first, show);
    for (const auto& group : ComplexInfo) ApplyComplexGroupTasks(group.first, show);
}

void CBaseBack::ApplySimpleGroupTasks(const std::wstring& kind, int show) {
    const auto it = SimpleInfo.find(kind);
    if (it == SimpleInfo.end()) return;
    // Highlighting may run script code that changes the tables: then the
    // entries are walked in a copy.
    const std::vector<SSimpleObjectInfo> copy = show ? it->second : std::vector<SSimpleObjectInfo>();
    // With show 0 HighlightByKind returns at once, so no script can run from it and the table is
    // walked directly, without the cost of a copy.
    const std::vector<SSimpleObjectInfo>& entries = show ? copy : it->second;
    for (const SSimpleObjectInfo& entry : entries) {
        SBackObject* record = RecordAt(entry.ind);
        if (IsTaskOpen(Player(), kind, entry.Name, false)) {
            if (show && record && record->Object) record->Object->SetAlpha(1.0f);
            HighlightByKind(kind, entry, show);
        } else if (record && record->State == 1) {
            // State 1 without an open task is a leftover of earlier play. A record at State 3 does
            // not get here, so an object that was closed stays done.
            PutOutOfPlay(*this, *record, entry.ind);
        }
    }
}

void CBaseBack::ApplyComplexGroupTasks(const std::wstring& kind, int show) {
    const auto it = ComplexInfo.find(kind);
    if (it == ComplexInfo.end()) return;
    const bool hog = kind == L"hog";
    for (size_t e = 0; e < it->second.size(); ++e) {
        SComplexObjectInfo& entry = it->second[e];
        entry.ActivePieces.clear();
        SComplexTask task;
        const bool open = Player().EpisodState.FindComplexTask(kind, entry.Name, task) &&
                          task.State == kTaskStateOpen;
        if (!open) {
            for (const SComplexPieceInfo& piece : entry.Pieces)
                if (SBackObject* record = RecordAt(piece.ind); record && record->State == 1)
                    PutOutOfPlay(*this, *record, piece.ind);
            continue;
        }
        // Highlighting may change the tables here too, so the pieces are walked in a copy. From
        // here on the entry is reached as it->second[e], because the reference `entry` would
        // dangle if the vector grew.
        const std::vector<SComplexPieceInfo> pieces = entry.Pieces;
        for (const SComplexPieceInfo& piece : pieces) {
            bool listed = false;
            for (const SComplexTaskPiece& taskPiece : task.Pieces) listed = listed || taskPiece.Id == piece.num;
            // A hog keeps the pieces its task does not list; other kinds skip them. With pieces 1,
            // 2, 3 and a task listing 1 and 3, a push activates 1 and 3, a hog all three.
            if (!listed && !hog) continue;
            it->second[e].ActivePieces.push_back(piece);
            // Unlisted hog pieces are made opaque even with show 0; listed ones only when show is
            // set. In the example above, show 0 touches the alpha of piece 2 alone.
            if (SBackObject* record = RecordAt(piece.ind); record && record->Object && (show || !listed))
                record->Object->SetAlpha(1.0f);
            HighlightPushObject(kind, piece);
        }
        if (hog && show && !it->second[e].ActivePieces.empty() && Panel())
            Panel()->SetHogList(it->second[e].Name);
    }
}

// A negative particleStyle ends the work before the glow is considered, so here a glow needs a
// particle style as well. OpenSimpleObject tests the two separately.
void CBaseBack::HighlightByKind(const std::wstring& kind, const SSimpleObjectInfo& entry, int show) {
    if (!show) return;
    const SSimpleKindRule* rule = FindSimpleKindRule(kind);
    if (!rule || rule->particleStyle < 0) return;
    // Glowing objects get their glow back with their particle, as when
    // their task opened. The scene's start would give them the sparkle
    // only; without the glow a push object the player saw glowing comes
    // back dark after leaving and re-entering, so it is kept on purpose.
    if (rule->openGlow) AddHighlight(entry.ind, entry.ind_sel);
    AddSelectionParticle(entry.ind, rule->particleStyle);
}

// The rule's openGlow decides, not the name of the kind, so callers may pass any kind. Pieces use
// particle style 1, whereas simple objects take the style from their rule.
void CBaseBack::HighlightPushObject(const std::wstring& kind, const SComplexPieceInfo& piece) {
    const SComplexKindRule* rule = FindComplexKindRule(kind);
    if (!rule || !rule->openGlow) return;
    AddHighlight(piece.ind, piece.ind_sel);
    AddSelectionParticle(piece.ind, 1);
}

// ---- Tasks opened and deleted during play ---------------------------------------------------------

namespace {

// Keeps the transition unless it is the camera's.
bool KeepTransition(const std::wstring& transition) {
    // An empty transition starts no alpha action. "camera", in any letter case, is kept out
    // because the Open methods hand it to AddRevealObject instead.
    return !transition.empty() && !qrncore::EqualsNoCase(transition, L"camera");
}

bool IsCamera(const std::wstring& transition) { return qrncore::EqualsNoCase(transition, L"camera"); }

// In play, shown or hidden, with the object and hit mesh put back in place
// under the scene's view; the mark is set and saved only when asked.
void EnterPlay(CBaseBack& back, SBackObject& record, int index, int visible, int mark, bool setMark,
               bool saveMark) {
    record.Visible = visible;
    record.Open = 1;
    record.State = 1;
    // Setting and saving the mark are separate choices: simple objects do both or neither, while
    // complex pieces always set the live mark but save it only when shown and nonzero.
    if (setMark) record.Mark = mark;
    // A form's child is laid out in screen space and belongs to the form, so the scene's view must
    // not place it. The hit mesh is placed in either case.
    if (record.Object && !record.FormOwned) backplacement::ReloadPlacement(record.Object, back.ViewMatrix, true);
    backplacement::ReloadPlacement(record.HitMesh, back.ViewMatrix, true);
    back.SetSavedVisibleAt(index, visible);
    back.SetSavedOpenAt(index, 1);
    back.SetSavedStateAt(index, 1);
    if (saveMark) back.SetSavedMarkAt(index, mark);
}

}  // namespace

void CBaseBack::OpenSimpleObject(const std::wstring& kind, const std::wstring& name,
                                 const std::wstring& transition, int mark) {
    // This request comes before the lookup, so it is made even when the name turns out to be
    // unknown.
    if (Episod) Episod->RequestAfterFirstUpdate();
    SSimpleObjectInfo* found = nullptr;
    if (!FindSimpleObject(kind, name, found)) return;
    // The entry is copied because `found` is a pointer to table data, and the highlighting below
    // may run script code that changes the tables.
    const SSimpleObjectInfo entry = *found;
    const SSimpleKindRule* rule = FindSimpleKindRule(kind);
    SBackObject* record = RecordAt(entry.ind);
    if (!rule || !rule->opens || !record) return;
    EnterPlay(*this, *record, entry.ind, rule->openVisible, mark, rule->openSetsMark, rule->openSetsMark);
    if (rule->openGlow) AddHighlight(entry.ind, entry.ind_sel);
    if (rule->particleStyle >= 0) AddSelectionParticle(entry.ind, rule->particleStyle);
    if (KeepTransition(transition)) StartAlphaAction(entry.ind, transition);
    if (IsCamera(transition)) AddRevealObject(L"simple", kind, name);
}

void CBaseBack::OpenComplexObject(const std::wstring& kind, const std::wstring& name,
                                  const std::wstring& transition, int mark) {
    if (Episod) Episod->RequestAfterFirstUpdate();
    SComplexObjectInfo* entry = nullptr;
    if (!FindComplexObject(kind, name, entry)) return;
    // Pieces left in play by an earlier opening are withdrawn first, or one the task no longer
    // lists would stay in play. If 1 and 2 were active and the task now lists 2 and 3, both 1 and
    // 2 are cleared, then 2 and 3 enter. Pieces at State 3 are skipped and keep their saved
    // values.
    for (const SComplexPieceInfo& piece : entry->ActivePieces) {
        SBackObject* record = RecordAt(piece.ind);
        if (!record || record->State != 1) continue;
        ClearSavedVisibleAt(piece.ind);
        ClearSavedOpenAt(piece.ind);
        ClearSavedStateAt(piece.ind);
        ClearSavedMarkAt(piece.ind);
        record->Visible = 0;
        record->Open = 0;
        record->Mark = 0;
        record->State = 0;
    }
    entry->ActivePieces.clear();
    SComplexTask task;
    // The outer loop runs over the task, so the active pieces take its order: a task listing 3, 1
    // gives 3, 1. An Id that matches no piece adds nothing. Unlike in ApplyComplexGroupTasks, a
    // hog gets no unlisted pieces here.
    if (Player().EpisodState.FindComplexTask(kind, name, task))
        for (const SComplexTaskPiece& taskPiece : task.Pieces)
            for (const SComplexPieceInfo& piece : entry->Pieces)
                if (piece.num == taskPiece.Id) entry->ActivePieces.push_back(piece);

    const SComplexKindRule* rule = FindComplexKindRule(kind);
    // A negative openVisible means the kind's pieces do not enter play on opening. ActivePieces is
    // already filled by then, so the list is current even after this return.
    if (!rule || rule->openVisible < 0) return;
    const std::vector<SComplexPieceInfo> active = entry->ActivePieces;
    for (const SComplexPieceInfo& piece : active) {
        SBackObject* record = RecordAt(piece.ind);
        if (!record) continue;
        // Shown pieces keep a mark in their save only when there is one.
        EnterPlay(*this, *record, piece.ind, rule->openVisible, mark, true, rule->openVisible == 1 && mark != 0);
        // For pieces, glow and alpha transition exclude each other; a simple object can get both.
        if (rule->openGlow) {
            AddHighlight(piece.ind, piece.ind_sel);
            AddSelectionParticle(piece.ind, 1);
        } else if (KeepTransition(transition)) {
            StartAlphaAction(piece.ind, transition);
        }
    }
    // The reveal is registered once for the whole entry, not once per piece.
    if (IsCamera(transition)) AddRevealObject(L"complex", kind, name);
}

void CBaseBack::CloseSimpleObject(const std::wstring& kind, const std::wstring& name) {
    if (Episod) Episod->RequestAfterFirstUpdate();
    SSimpleObjectInfo* found = nullptr;
    if (!FindSimpleObject(kind, name, found)) return;
    const SSimpleObjectInfo entry = *found;
    SBackObject* record = RecordAt(entry.ind);
    if (!record) return;
    // Every kind but the clicks (click, lupa) counts, a kind of the data's
    // own too.
    const SSimpleKindRule* rule = FindSimpleKindRule(kind);
    // This must run before State becomes 3: the test for State 1 keeps a second close of the same
    // object from lowering the count again. A scene without a ParentBack has no count to lower.
    if ((!rule || rule->closeCountsEnd) && record->State == 1 && ParentBack)
        Player().EpisodState.DecRegionEnd(ParentBack->GetName(), GetName());
    record->Visible = 0;
    record->Open = 0;
    record->State = 3;
    SetSavedVisibleAt(entry.ind, 0);
    SetSavedOpenAt(entry.ind, 0);
    SetSavedStateAt(entry.ind, 3);
    RemoveSelectionParticle(entry.ind, 0);
    DropHighlight(entry.ind);
}

void CBaseBack::CloseComplexObject(const std::wstring& kind, const std::wstring& name) {
    if (Episod) Episod->RequestAfterFirstUpdate();
    SComplexObjectInfo* entry = nullptr;
    if (!FindComplexObject(kind, name, entry)) return;
    const std::vector<SComplexPieceInfo> active = entry->ActivePieces;
    for (const SComplexPieceInfo& piece : active) {
        SBackObject* record = RecordAt(piece.ind);
        if (!record) continue;
        // Each piece still in play counts separately, and no rule is asked. Closing three active
        // pieces, one of them already at State 3, lowers the count twice.
        if (ParentBack && record->State == 1)
            Player().EpisodState.DecRegionEnd(ParentBack->GetName(), GetName());
        record->Visible = 0;
        record->Open = 0;
        record->State = 3;
        if (kind == L"push") {
            DropHighlight(piece.ind);
            RemoveSelectionParticle(piece.ind, 0);
        }
        SetSavedVisibleAt(piece.ind, 0);
        SetSavedOpenAt(piece.ind, 0);
        SetSavedStateAt(piece.ind, 3);
    }
    // The entry is looked up afresh rather than through the pointer taken before the loop; if it
    // is no longer in the table, there is nothing to clear.
    if (FindComplexObject(kind, name, entry)) entry->ActivePieces.clear();
}
