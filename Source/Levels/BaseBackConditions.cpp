// CBaseBack: the conditions of action branches. A condition asks this
// scene's objects (or another scene's through the episode, or a close-up
// region's through the ...In operations), the episode's tasks, the player's
// inventory, the panel's carried item or the action's own run counter.
// Pairs of condition and type without a meaning here hold, and so do both
// forms of a negated pair; a question for a missing episode answers false
// (so its No... form holds) and one for a missing panel true.
#include "Levels/BaseBack.h"
#include "Logic/ActionKeywords.h"
#include "Logic/BaseEpisod.h"
#include "QRNCore/Utf.h"
#include "Save/ReadNotes.h"
#include "Save/UserInfo.h"

namespace {

// The condition a negated code tests; the code itself when it is none.
uint32_t PositiveCondition(uint32_t condition, bool& negated) {
    negated = true;
    switch (condition) {
        case kConditionNoVisible: return kConditionVisible;
        case kConditionNoOpen: return kConditionOpen;
        case kConditionNoDelete: return kConditionDelete;
        case kConditionNoExist: return kConditionExist;
        case kConditionNoUpdate: return kConditionUpdate;
        default: negated = false; return condition;
    }
}

}  // namespace

int CBaseBack::CheckCondition(const SActionCondition& c, SActionInfo& action) {
    bool negated = false;
    const uint32_t condition = PositiveCondition(c.Condition, negated);
    // The object tests name a back in par2 (through the episode) or a
    // region in par3 (through this scene), else they ask this scene.
    const auto objectTest = [&](auto inBack, auto inRegion, auto here) -> bool {
        if (!c.par2.empty()) return Episod && (Episod->*inBack)(c.par2, c.par3, c.par1);
        if (!c.par3.empty()) return (this->*inRegion)(c.par3, c.par1);
        return (this->*here)(c.par1);
    };
    const auto taskTest = [&](auto simple, auto complex) -> bool {
        if (!Episod) return false;
        return c.Type == kConditionTypeSadanieSimple ? (Episod->*simple)(c.par1, c.par2)
                                                     : (Episod->*complex)(c.par1, c.par2);
    };
    const bool isTask = c.Type == kConditionTypeSadanieSimple || c.Type == kConditionTypeSadanieComplex;

    bool holds = true;
    bool hasRow = true;
    switch (condition) {
        case kConditionVisible:
            if (c.Type == kConditionTypeObjTri)
                holds = objectTest(&CBaseEpisod::IsObjectOpenInBack, &CBaseBack::IsObjectOpenIn,
                                   &CBaseBack::IsObjectOpen);
            else if (c.Type == kConditionTypeObj)
                holds = objectTest(&CBaseEpisod::IsObjectVisibleInBack, &CBaseBack::IsObjectVisibleIn,
                                   &CBaseBack::IsObjectVisible);
            else if (isTask)
                holds = taskTest(&CBaseEpisod::IsSimpleTaskVisible, &CBaseEpisod::IsComplexTaskVisible);
            else
                hasRow = false;
            break;
        case kConditionOpen:
            if (isTask)
                holds = taskTest(&CBaseEpisod::IsSimpleTaskOpen, &CBaseEpisod::IsComplexTaskOpen);
            else
                hasRow = false;
            break;
        case kConditionDelete:
            if (isTask)
                holds = taskTest(&CBaseEpisod::IsSimpleTaskDeleted, &CBaseEpisod::IsComplexTaskDeleted);
            else
                hasRow = false;
            break;
        case kConditionExist:
            if (c.Type == kConditionTypePredmet)
                holds = Player().HasCounter(c.par1);
            else
                hasRow = false;
            break;
        case kConditionUpdate:
            if (c.Type == kConditionTypeObj)
                holds = objectTest(&CBaseEpisod::IsObjectUpdatedInBack, &CBaseBack::IsObjectUpdatedIn,
                                   &CBaseBack::IsObjectUpdated);
            else
                hasRow = false;
            break;
        case kConditionCountRestKus:
            if (c.Type == kConditionTypeSadanieComplex)
                holds = Episod && Episod->CountRestPieces(c.par1, c.par2, c.par_i1);
            break;
        case kConditionCursor:
            if (c.Type == kConditionTypePredmet && Panel()) {
                CReadNotes::NoteUnit(nullptr, EReadUnit::Carried);
                holds = c.par1.empty() || qrncore::EqualsNoCase(c.par1, L"Empty")
                            ? Panel()->IsHandEmpty()
                            : Panel()->IsCursorItem(c.par1);
            }
            break;
        case kConditionRefQual: holds = action.Ref == c.par_i1; break;
        case kConditionRefNoQual: holds = action.Ref != c.par_i1; break;
        default: hasRow = false; break;
    }
    if (!hasRow) return 1;
    return (negated ? !holds : holds) ? 1 : 0;
}

int CBaseBack::CheckIndexCondition(const SActionCondition& c, SActionInfo& action) {
    if (c.Condition == kConditionRefQual) return action.Ref == c.par_i1 ? 1 : 0;
    if (c.Condition == kConditionRefNoQual) return action.Ref != c.par_i1 ? 1 : 0;
    return 0;
}
