// CBaseEpisod: the condition tests of episode actions and the queries they
// use, which scenes also ask for conditions on another back or on a task.
// Object conditions always name a back (par2) and a region of it (par3);
// task conditions read the live episode state; items are the player's
// named counters. A pair no row holds is true, an unknown keyword included
// (data may rely on it; the story reader warns about the keyword at load).
#include "Levels/BaseBack.h"
#include "Logic/ActionKeywords.h"
#include "Logic/BaseEpisod.h"
#include "QRNCore/Utf.h"
#include "Save/ReadNotes.h"
#include "Save/UserInfo.h"

namespace {

// States 1 and 2 both count as visible, while the open tests below accept only 1. State 3 is the
// deleted one.
bool IsVisibleState(int state) { return state == 1 || state == 2; }

}  // namespace

// The answer is held as an int with three meanings: 1 for yes, 0 for no and -1 when the type and
// condition do not go together. The parameters change roles with the type: for objects par1 is the
// object, for tasks par1 is the kind and par2 the name.
bool CBaseEpisod::CheckCondition(const SActionCondition& c, SActionInfo& action) {
    const uint32_t type = c.Type;
    auto visible = [&]() -> int {  // -1: no Visible test for the type
        switch (type) {
        // For this type the Visible test asks whether the object is open, not whether it is
        // visible.
        case kConditionTypeObjTri: return IsObjectOpenInBack(c.par2, c.par3, c.par1);
        case kConditionTypeObj: return IsObjectVisibleInBack(c.par2, c.par3, c.par1);
        case kConditionTypeSadanieSimple: return IsSimpleTaskVisible(c.par1, c.par2);
        case kConditionTypeSadanieComplex: return IsComplexTaskVisible(c.par1, c.par2);
        default: return -1;
        }
    };
    // The caller passes the simple and the complex form of one test as member pointers, and the
    // condition's type picks which is called. Types that are not tasks give -1.
    auto taskTest = [&](bool (CBaseEpisod::*simple)(const std::wstring&, const std::wstring&),
                        bool (CBaseEpisod::*complex)(const std::wstring&, const std::wstring&)) -> int {
        if (type == kConditionTypeSadanieSimple) return (this->*simple)(c.par1, c.par2);
        if (type == kConditionTypeSadanieComplex) return (this->*complex)(c.par1, c.par2);
        return -1;
    };
    int answer = -1;
    switch (c.Condition) {
    case kConditionVisible: answer = visible(); break;
    // Only a real answer is turned round. Negating -1 would give 0 and make a pair without a row
    // false instead of true. The other negated conditions that use taskTest guard against the same
    // thing.
    case kConditionNoVisible: answer = visible(); if (answer >= 0) answer = !answer; break;
    case kConditionOpen: answer = taskTest(&CBaseEpisod::IsSimpleTaskOpen, &CBaseEpisod::IsComplexTaskOpen); break;
    case kConditionNoOpen:
        answer = taskTest(&CBaseEpisod::IsSimpleTaskOpen, &CBaseEpisod::IsComplexTaskOpen);
        if (answer >= 0) answer = !answer;
        break;
    case kConditionDelete:
        answer = taskTest(&CBaseEpisod::IsSimpleTaskDeleted, &CBaseEpisod::IsComplexTaskDeleted);
        break;
    case kConditionNoDelete:
        answer = taskTest(&CBaseEpisod::IsSimpleTaskDeleted, &CBaseEpisod::IsComplexTaskDeleted);
        if (answer >= 0) answer = !answer;
        break;
    case kConditionExist:
        if (type == kConditionTypePredmet) answer = Player().HasCounter(c.par1);
        break;
    case kConditionNoExist:
        if (type == kConditionTypePredmet) answer = !Player().HasCounter(c.par1);
        break;
    case kConditionCountRestKus:
        if (type == kConditionTypeSadanieComplex) answer = CountRestPieces(c.par1, c.par2, c.par_i1);
        break;
    case kConditionCursor:
        if (type == kConditionTypePredmet) {
            // Without a panel the cursor condition holds, whichever item it names, even "Empty".
            if (!Panel()) return true;
            // Noted before the hand is looked at, so both returns below are covered.
            CReadNotes::NoteUnit(nullptr, EReadUnit::Carried);
            if (c.par1.empty() || qrncore::EqualsNoCase(c.par1, L"Empty")) return Panel()->IsHandEmpty();
            return Panel()->IsCursorItem(c.par1);
        }
        break;
    case kConditionUpdate:
        if (type == kConditionTypeObj) answer = IsObjectUpdatedInBack(c.par2, c.par3, c.par1);
        break;
    case kConditionNoUpdate:
        // A back that cannot be found makes the query false, so this negated condition is then
        // true.
        if (type == kConditionTypeObj) answer = !IsObjectUpdatedInBack(c.par2, c.par3, c.par1);
        break;
    case kConditionRefQual: return action.Ref == c.par_i1;
    case kConditionRefNoQual: return action.Ref != c.par_i1;
    default: break;
    }
    // Both 1 and -1 come out as true; only a definite 0 fails the condition.
    return answer != 0;
}

// Here only the two Ref comparisons can succeed. Any other condition gives false, the reverse of
// CheckCondition, which lets an unknown one pass.
bool CBaseEpisod::CheckIndexCondition(const SActionCondition& c, SActionInfo& action) {
    if (c.Condition == kConditionRefQual) return action.Ref == c.par_i1;
    if (c.Condition == kConditionRefNoQual) return action.Ref != c.par_i1;
    return false;
}

bool CBaseEpisod::IsObjectUpdatedInBack(const std::wstring& back, const std::wstring& region,
                                        const std::wstring& object) {
    CBaseBack* scene = FindBackOrWarn(back);
    // A missing back gives false, as in the two queries below, so callers cannot tell it from an
    // object that fails the test.
    return scene && scene->IsObjectUpdatedIn(region, object);
}

bool CBaseEpisod::IsObjectVisibleInBack(const std::wstring& back, const std::wstring& region,
                                        const std::wstring& object) {
    CBaseBack* scene = FindBackOrWarn(back);
    return scene && scene->IsObjectVisibleIn(region, object);
}

bool CBaseEpisod::IsObjectOpenInBack(const std::wstring& back, const std::wstring& region,
                                     const std::wstring& object) {
    CBaseBack* scene = FindBackOrWarn(back);
    return scene && scene->IsObjectOpenIn(region, object);
}

bool CBaseEpisod::IsComplexTaskVisible(const std::wstring& kind, const std::wstring& name) {
    return IsVisibleState(Player().EpisodState.GetComplexTaskState(kind, name));
}
bool CBaseEpisod::IsSimpleTaskVisible(const std::wstring& kind, const std::wstring& name) {
    return IsVisibleState(Player().EpisodState.GetSimpleTaskState(kind, name));
}
bool CBaseEpisod::IsComplexTaskOpen(const std::wstring& kind, const std::wstring& name) {
    // Only state 1 is open. A task in state 2 is still visible, but neither open nor deleted.
    return Player().EpisodState.GetComplexTaskState(kind, name) == 1;
}
bool CBaseEpisod::IsSimpleTaskOpen(const std::wstring& kind, const std::wstring& name) {
    return Player().EpisodState.GetSimpleTaskState(kind, name) == 1;
}
bool CBaseEpisod::IsComplexTaskDeleted(const std::wstring& kind, const std::wstring& name) {
    return Player().EpisodState.GetComplexTaskState(kind, name) == 3;
}
bool CBaseEpisod::IsSimpleTaskDeleted(const std::wstring& kind, const std::wstring& name) {
    return Player().EpisodState.GetSimpleTaskState(kind, name) == 3;
}
bool CBaseEpisod::CountRestPieces(const std::wstring& kind, const std::wstring& name, int count) {
    const SEpisodState& state = Player().EpisodState;
    // The count must match exactly and the task must be in state 1 or 2. With 3 pieces left, 3 is
    // true and 2 is false. A task closed by DeleteComplexTask has no pieces but is in state 3, so
    // asking for 0 is false.
    return IsVisibleState(state.GetComplexTaskState(kind, name)) && state.CountComplexPieces(kind, name) == count;
}
