// CBaseBack: the pointer chain. Every frame the object under the cursor gets
// its hover actions and its kind's cursor; a press runs its click actions
// and the click its kind calls for (find, carry, use an item, collect a
// piece). The side-effect-free click test is in BaseBackClickTest.cpp.
//
// An action "answers" the run result: 0 stops the chain. Hover and click
// actions are the scene's, del-actions the episode's.
#include <initializer_list>
#include <string_view>

#include "Levels/BaseBack.h"
#include "Levels/HiddenKinds.h"
#include "Logic/BaseEpisod.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"

namespace {

// Bits of one result, joined with |: a simple object whose hover action answered 0 gives 1 | 2 =
// 3, owned and stopped.
constexpr int kOwned = 1;    // a hidden-object entry owned the object
constexpr int kStopped = 2;  // an action answered 0

// Looks at the second and third characters only, with case: BS_room matches, S_room does not. The
// length test keeps both indexes in range.
bool IsBackdrop(const std::wstring& hitMesh) {
    return hitMesh.size() >= 3 && hitMesh[1] == L'S' && hitMesh[2] == L'_';
}

int RunScene(CBaseBack& back, const std::wstring& name) {
    return back.RunBackAction(name, ERunType::Plain, nullptr, -1);
}

// Without an episode the answer is 1, so the chain goes on instead of stopping.
int RunEpisode(CBaseBack& back, const std::wstring& name) {
    return back.Episod ? back.Episod->RunAction(name, ERunType::Plain, nullptr, -1) : 1;
}

// A region's End counts down for each find it completes.
void CountRegionEnd(CBaseBack& back) {
    // The count is kept under the parent's name and the region's own, so a scene without a parent
    // has nothing to count down.
    if (back.ParentBack) back.Player().EpisodState.DecRegionEnd(back.ParentBack->GetName(), back.GetName());
}

// Out of play as done: the saved visible, open and state give way to state 3.
void TakeOutAsDone(CBaseBack& back, int index) {
    if (index < 0 || index >= static_cast<int>(back.Objects.size())) return;
    back.ClearSavedVisibleAt(index);
    back.ClearSavedOpenAt(index);
    // The saved state is cleared before 3 is written below; the other way round the clearing would
    // wipe the new value.
    back.ClearSavedStateAt(index);
    SBackObject& record = back.Objects[static_cast<size_t>(index)];
    record.Visible = 0;
    record.Open = 0;
    // OnObjectClicked goes past the mesh action only for state 1, so an object in state 3 can't be
    // collected a second time.
    record.State = 3;
    back.SetSavedStateAt(index, 3);
}

void PlayClick(CBaseBack& back) { back.PlaySound(L"I_Click", 1.0f, 0.0f, 1); }

// The categories of the hover and click chains, built once: the hover runs
// every frame.
const std::wstring kSimple = L"simple";
const std::wstring kComplex = L"complex";

// Whether `text` is the parts one after another, without regard to case;
// nothing is joined.
bool IsJoinedNoCase(std::wstring_view text, std::initializer_list<std::wstring_view> parts) {
    // Example: mc_find_key against mc_, find, _ and key moves at through 3, 7, 8 and 11, which is
    // the full length, so it matches.
    size_t at = 0;
    for (const std::wstring_view part : parts) {
        // at never passes the end of the text, because each part is checked to fit before it is
        // added; the unsigned subtraction therefore can't wrap.
        if (text.size() - at < part.size() || !qrncore::EqualsNoCase(text.substr(at, part.size()), part)) return false;
        at += part.size();
    }
    // Rejects text with a tail left over, such as mc_find_key2 against the same parts.
    return at == text.size();
}

// The active piece of (kind, name) at the index, copied; false when none.
bool ActivePieceAt(CBaseBack& back, const std::wstring& kind, const std::wstring& name, int index,
                   SComplexPieceInfo& piece) {
    SComplexObjectInfo* entry = nullptr;
    if (!back.FindComplexObject(kind, name, entry)) return false;
    for (const SComplexPieceInfo& active : entry->ActivePieces)
        if (active.ind == index) {
            // Copied out because the caller goes on to run actions and later erases this entry
            // from the list, while it still needs the piece number.
            piece = active;
            return true;
        }
    return false;
}

void LeaveActivePieces(CBaseBack& back, const std::wstring& kind, const std::wstring& name, int index) {
    SComplexObjectInfo* entry = nullptr;
    if (!back.FindComplexObject(kind, name, entry)) return;
    std::erase_if(entry->ActivePieces, [index](const SComplexPieceInfo& p) { return p.ind == index; });
}

}  // namespace

// Tries the object as simple, then complex, then plain, and ends the search at the first owner. A
// stopped result from an owner still carries kOwned, so a refused object is not offered to the
// next handler.
int CBaseBack::OnClickObject(int index, int pressed, qrngame::CMouseCursor* cursor) {
    if (IsCursorOverInterface(cursor)) return 0;
    int result = 0;
    if (index != -1) {
        result = OnClickSimpleObject(index, pressed);
        if (!(result & kOwned)) result |= OnClickComplexObject(index, pressed);
        if (!(result & kOwned)) result |= OnClickOtherObject(index, pressed);
        // The record is read here afresh, after the click actions. A backdrop counts as empty
        // space, so mc_empty runs for it as it does for index -1, even when the chain above was
        // stopped.
        if (pressed)
            if (const SBackObject* record = RecordAt(index); record && IsBackdrop(record->TriangleModel))
                RunScene(*this, L"mc_empty");
    } else if (pressed) {
        RunScene(*this, L"mc_empty");
    }
    // A press on an owned object ends the magnifier's zoom, whether or not the click was stopped.
    // Plain objects never set kOwned and leave the zoom alone.
    if ((result & kOwned) && pressed && !ModeQueue.empty() && ModeQueue.front() == kBackModeMagnifier &&
        ZoomState == 2) {
        ZoomState = -1;
        ZoomOut();
    }
    return result;
}

int CBaseBack::OnClickSimpleObject(int index, int pressed) {
    const std::wstring* group = nullptr;
    SSimpleObjectInfo* entry = nullptr;
    const SBackObject* record = RecordAt(index);
    // Returning 0, without kOwned, lets OnClickObject try the complex handler next.
    if (!record || !SimpleObjectAt(index, group, entry)) return 0;
    // Kept copies: the actions may change the entry they came from.
    const CHoverNames::SNames& names = hoverNames_.Of(index, record->TriangleModel, kSimple, *group, entry->Name);
    const std::wstring& kind = names.kind;
    const std::wstring& name = names.name;
    const int c = RunMmActions(index, kSimple, kind, name);
    int result = c | kOwned;
    // A stopped hover skips the highlight, the cursor and the click; the value returned is 2 | 1 =
    // 3.
    if (c == kStopped) return result;
    if (const SSimpleKindRule* rule = FindSimpleKindRule(kind); rule && rule->holdsGlow) HoldHighlight(index);
    OnMouseOverObject(kind, index);
    if (pressed) result |= OnObjectClicked(index, kSimple, kind, name);
    return result;
}

int CBaseBack::OnClickComplexObject(int index, int pressed) {
    std::wstring kind;
    SComplexObjectInfo* entry = nullptr;
    SComplexPieceInfo* piece = nullptr;
    if (!FindComplexPieceAt(index, kind, entry, piece)) return 0;
    // Name and kind are held by value, since the hover and click actions below may change the list
    // that entry points into.
    const std::wstring name = entry->Name;
    const int c = RunMmActions(index, kComplex, kind, name);
    int result = c | kOwned;
    if (c == kStopped) return result;
    if (const SComplexKindRule* rule = FindComplexKindRule(kind); rule && rule->holdsGlow) HoldHighlight(index);
    OnMouseOverPushObject(kind);
    if (pressed) result |= OnObjectClicked(index, kComplex, kind, name);
    return result;
}

// The result is 0 or kStopped: with no category, only the mm_ and mc_ actions of the mesh run.
int CBaseBack::OnClickOtherObject(int index, int pressed) {
    const int c = RunMmActions(index, std::wstring(), std::wstring(), std::wstring());
    if (c == kStopped || !pressed) return c;
    return c | OnObjectClicked(index, std::wstring(), std::wstring(), std::wstring());
}

// An empty category, kind or name stands for none.
int CBaseBack::RunMmActions(int index, const std::wstring& category, const std::wstring& kind,
                            const std::wstring& name) {
    // Goes from the most specific name to the most general: mesh, kind with name, kind, category.
    // The first 0 keeps the later ones from running. A missing record answers 0, which here means
    // not stopped.
    const SBackObject* record = RecordAt(index);
    if (!record) return 0;
    const CHoverNames::SNames& names = hoverNames_.Of(index, record->TriangleModel, category, kind, name);
    if (RunScene(*this, names.mesh) == 0) return kStopped;
    if (category.empty()) return 0;
    if (!kind.empty() && !name.empty()) {
        if (RunScene(*this, names.kindName) == 0) return kStopped;
        if (RunScene(*this, names.ofKind) == 0) return kStopped;
    }
    if (RunScene(*this, names.ofCategory) == 0) return kStopped;
    return 0;
}

int CBaseBack::OnObjectClicked(int index, const std::wstring& category, const std::wstring& kind,
                               const std::wstring& name) {
    if (!Episod || !RecordAt(index)) return 0;
    if (RunScene(*this, L"mc_" + RecordAt(index)->TriangleModel) == 0) return kStopped;
    // State is tested after the mesh action, not before. That action therefore runs for an object
    // in any state, and a state it sets itself decides whether the press goes on.
    const SBackObject* record = RecordAt(index);
    if (!record || record->State != 1) return 0;
    if (!category.empty()) {
        if (!kind.empty() && !name.empty()) {
            if (RunScene(*this, L"mc_" + kind + L"_" + name) == 0) return kStopped;
            if (RunScene(*this, L"mc_" + kind) == 0) return kStopped;
        }
        if (RunScene(*this, L"mc_" + category) == 0) return kStopped;
    }
    // Objects without a kind or name end here, after their mc_ actions; the calls below build task
    // and del-action names from both.
    if (kind.empty() || name.empty()) return 0;
    if (category == L"simple") return ClickSimpleByKind(index, kind, name);
    if (category == L"complex") return ClickComplexPiece(index, kind, name);
    return 0;
}

// Works in three steps: the hand must suit the kind's rule, the episode's del-action must agree,
// and only then do the task, the scene and the save change. A refusal in the first two leaves the
// object in play.
int CBaseBack::ClickSimpleByKind(int index, const std::wstring& kind, const std::wstring& name) {
    if (!Panel() || !RecordAt(index)) return 0;
    const SSimpleKindRule* rule = FindSimpleKindRule(kind);
    if (!rule) return 0;
    switch (rule->clickNeeds) {
    // Nothing and None differ: Nothing ends the click for this kind, None lets it through whatever
    // the hand holds.
    case EHandNeed::Nothing: return 0;
    case EHandNeed::None: break;
    case EHandNeed::Empty:
        if (!Panel()->IsHandEmpty()) return 0;
        break;
    case EHandNeed::NamedItem:
        // An empty hand gets the tip for the item by name; a wrong item only raises TipRequest,
        // which a later successful push resets to 0.
        if (Panel()->GetCursorItemName() != name) {
            if (Panel()->IsHandEmpty())
                ShowTipById(name);
            else
                TipRequest = 1;
            return 0;
        }
        break;
    }
    if (RunEpisode(*this, L"del_" + kind + L"_" + name) == 0) return kStopped;
    // The del-action may have changed the scene: the record is read afresh.
    SBackObject* record = RecordAt(index);
    if (!record) return 0;

    if (kind == L"find") {
        Episod->DeleteSimpleTaskQuiet(kind, name, record->Object);
        Episod->ResetPredmetCounter(name);
        TakeOutAsDone(*this, index);
        RemoveSelectionParticle(index, 0);
        CountRegionEnd(*this);
        PlayClick(*this);
    } else if (kind == L"sfind") {
        // Carried, not done: the task stays open and the save as it was, so
        // that the item can come back to its place.
        record->Visible = 0;
        record->Open = 0;
        PlayClick(*this);
        qrngame::CBaseObject* carried = record->Object;
        // An object with no Object of its own is carried as its hit mesh.
        if (!carried) carried = record->HitMesh;
        Panel()->TakeItemToCursor(name, carried);
        RemoveSelectionParticle(index, 0);
    } else if (kind == L"free") {
        Episod->DeleteSimpleTaskQuiet(kind, name, nullptr);
        CountRegionEnd(*this);
        TakeOutAsDone(*this, index);
        PlayClick(*this);
    } else if (kind == L"push" || kind == L"spush") {
        TipRequest = 0;
        if (kind == L"spush") {
            // The second half of a carried item's path: sfind put it in the hand and left its task
            // open, so placing it closes both. For key, del_spush_key has already run; a 0 from
            // del_sfind_key stops before either task is deleted and with the item still in the
            // hand.
            if (RunEpisode(*this, L"del_sfind_" + name) == 0) return kStopped;
            Episod->DeleteSimpleTaskQuiet(L"sfind", name, nullptr);
        }
        Episod->DeleteSimpleTaskQuiet(kind, name, nullptr);
        Panel()->DropCursorItem(2);
        // Unlike TakeOutAsDone, a placed object stays in view: visible 1, open 0, state 3, written
        // alike to the save and the record.
        SetSavedVisibleAt(index, 1);
        SetSavedOpenAt(index, 0);
        // Read again, because tasks were deleted and the hand emptied since the last lookup.
        if (SBackObject* placed = RecordAt(index)) {
            placed->Visible = 1;
            placed->Open = 0;
            placed->State = 3;
        }
        SetSavedStateAt(index, 3);
        DropHighlight(index);
        RemoveSelectionParticle(index, 0);
        CountRegionEnd(*this);
    } else if (kind == L"mouse" || kind == L"hog") {
        Episod->DeleteSimpleTaskQuiet(kind, name, nullptr);
        TakeOutAsDone(*this, index);
        RemoveSelectionParticle(index, 0);
        CountRegionEnd(*this);
    } else if (kind == L"click" || kind == L"morph" || kind == L"lupa") {
        // These kinds close the task and leave the scene, but do not touch the region's End count,
        // play no click and remove no particle.
        Episod->DeleteSimpleTaskQuiet(kind, name, nullptr);
        TakeOutAsDone(*this, index);
    }
    return 0;
}

// Settles whether the piece may be taken, then runs the del-actions, and only after that changes
// the task, the list and the record. Anything that can refuse belongs before CollectComplexPiece.
int CBaseBack::ClickComplexPiece(int index, const std::wstring& kind, const std::wstring& name) {
    if (!RecordAt(index)) return 0;
    const bool push = kind == L"push";
    if (kind != L"find" && kind != L"hog" && !push) return 0;
    if (!Panel()) return 0;
    SComplexPieceInfo piece;

    if (push) {
        if (Panel()->GetCursorItemName() != name) {
            if (!Panel()->IsHandEmpty()) {
                TipRequest = 1;
                return 0;
            }
            std::wstring text;
            // The piece's own text is preferred; with no active piece here, or an empty text, the
            // tip falls back to the object's name.
            if (ActivePieceAt(*this, kind, name, index, piece) &&
                Player().EpisodState.GetComplexPieceText(kind, name, piece.num, text) && !text.empty())
                ShowTip(text);
            else
                ShowTipById(name);
            return 0;
        }
        TipRequest = 0;
        // The right item over a spot with no active piece does nothing, and the item stays in the
        // hand.
        if (!ActivePieceAt(*this, kind, name, index, piece)) return 0;
    } else {
        if (!Panel()->IsHandEmpty()) return 0;
        if (!ActivePieceAt(*this, kind, name, index, piece)) {
            QRN_LOG_ERROR(L"No find comlex kusok pref = %s name = %s ind_obj = %i", kind.c_str(), name.c_str(),
                          index);
            return 0;
        }
        // The episode is asked first and may turn the find down; CanClickComplex puts the same
        // question.
        if (kind == L"find" && (!Episod || !Episod->OnFoundObject(kind, name, piece.num))) return 0;
        // A piece the list does not show would be taken from the scene and
        // from the task while the list keeps waiting for it: it stays.
        if (kind == L"hog" && !Panel()->CanMarkHogObjectFound(name, piece.num)) return 0;
    }

    // Settled before the del-actions run and before the piece leaves ActivePieces, as both could
    // change the answer.
    const bool last = IsLastPieceAt(kind, name, index);
    if (RunScene(*this, L"del_" + RecordAt(index)->TriangleModel) == 0) return kStopped;
    if (RunEpisode(*this, L"del_" + kind + L"_" + name + L"_kus") == 0) return kStopped;
    // For the last piece of a push named gear the order is del_ plus the mesh name,
    // del_push_gear_kus, then del_push_gear. Earlier pieces end at _kus.
    if (last && RunEpisode(*this, L"del_" + kind + L"_" + name) == 0) return kStopped;
    // One item serves all the pieces of a push, so it leaves the hand only with the last.
    if (last && push) Panel()->DropCursorItem(2);
    // The del-actions may have altered the scene, and the record is used directly below.
    if (!Episod || !RecordAt(index)) return 0;

    qrngame::CBaseObject* object = push ? nullptr : RecordAt(index)->Object;
    // For find and hog a refused collection leaves the piece active and in the scene; a push
    // carries on regardless.
    if (!Episod->CollectComplexPiece(kind, name, piece.num, object) && !push) return 0;
    LeaveActivePieces(*this, kind, name, index);
    TakeOutAsDone(*this, index);
    if (push) {
        RemoveSelectionParticle(index, 0);
        DropHighlight(index);
        CountRegionEnd(*this);
    } else {
        ShowObjectParticles(index);
        CountRegionEnd(*this);
        PlayClick(*this);
    }
    return 0;
}

// ---- Cursors ----------------------------------------------------------------------------------

int CBaseBack::OnMouseOverObject(const std::wstring& kind, int index) {
    const SSimpleKindRule* rule = FindSimpleKindRule(kind);
    // A negative cursor in the rule means the kind leaves the cursor as it is.
    if (!rule || rule->cursor < 0 || !Panel()) return 0;
    if (rule->cursorNeedsEmptyHand && !Panel()->IsHandEmpty()) return 0;
    Panel()->SetCursorKind(rule->cursor, nullptr, nullptr);
    // Reached only when the cursor was set, so a hand that fails the rule also suppresses the hog
    // hover.
    if (kind == L"hog") OnHogHover(index);
    return 0;
}

void CBaseBack::OnMouseOverPushObject(const std::wstring& kind) {
    const SComplexKindRule* rule = FindComplexKindRule(kind);
    if (rule && rule->cursor >= 0 && Panel()) Panel()->SetCursorKind(rule->cursor, nullptr, nullptr);
}

// ---- Action names of one object ---------------------------------------------------------------

bool CBaseBack::IsObjectActionName(std::wstring_view action, std::wstring_view category, std::wstring_view kind,
                                   std::wstring_view objectName, std::wstring_view hitMeshName) {
    // Accepts the names that the hover, click and del chains build for one object. Empty parts are
    // skipped, since joining a prefix with nothing would make a bare mc_ match.
    for (const std::wstring_view prefix : {L"mm_", L"mc_", L"del_"}) {
        if (!hitMeshName.empty() && IsJoinedNoCase(action, {prefix, hitMeshName})) return true;
        if (!category.empty() && IsJoinedNoCase(action, {prefix, category})) return true;
        if (!kind.empty() && IsJoinedNoCase(action, {prefix, kind})) return true;
        if (!kind.empty() && !objectName.empty() && IsJoinedNoCase(action, {prefix, kind, L"_", objectName}))
            return true;
    }
    // The _kus ending is joined with del_ only, as just the piece's del-action uses it:
    // del_push_gear_kus fits a push named gear.
    return !kind.empty() && !objectName.empty() && IsJoinedNoCase(action, {L"del_", kind, L"_", objectName, L"_kus"});
}
