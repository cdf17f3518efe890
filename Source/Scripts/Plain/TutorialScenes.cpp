/*
 * Sets up the tutorial pop-ups of several scenes as tables and adds the behaviour the tables
 * cannot express. The constructors hand the rows to the base class, which works from the action
 * names in them; one row's ending can be the next row's start. The overrides here ready the
 * panel's hints, chain or time pop-ups, redirect portal hints and work out a position at run time.
 * Hint and action names tie the rows to these overrides, so a name must be changed in both places.
 */
#include "Scripts/Plain/TutorialScenes.h"

#include "Save/UserInfo.h"
#include "Scripts/Plain/HintRedirect.h"
#include "Scripts/ScriptInput.h"

namespace {

// The middle row names no object: its own end action closes it, while the rows around it close on
// the action of the object they point at.
const STutorialHint kStreet[] = {
    {.hint = L"HintRegion", .shownBy = L"a_test_show_for_region", .point = {10.0f, 0.0f, -20.0f},
     .category = L"simple", .kind = L"region", .object = L"B2R1", .hitMesh = L"TR_B2R1", .hiddenBy = L"mc_region_B2R1"},
    {.hint = L"HintHint", .shownBy = L"a_HintHint", .point = {428.0f, 0.0f, -307.0f}, .gate = EGate::All,
     .hiddenBy = L"a_end_HintHint"},
    {.hint = L"HintHog", .shownBy = L"a_HintHog", .point = {126.0f, 0.0f, 60.0f}, .category = L"simple",
     .kind = L"hog", .object = L"B2HogPodnoje", .hitMesh = L"TH_B2HogPodnoje", .hiddenBy = L"mc_hog_B2HogPodnoje",
     .afterOwnEnd = L"a_end_HintHog"},
};

// "Hintvaza" has no opening action because CLevel_2_Hog opens it from code once the hammer is
// taken. "HintRed" has no closing action because the frame hook closes it on a click.
const STutorialHint kStreetHog[] = {
    {.hint = L"HintHogSpisok", .shownBy = L"a_HintHogSpisok", .point = {160.0f, 0.0f, -217.0f},
     .category = L"complex", .kind = L"hog", .object = L"Medalyon", .hitMesh = L"THK_Medalyon_03",
     .hiddenBy = L"del_THK_Medalyon_03"},
    {.hint = L"HintHintHOG", .shownBy = L"a_HintHintHOG", .point = {443.0f, 0.0f, -315.0f}, .gate = EGate::All,
     .hiddenBy = L"a_end_HintHintHOG"},
    {.hint = L"HintRed", .shownBy = L"a_HintRed", .point = {-240.0f, 0.0f, -326.0f}, .hSide = 0, .gate = EGate::All,
     .afterHidden = L"a_end_HintRed"},
    {.hint = L"HintMolotok", .shownBy = L"a_HintMolotok", .point = {353.0f, 0.0f, -74.0f}, .category = L"simple",
     .kind = L"sfind", .object = L"H2Molotok", .hitMesh = L"TSF_H2Molotok", .hiddenBy = L"del_sfind_H2Molotok"},
    {.hint = L"Hintvaza", .point = {-387.0f, 0.0f, -20.0f}, .hSide = 0, .category = L"simple", .kind = L"spush",
     .object = L"H2Molotok", .hitMesh = L"TSP_H2Molotok", .hiddenBy = L"del_spush_H2Molotok"},
    // The panel's second way to the hammer's pop-up (a row found by its
    // action only): it takes the place of the vase's.
    {.hint = L"HintMolotok", .shownBy = L"a_rehint_panel_H2MOlotok", .replaces = L"Hintvaza"},
};

const STutorialHint kMorph[] = {
    {.hint = L"HintMorph", .shownBy = L"a_HintMorph", .point = {327.0f, 0.0f, 109.0f}, .hSide = 2, .vSide = 0,
     .category = L"simple", .kind = L"morph", .object = L"B8", .hitMesh = L"TMO_B8", .hiddenBy = L"del_morph_B8"},
};
// The mask here follows only between these two actions, not from the scene's start. It keeps the
// default mask name and has no partner.
const SMaskFollowerRow kMorphMask{.startAction = L"a_maska_b8_ok",
                                  .stopAction = L"a_maska_b8_no",
                                  .spring = {4.0f, 1.5f, 50.0f, 50.0f},
                                  .scale = 1.11f};
// In both rows the lit object is the condition and the new target at once: while
// "S_ClosePodsvetka" is visible, a hint at "PO_B8Back9" points at it instead.
const SHintRedirect kMorphHints[] = {
    {L"PO_B8Back9", L"S_ClosePodsvetka", L"S_ClosePodsvetka"},
    {L"PO_B8Back6", L"S_OpenPodsvetka", L"S_OpenPodsvetka"},
};

// The panel row gives no point because CRegion_2_1::ShowTutorialHint asks the panel for it.
// "a_HintVoronkaPush" closes that pop-up and opens the push one, and the last row leads back from
// the push pop-up to the panel.
const STutorialHint kFunnelCrate[] = {
    {.hint = L"HintKrestik", .shownBy = L"a_HintKrestik", .point = {290.0f, 0.0f, 178.0f}, .vSide = 0,
     .gate = EGate::All},
    {.hint = L"HintVoronkaPanel", .shownBy = L"a_tutorial_b2r1_exist_leyka", .hSide = 0, .gate = EGate::None,
     .hiddenBy = L"a_HintVoronkaPush"},
    {.hint = L"HintVoronkaPush", .shownBy = L"a_HintVoronkaPush", .point = {120.0f, 0.0f, 75.0f}, .vSide = 0,
     .category = L"simple", .kind = L"push", .object = L"B2Voronka", .hitMesh = L"TFP_B2Voronka",
     .hiddenBy = L"del_push_B2Voronka"},
    {.hint = L"HintVoronkaPanel", .shownBy = L"a_rehint_panel_Voronka", .replaces = L"HintVoronkaPush"},
};

const STutorialHint kMapCabinet[] = {
    {.hint = L"HintKarta", .shownBy = L"a_HintMap", .point = {450.0f, 0.0f, -295.0f}, .gate = EGate::All,
     .hiddenBy = L"a_end_HintKarta"},
};

bool TutorialOff(CBaseBack& scene) { return scene.Player().TutorialHints == 0; }

bool IsShown(CBaseBack& scene, const wchar_t* hint) {
    return scene.IsTutorialHintShown() && scene.TutorialHintName == hint;
}

}  // namespace

CLevel_2::CLevel_2(qrngame::CGameCore* core) : CScriptLevel(core) { SetTutorials(kStreet); }

int CLevel_2::OnAction(const std::wstring& name, ERunType /*type*/) {
    // The action that opens this pop-up also readies the panel's hint; without a panel this step
    // is skipped.
    if (name == L"a_HintHint" && Panel()) Panel()->MakeHintReady();
    return 1;
}

CLevel_2_Hog::CLevel_2_Hog(qrngame::CGameCore* core) : CScriptLevel(core) { SetTutorials(kStreetHog); }

int CLevel_2_Hog::ShowTutorialHint(const std::wstring& name) {
    const int shown = CScriptLevel::ShowTutorialHint(name);
    // Keeps the result and not just the request, so the vase pop-up follows only if the hammer's
    // was really shown. Other names leave the flag as it was.
    if (name == L"HintMolotok") hammerShown_ = shown != 0;
    return shown;
}

int CLevel_2_Hog::OnAction(const std::wstring& name, ERunType /*type*/) {
    // With tutorial hints switched off, this action and the next are run from here. With them on,
    // the same names match no other branch and pass through without effect.
    if (name == L"a_back_start" && TutorialOff(*this)) Run(L"Molotok_kuvshin_work");
    else if (name == L"del_hog_Medalyon_kus" && TutorialOff(*this)) Run(L"derevo_topor_work");
    else if (name == L"a_HintHintHOG" && Panel()) Panel()->MakeHogHintReady();
    else if (name == L"a_HintRed") redTime_ = 0.0f;
    else if (name == L"del_sfind_H2Molotok" && hammerShown_) {
        // Cleared first, so a repeat of the action cannot open the vase pop-up a second time.
        hammerShown_ = false;
        ShowTutorialHint(L"Hintvaza");
    }
    return 1;
}

void CLevel_2_Hog::OnFrame(float dt, qrngame::CMouseCursor* /*cursor*/) {
    if (!IsShown(*this, L"HintRed")) return;
    redTime_ += dt;
    // The time counts from "a_HintRed", and only while this pop-up is up. A press after 0.8
    // seconds is ignored; one after 1.2 seconds closes it.
    if (redTime_ > 1.0f && IsMouse(GetCore(), EMouse::LeftPress)) HideTutorialHint(L"HintRed");
}

CLevel_8::CLevel_8(qrngame::CGameCore* core) : CMaskFollowerLevel(core, kMorphMask) { SetTutorials(kMorph); }

void CLevel_8::ShowHintAtObject(int index, qrngame::CBaseObject* follow, int slot) {
    const int target = RedirectedHint(*this, index, kMorphHints);
    // The followed object and slot came with the original record, so a redirected hint drops them
    // and passes null and 0.
    if (target != index) CMaskFollowerLevel::ShowHintAtObject(target, nullptr, 0);
    else CMaskFollowerLevel::ShowHintAtObject(index, follow, slot);
}

CRegion_2_1::CRegion_2_1(qrngame::CGameCore* core) : CScriptRegion(core) { SetTutorials(kFunnelCrate); }

// The panel pop-up points at the funnel in the panel (scrolled into view),
// a place only the panel knows when it shows.
int CRegion_2_1::ShowTutorialHint(const std::wstring& name) {
    // Other pop-ups, and this one when there is no panel or window to work with, take the ordinary
    // path.
    if (name != L"HintVoronkaPanel" || !Panel() || !TutorialHintWindow) return CScriptRegion::ShowTutorialHint(name);
    // This branch goes round CScriptRegion's version, so it checks the player's setting itself,
    // before the window is touched.
    if (TutorialOff(*this)) return 0;
    const qrnmath::Vec3f point = Panel()->GetItemPosition(L"B2Voronka", 1);
    TutorialHintWindow->SelectHint(name);
    TutorialHintWindow->Show(&point, 1, 1, 0, 0.0f, 2.0f, 0, 8);
    // Calls CBaseRegion directly because the window has already been filled and shown above, at a
    // point the table row does not hold.
    return CBaseRegion::ShowTutorialHint(name);
}

// Taking the funnel while the pop-up asks to put it on the crate ends the
// lesson; the item is otherwise the scene data's to handle.
void CRegion_2_1::OnInventoryItem(const std::wstring& name) {
    if (name == L"B2Voronka" && TutorialHintWindow && IsShown(*this, L"HintVoronkaPush")) Run(L"a_del_Voronka");
}

// The table is all this region adds; its single pop-up opens and closes by the row's two actions.
CRegion_7_3::CRegion_7_3(qrngame::CGameCore* core) : CScriptRegion(core) { SetTutorials(kMapCabinet); }
