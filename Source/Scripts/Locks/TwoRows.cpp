/*
 * Runs six buttons in two rows that must be pressed in a set order. The start action clears the
 * last try and arms the level; OnFrame hands a press to Press, which stores in the button its
 * place in the order. Once all six are down, the next frame collects the places and runs the right
 * or wrong action.
 */
#include "Scripts/Locks/TwoRows.h"

#include "QRNGame/MouseCursor.h"
#include "Scripts/Locks/LockRules.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

constexpr int kRow = 3;
constexpr int kButtonCursorShape = 2;

// Indices 0 to 2 are the left row and 3 to 5 the right; binding, naming and judging all rely on
// this order.
bool IsLeft(int index) { return index < kRow; }

}  // namespace

CLevel_50::CLevel_50(qrngame::CGameCore* core) : CScriptLevel(core) {}

int CLevel_50::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name == L"a_back_start") {
        const std::vector<SBound> left = Binder().Numbered({nullptr, L"T_L1_%.2d", kRow, ENeed::Required, false});
        const std::vector<SBound> right = Binder().Numbered({nullptr, L"T_R1_%.2d", kRow, ENeed::Required, false});
        for (size_t i = 0; i < kRow; ++i) {
            buttons_[i].hitMesh = left[i].hitMesh;
            buttons_[i + kRow].hitMesh = right[i].hitMesh;
        }
        Disarm();
    } else if (name == L"a_start_buttons_b50") {
        pressCount_ = 0;
        for (SButton& button : buttons_) {
            // Each button is enabled for one press; before the first start action none is, as the
            // field begins at 0.
            button.enabled = 1;
            button.place = -1;
        }
        Arm();
    } else if (name == L"a_skip") {
        Disarm();
    }
    return 1;
}

void CLevel_50::Press(int index) {
    SButton& button = buttons_[static_cast<size_t>(index)];
    Run(L"a_klik_tekst_b50");
    PlayOnce(GetCore(), IsLeft(index) ? L"50_Najimaem_na_levuyu_knopku" : L"50_Najimaem_na_pravuyu_knopku");
    // The remainder gives the number within the row: index 4 is the second button on the right,
    // "S_R1_02".
    ApplyVisible(NumberedName(IsLeft(index) ? L"S_L1_%.2d" : L"S_R1_%.2d", index % kRow + 1), 1, L"alpha+_0.2", 1);
    // Taken before the count goes up, so the first press gets place 0 and the sixth place 5.
    button.place = pressCount_;
    button.enabled = 0;
    ++pressCount_;
}

void CLevel_50::OnFrame(float /*dt*/, qrngame::CMouseCursor* cursor) {
    if (!IsArmed() || !cursor) return;
    if (pressCount_ == kButtons) {
        std::array<int32_t, kButtons> places{};
        // Listed by button, not by time: if the first right button is pressed first, places[3] is
        // 0.
        for (size_t i = 0; i < places.size(); ++i) places[i] = buttons_[i].place;
        Complete(IsRowOrder(places) ? L"a_all_down_test_b50" : L"a_reset_buttons_b50");
    }
    // The armed state is read again here, so after a verdict the buttons react in this frame only
    // if a new try has been started.
    for (int i = 0; i < kButtons && IsArmed(); ++i) {
        const SButton& button = buttons_[static_cast<size_t>(i)];
        if (!button.enabled || !PickAt(button.hitMesh, cursor, kNoCursor)) continue;
        cursor->SetCursor(kButtonCursorShape, 0);
        if (IsMouse(GetCore(), EMouse::LeftPress)) {
            Press(i);
            // One press a frame, so two overlapping meshes cannot both take it.
            break;
        }
    }
}
