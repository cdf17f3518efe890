/*
 * Runs a panel of six two-state buttons that opens when their up and down states match a stored
 * pattern. OnAction binds the looks and resets the panel, then arms it, enables the ending or
 * skips it. In OnFrame, StepButton chooses each button's look and reports a click, Toggle flips
 * the state, and the whole pattern is then tested. RenderCustomObject draws the looks chosen
 * there, so up is the puzzle's state and look only its picture.
 */
#include "Scripts/Locks/TogglePanel.h"

#include "Scripts/Locks/LockRules.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

constexpr const wchar_t* kBacking = L"S_Podlojka";
constexpr const wchar_t* kOpening = L"a_final_effect_b26r1";

}  // namespace

CRegion_26_1::CRegion_26_1(qrngame::CGameCore* core) : CScriptRegion(core) {}

int CRegion_26_1::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name == L"a_back_start") {
        const std::vector<SBound> defaults =
            Binder().Numbered({L"B_SimvokDef%.2d_def", L"B_SimvokDef%.2d_T", kButtons, ENeed::Required, false});
        // Only the default models come with hit meshes; the select and down models are just drawn,
        // so a button is picked by the same mesh in all its looks.
        const std::vector<SBound> selects = Binder().Numbered({L"B_SimvokSel%.2d_sel", nullptr, kButtons, ENeed::Required, false});
        const std::vector<SBound> downs = Binder().Numbered({L"B_SimvokDown%.2d_down", nullptr, kButtons, ENeed::Required, false});
        for (size_t i = 0; i < buttons_.size(); ++i) {
            SButton& button = buttons_[i];
            button.looks = {defaults[i].object, selects[i].object, downs[i].object};
            button.hitMesh = defaults[i].hitMesh;
            // Each visit starts with all six buttons up, the ending locked and the panel unsolved.
            button.up = 1;
            button.look = kLookDefault;
        }
        endEnabled_ = 0;
        solved_ = false;
        // The buttons are drawn from the close-up's first frame: its start
        // action, which only arms them, comes once it has opened.
        SetCustomRender(kBacking, 1);
    } else if (name == L"a_enable_end_simvoly_b26r1") {
        endEnabled_ = 1;
    } else if (name == L"a_start_simvoly_b26r1") {
        Arm();
        SetCustomRender(kBacking, 1);
    } else if (name == L"a_skip" && !solved_) {
        // Opens the panel only while it is unsolved, so the opening runs once.
        solved_ = true;
        // Disarmed before the opening runs, so OnFrame takes no more clicks on the opened panel.
        Disarm();
        Run(kOpening);
        SetCustomRender(kBacking, 0);
    }
    return 1;
}

// Returns true only in the frame of a click on this button; the state itself is left to Toggle.
bool CRegion_26_1::StepButton(SButton& button, qrngame::CMouseCursor* cursor) {
    if (!PickAt(button.hitMesh, cursor, kNoCursor)) {
        // Away from the cursor the look falls back to the state, which also undoes a press dragged
        // off the button.
        button.look = button.up ? kLookDefault : kLookDown;
        return false;
    }
    // A button that is down gets no select look and keeps its down look under the cursor.
    if (button.up) button.look = kLookSelect;
    if (IsMouse(GetCore(), EMouse::LeftHeld)) button.look = kLookDown;
    if (!IsMouse(GetCore(), EMouse::LeftClick)) return false;
    button.look = kLookDefault;
    return true;
}

void CRegion_26_1::Toggle(SButton& button) {
    // Runs at every click, whichever way the button goes.
    Run(L"a_knopki_no_text_b26r1");
    if (button.up) {
        button.look = kLookDown;
        button.up = 0;
        PlayOnce(GetCore(), L"26_Nazhimaem_knopku");
    } else {
        button.look = kLookDefault;
        button.up = 1;
        PlayOnce(GetCore(), L"26_Knopka_otbrasyvaetsya_nazad");
    }
}

void CRegion_26_1::OnFrame(float /*dt*/, qrngame::CMouseCursor* cursor) {
    for (SButton& button : buttons_) {
        // Tested for each button, so the rest are left alone once a click has solved and disarmed
        // the panel.
        if (!IsArmed()) break;
        if (!StepButton(button, cursor)) continue;
        Toggle(button);
        std::array<int32_t, kButtons> up{};
        for (size_t i = 0; i < up.size(); ++i) up[i] = buttons_[i].up;
        // Tested only after a click. A pattern already standing when the ending is enabled does
        // not open the panel by itself.
        if (endEnabled_ && IsTogglePattern(up)) {
            // Set before the opening runs, so a later "a_skip" cannot run it a second time.
            solved_ = true;
            Complete(kOpening);
        }
    }
}

void CRegion_26_1::RenderCustomObject(SBackObject& record) {
    if (record.NameModel != kBacking) {
        CScriptRegion::RenderCustomObject(record);
        return;
    }
    // The backing goes first so that the buttons are drawn over it.
    if (record.Object) record.Object->Render();
    for (const SButton& button : buttons_)
        if (qrngame::CBaseObject* look = button.looks[static_cast<size_t>(button.look)]) look->Render();
}
