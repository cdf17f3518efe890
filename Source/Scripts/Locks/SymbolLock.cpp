/*
 * Runs a lock of five buttons that must be pressed in the right order, with a traits table
 * supplying the names, actions and drawing style of each of its two variants. OnAction binds the
 * hit meshes and, on the arming action, opens a new try. OnFrame finds the hovered button and
 * hands a press to Press, which records its index; one frame after the fifth press it judges the
 * record. RenderCustomObject reads hovered_ to highlight the button whose record is being drawn.
 */
#include "Scripts/Locks/SymbolLock.h"

#include "QRNGame/StaticObject3D.h"
#include "Scripts/Locks/LockRules.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

const SSymbolLockTraits kLock7{L"T_Knopka%d",         L"S_Sel_%.2d",          L"a_buttons_go_go_b7r5",
                               L"S_Najata_%.2d",      L"07_Vklyuchaem_simvol", L"a_blabla_b7golozamok",
                               true,                  L"a_final_buttons_b7r5", L"a_off_buttons_b7r5",
                               true};
const SSymbolLockTraits kLock44{L"TM_B44R4Simvol%d",     L"Simvol%d",           L"a_buttons_go_go_b44r4",
                                L"Simvol%d_down",        L"44_Vklyuchaem_simvol", L"a_show_textB44R3",
                                false,                   L"a_final_buttons_b44r4", L"a_off_buttons_b44r4",
                                false};

}  // namespace

// The traits are held by reference and must outlive the lock, as the constants above do.
CSymbolLock::CSymbolLock(qrngame::CGameCore* core, const SSymbolLockTraits& traits)
    : CScriptRegion(core), traits_(traits) {
    for (int n = 1; n <= kButtons; ++n) recordNames_[static_cast<size_t>(n - 1)] = NumberedName(traits_.recordFormat, n);
}

CRegion_7_5::CRegion_7_5(qrngame::CGameCore* core) : CSymbolLock(core, kLock7) {}
CRegion_44_4::CRegion_44_4(qrngame::CGameCore* core) : CSymbolLock(core, kLock44) {}

int CSymbolLock::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name == L"a_back_start") {
        const std::vector<SBound> buttons =
            Binder().Numbered({traits_.recordFormat, traits_.hitFormat, kButtons, ENeed::Required, true});
        for (size_t i = 0; i < buttons.size(); ++i) hitMeshes_[i] = buttons[i].hitMesh;
        recorded_.fill(0);
    } else if (name == traits_.armAction) {
        // Every button can be pressed again. recorded_ needs no clearing, since five new presses
        // overwrite all its entries before it is judged.
        active_.fill(1);
        hovered_ = -1;
        pressCount_ = 0;
        Arm();
    }
    return 1;
}

// Needs pressCount_ below five, or the write to recorded_ would run past its end. OnFrame keeps to
// this by returning early at five and taking one press a frame.
void CSymbolLock::Press(int button) {
    if (traits_.actionBeforeReveal) Run(traits_.pressAction);
    Reveal(*this, NumberedName(traits_.pressedFormat, button + 1));
    active_[static_cast<size_t>(button)] = 0;
    // Buttons are recorded from 0, though their names count from 1: pressing the third button
    // first writes 2 to recorded_[0].
    recorded_[static_cast<size_t>(pressCount_)] = button;
    ++pressCount_;
    PlayOnce(GetCore(), traits_.pressSound);
    if (!traits_.actionBeforeReveal) Run(traits_.pressAction);
}

void CSymbolLock::OnFrame(float /*dt*/, qrngame::CMouseCursor* cursor) {
    if (!IsArmed() || !cursor) return;
    // The fifth press is judged in the frame after it.
    if (pressCount_ == kButtons) {
        // Drops the highlight before the verdict, as this frame returns without looking for a
        // hovered button.
        hovered_ = -1;
        Complete(IsTargetSequence(recorded_) ? traits_.rightAction : traits_.wrongAction);
        return;
    }
    hovered_ = -1;
    for (int i = 0; i < kButtons; ++i) {
        // Buttons already pressed in this try neither light up nor take a press.
        if (!active_[static_cast<size_t>(i)] || !PickAt(hitMeshes_[static_cast<size_t>(i)], cursor)) continue;
        // Set before the press is handled, so the pressed button stays highlighted until the next
        // frame.
        hovered_ = i;
        if (IsMouse(GetCore(), EMouse::LeftPress)) {
            Press(i);
            break;
        }
    }
}

int CSymbolLock::RecordButton(const SBackObject& record) const {
    for (int n = 1; n <= kButtons; ++n)
        if (record.NameModel == recordNames_[static_cast<size_t>(n - 1)]) return n - 1;
    // Tells RenderCustomObject that the record is no button, so the base class draws it.
    return -1;
}

void CSymbolLock::RenderCustomObject(SBackObject& record) {
    const int button = RecordButton(record);
    if (button < 0) {
        CScriptRegion::RenderCustomObject(record);
        return;
    }
    if (traits_.drawHoveredOnly) {
        // The record is skipped while its button is not hovered, so the highlight model appears
        // only under the cursor.
        if (button == hovered_ && record.Object) record.Object->Render();
        return;
    }
    if (button == hovered_)
        if (auto* model = dynamic_cast<qrngame::CStaticObject3D*>(record.Object)) model->RenderAsOverlay(1.0f);
    // The normal drawing follows for hovered and other buttons alike.
    CScriptRegion::RenderCustomObject(record);
}
