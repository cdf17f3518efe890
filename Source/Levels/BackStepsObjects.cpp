// Step rows on objects, tasks, tips, the carried item and the panel. A step
// that may act in another scene names a back (through the episode's
// ...InBack operation) or a close-up region (through this scene's ...In
// operation) in the first texts its operation leaves free; with both empty
// it acts in this scene. A step for a missing episode, panel or dialog
// manager does nothing.
#include "Common/GameRandom.h"
#include "Levels/BackObjectAs.h"
#include "Levels/BackStepTable.h"
#include "Levels/BaseBack.h"
#include "Logic/ActionKeywords.h"
#include "Logic/BaseEpisod.h"
#include "Objects/MaxAnim.h"
#include "QRNCore/Utf.h"
#include "QRNGame/DialogManager.h"
#include "QRNGame/StaticObject3D.h"

namespace {

using S = SActionStep;

// Carries out the steps that change objects, hidden-object tasks, tips, the cursor and the panel.
// Each handler unpacks the step's generic texts and numbers, whose meaning depends on the Command
// and Type pair, and forwards them to the scene, its episode or its panel. The handlers keep no
// state of their own, and none uses the run type, since none of them runs an action. The kRows
// table ties them to their pairs and is the only way they are reached from outside.
void VisibleObj(CBaseBack& b, const S& s, ERunType) {
    // Both par1 and par2 name objects here, so the target texts start at par3. The back is tested
    // first and takes the region along: par3 "hall" with par4 "box" goes to the episode with both
    // names, while par4 "box" alone stays with this scene's own regions.
    if (!s.par3.empty()) {
        if (b.Episod) b.Episod->ApplyVisibleInBack(s.par3, s.par4, s.par1, s.par_i1, s.par2, s.par_i2);
    } else if (!s.par4.empty()) {
        b.ApplyVisibleIn(s.par4, s.par1, s.par_i1, s.par2, s.par_i2);
    } else {
        b.ApplyVisible(s.par1, s.par_i1, s.par2, s.par_i2);
    }
}

void VisibleObjTri(CBaseBack& b, const S& s, ERunType) {
    // Only one object is named, so the target moves up to par2 and par3. A step written in the
    // layout of VisibleObj would have its second object taken for a back name.
    if (!s.par2.empty()) {
        if (b.Episod) b.Episod->ApplyOpenInBack(s.par2, s.par3, s.par1, s.par_i1);
    } else if (!s.par3.empty()) {
        b.ApplyOpenIn(s.par3, s.par1, s.par_i1);
    } else {
        b.ApplyOpen(s.par1, s.par_i1);
    }
}

// par2 and par3 are plain arguments of the call here, not a back or a region, so this step cannot
// be redirected to another scene.
void VisibleSimple(CBaseBack& b, const S& s, ERunType) {
    b.ShowSimpleWithCamera(s.par1, s.par2, s.par_i1, s.par3, s.par_i2);
}
void VisibleComplex(CBaseBack& b, const S& s, ERunType) {
    b.ShowComplexWithCamera(s.par1, s.par2, s.par_i1, s.par3, s.par_i2);
}

void VisibleTopText(CBaseBack& b, const S& s, ERunType) {
    // The order of these tests decides the result. An empty par1 stops the panel's dialogs
    // whatever else is set, and a nonzero par_i1 wins over par3, so a lasting tip stays in this
    // scene even when a region is named.
    if (s.par1.empty()) {
        if (qrngame::CDialogManager* dialogs = b.PanelDialogs()) {
            dialogs->Stop();
            dialogs->ClearListEvent();
        }
    } else if (s.par_i1 != 0) {
        b.ShowLastingTip(s.par1, s.par2);
    } else if (!s.par3.empty()) {
        // par2 is handed over even when empty; the choice between ShowTip and ShowTipText below is
        // made only for this scene.
        b.ShowTipTextIn(s.par1, s.par2, s.par3);
    } else if (s.par2.empty()) {
        b.ShowTip(s.par1);
    } else {
        b.ShowTipText(s.par1, s.par2);
    }
}

void VisibleGamePanel(CBaseBack& b, const S& s, ERunType) {
    if (b.Panel()) b.Panel()->SetPanelMode(s.par1, s.par2);
}

void VisibleMaskObj(CBaseBack& b, const S& s, ERunType) {
    // Two objects again, so the target sits in par3 and par4 as in VisibleObj. The two extra
    // numbers par_i3 and par_i4 must be passed on in all three branches.
    if (!s.par3.empty()) {
        if (b.Episod)
            b.Episod->ApplyVisibleMaskInBack(s.par3, s.par4, s.par1, s.par_i1, s.par2, s.par_i2, s.par_i3,
                                             s.par_i4);
    } else if (!s.par4.empty()) {
        b.ApplyVisibleMaskIn(s.par4, s.par1, s.par_i1, s.par2, s.par_i2, s.par_i3, s.par_i4);
    } else {
        b.ApplyVisibleMask(s.par1, s.par_i1, s.par2, s.par_i2, s.par_i3, s.par_i4);
    }
}

void VisibleMaskObjTri(CBaseBack& b, const S& s, ERunType) {
    // One object with three numbers: the target is par2 and par3, as in VisibleObjTri.
    if (!s.par2.empty()) {
        if (b.Episod)
            b.Episod->ApplyVisibleMaskTriInBack(s.par2, s.par3, s.par1, s.par_i1, s.par_i2, s.par_i3);
    } else if (!s.par3.empty()) {
        b.ApplyVisibleMaskTriIn(s.par3, s.par1, s.par_i1, s.par_i2, s.par_i3);
    } else {
        b.ApplyVisibleMaskTri(s.par1, s.par_i1, s.par_i2, s.par_i3);
    }
}

// Update, Render2D and TopRender of an object share their targets.
template <void (CBaseEpisod::*InBack)(const std::wstring&, const std::wstring&, const std::wstring&, int),
          void (CBaseBack::*In)(const std::wstring&, const std::wstring&, int),
          void (CBaseBack::*Here)(const std::wstring&, int)>
void ObjectFlag(CBaseBack& b, const S& s, ERunType) {
    // The three operations are template arguments, so each instance is an ordinary function that
    // fits a table row without a wrapper.
    if (!s.par2.empty()) {
        // The parentheses around the member access are required, because a call binds tighter than
        // the ->* operator.
        if (b.Episod) (b.Episod->*InBack)(s.par2, s.par3, s.par1, s.par_i1);
    } else if (!s.par3.empty()) {
        (b.*In)(s.par3, s.par1, s.par_i1);
    } else {
        (b.*Here)(s.par1, s.par_i1);
    }
}

void UpdateMusic(CBaseBack& b, const S& s, ERunType) {
    if (b.Episod) b.Episod->SetMusicVolume(s.par_f1, s.par_f2);
}

void TipsSimple(CBaseBack& b, const S& s, ERunType) {
    if (b.Episod) b.Episod->SetSimpleTaskTextTips(s.par1, s.par2, s.key_tips);
}
void TipsComplex(CBaseBack& b, const S& s, ERunType) {
    if (b.Episod) b.Episod->SetComplexTaskTextTips(s.par1, s.par2, s.key_tips);
}
void TipsPiece(CBaseBack& b, const S& s, ERunType) {
    if (b.Episod) b.Episod->SetComplexPieceTextTips(s.par1, s.par2, s.par_i1, s.key_tips);
}

// Open marks the task pickable by its rules, OpenAlwaysPick always.
template <int Pick>
void OpenSimple(CBaseBack& b, const S& s, ERunType) {
    // Pick is a template argument because a handler's signature has no room for it: OpenSimple<0>
    // and OpenSimple<1> are two functions, each with a row of its own.
    if (b.Episod) b.Episod->OpenSimpleTask(s.par1, s.par2, s.key_tips, s.par3, Pick);
}
template <int Pick>
void OpenComplex(CBaseBack& b, const S& s, ERunType) {
    if (b.Episod) b.Episod->OpenComplexTask(s.par1, s.par2, s.key_tips, s.par3, Pick);
}

void DeleteSimple(CBaseBack& b, const S& s, ERunType) {
    if (b.Episod) b.Episod->DeleteSimpleTask(s.par1, s.par2);
}
void DeleteComplex(CBaseBack& b, const S& s, ERunType) {
    if (b.Episod) b.Episod->DeleteComplexTask(s.par1, s.par2);
}
void DeletePredmet(CBaseBack& b, const S& s, ERunType) {
    if (b.Panel()) b.Panel()->RemoveItem(s.par1);
}

// A random ambient group: its first interval is drawn between the bounds
// and its timer starts somewhere within it. A name already registered
// (exactly) keeps its group.
void AddSoundGroup(CBaseBack& b, const S& s, ERunType) {
    // Returning here also means that a repeated step changes neither the bounds nor the volume of
    // the group, and does not restart its timer.
    for (const SRandomSoundGroup& group : b.RandomSounds)
        if (group.Name == s.par1) return;
    SRandomSoundGroup group;
    group.Name = s.par1;
    group.Count = s.par_i1;
    group.MinInterval = s.par_f1;
    group.MaxInterval = s.par_f2;
    // A volume under 0.01 counts as not given and becomes full volume, so 0 or 0.005 gives 1.0
    // while 0.3 stays 0.3. A silent group cannot be asked for this way.
    group.Volume = s.par_f3 < 0.01f ? 1.0f : s.par_f3;
    // With bounds 10 and 30 and a draw of 0.25 the interval is 10 + 20 * 0.25 = 15. The timer
    // below needs this value first: a second draw of 0.5 starts it at 7.5.
    group.Interval = s.par_f1 + (s.par_f2 - s.par_f1) * Rand01();
    group.Timer = Rand01() * group.Interval;
    // Appending may move the vector's storage, so no reference to a group may be kept across this
    // step.
    b.RandomSounds.push_back(group);
}

// The record par1 gets a companion drawn with it: the key-frame animation
// par2 (par_i1 1) or the model par2.
void AddTruncateAlpha(CBaseBack& b, const S& s, ERunType) {
    const int index = b.GetObjectIndex(s.par1);
    // A bad index is refused before it is converted to size_t, where a negative one would become a
    // huge position.
    if (index < 0 || index >= static_cast<int>(b.Objects.size())) return;
    if (s.par_i1 == 1) {
        CMaxAnim* anim = b.GetBackObjectAs<CMaxAnim>(s.par2);
        // The result is stored even when it is null: a par2 that names no CMaxAnim removes the
        // companion the record had. TruncateModel is left alone, so a record can carry both kinds.
        b.Objects[static_cast<size_t>(index)].TruncateAnim = anim;
    } else {
        // Any par_i1 other than 1 ends up here, not just 0.
        qrngame::CStaticObject3D* model = b.GetBackObjectAs<qrngame::CStaticObject3D>(s.par2);
        b.Objects[static_cast<size_t>(index)].TruncateModel = model;
    }
}

void AddDialog(CBaseBack& b, const S& s, ERunType) {
    if (b.Panel()) b.Panel()->LoadDialog(s.par1);
}

// Only "Clear" (any case) drops the carried item; other texts do nothing.
void CursorPredmet(CBaseBack& b, const S& s, ERunType) {
    if (b.Panel() && qrncore::EqualsNoCase(s.par1, L"Clear")) b.Panel()->DropCursorItem(s.par_i1);
}
void CursorSetType(CBaseBack& b, const S& s, ERunType) {
    if (b.Panel()) b.Panel()->SetCursorByName(s.par1, nullptr, nullptr);
}
void CursorSetPredmet(CBaseBack& b, const S& s, ERunType) {
    if (!b.Panel()) return;
    // An empty par1 means an empty cursor. par_i1 matters only for the drop; taking an item
    // ignores it.
    if (s.par1.empty())
        b.Panel()->DropCursorItem(s.par_i1);
    else
        b.Panel()->TakeItemToCursor(s.par1, nullptr);
}

// A handler takes effect only through its row. In the ObjectFlag rows the three arguments go from
// the widest target to the nearest: episode, region, this scene. Their types differ, so swapped
// places do not compile, but a mix of operations, such as ApplyUpdateIn beside ApplyRender2D,
// would compile and act differently by target.
const SBackStepRow kRows[] = {
    {kCommandVisible, kTypeObj, VisibleObj},
    {kCommandVisible, kTypeObjTri, VisibleObjTri},
    {kCommandVisible, kTypeSadanieSimple, VisibleSimple},
    {kCommandVisible, kTypeSadanieComplex, VisibleComplex},
    {kCommandVisible, kTypeTopText, VisibleTopText},
    {kCommandVisible, kTypeGamePanel, VisibleGamePanel},
    {kCommandVisibleMask, kTypeObj, VisibleMaskObj},
    {kCommandVisibleMask, kTypeObjTri, VisibleMaskObjTri},
    {kCommandUpdate, kTypeObj,
     ObjectFlag<&CBaseEpisod::ApplyUpdateInBack, &CBaseBack::ApplyUpdateIn, &CBaseBack::ApplyUpdate>},
    {kCommandUpdate, kTypeMusic, UpdateMusic},
    {kCommandRender2D, kTypeObj,
     ObjectFlag<&CBaseEpisod::ApplyRender2DInBack, &CBaseBack::ApplyRender2DIn, &CBaseBack::ApplyRender2D>},
    {kCommandTopRender, kTypeObj,
     ObjectFlag<&CBaseEpisod::ApplyTopRenderInBack, &CBaseBack::ApplyTopRenderIn,
                &CBaseBack::ApplyTopRender>},
    {kCommandSetTextTips, kTypeSadanieSimple, TipsSimple},
    {kCommandSetTextTips, kTypeSadanieComplex, TipsComplex},
    {kCommandSetTextTips, kTypeSadanieComplexKusok, TipsPiece},
    {kCommandOpen, kTypeSadanieSimple, OpenSimple<0>},
    {kCommandOpen, kTypeSadanieComplex, OpenComplex<0>},
    {kCommandOpenAlwaysPick, kTypeSadanieSimple, OpenSimple<1>},
    {kCommandOpenAlwaysPick, kTypeSadanieComplex, OpenComplex<1>},
    {kCommandDelete, kTypeSadanieSimple, DeleteSimple},
    {kCommandDelete, kTypeSadanieComplex, DeleteComplex},
    {kCommandDelete, kTypePredmet, DeletePredmet},
    {kCommandAdd, kTypeAmbientSoundGroup, AddSoundGroup},
    {kCommandAdd, kTypeTruncateAlpha, AddTruncateAlpha},
    {kCommandAdd, kTypeDialog, AddDialog},
    {kCommandCursor, kTypePredmet, CursorPredmet},
    {kCommandCursor, kTypeSetType, CursorSetType},
    {kCommandCursor, kTypeSetPredmet, CursorSetPredmet},
};

}  // namespace

// The span refers to a static array and takes its length from it, so it stays valid for the whole
// run and a new row needs no count to be updated.
std::span<const SBackStepRow> BackObjectStepRows() { return kRows; }
