/*
 * Runs a nine-key code lock. OnAction binds the keys, loads the code and switches the lock on or
 * off; OnFrame pops pressed keys up again, passes new presses to Press and judges the code once
 * six are in. Press counts how many digits match at their place, so the verdict needs only two
 * counters, not the typed digits.
 */
#include "Scripts/Locks/Keypad.h"

#include "QRNCore/WideFormat.h"
#include "QRNGame/MouseCursor.h"
#include "Scripts/Answers/LockAnswers.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

constexpr int kKeyCursorShape = 2;

}  // namespace

CRegion_21_3::CRegion_21_3(qrngame::CGameCore* core) : CScriptRegion(core) {}

// Disarms before the base set-up, so the keypad takes no key until its start action runs.
bool CRegion_21_3::InitBack(CBaseEpisod* episode, CBaseBack* parent) {
    Disarm();
    return CScriptRegion::InitBack(episode, parent);
}

int CRegion_21_3::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name == L"a_back_start") {
        emptyClick_ = 0;
        pressCount_ = rightCount_ = 0;
        // The answer is copied into a six-digit array, so it must not hold more than six digits.
        std::copy(lockanswers::kKeypadCode.begin(), lockanswers::kKeypadCode.end(), code_.begin());
        const std::vector<SBound> keys =
            Binder().Numbered({nullptr, L"T_KnopkaDown%d", kKeys, ENeed::Required, false});
        for (size_t i = 0; i < keys_.size(); ++i) {
            SKey& key = keys_[i];
            key.hitMesh = keys[i].hitMesh;
            // The name is built once here and used both to show the key down and to hide it again.
            key.display = NumberedName(L"S_KnopkaDown%d", static_cast<int>(i) + 1);
            key.pressed = 0;
            key.timer = 0.0f;
        }
    } else if (name == L"a_start_boxB21R3") {
        emptyClick_ = 0;
        Arm();
    } else if (name == L"a_stop_boxB21R3") {
        Disarm();
    } else if (name == L"a_EmptyClickB21R3") {
        emptyClick_ = 1;
    } else if (name == L"a_error_codeB21R3") {
        for (SKey& key : keys_) key.pressed = 0;
    }
    return 1;
}

void CRegion_21_3::Press(int index) {
    SKey& key = keys_[static_cast<size_t>(index)];
    const int number = index + 1;
    key.pressed = 1;
    PlayOnce(GetCore(), L"21_Nabiraem_cifru");
    // Compares with the digit due at this place, so it must come before pressCount_ moves on.
    // Right digits in the wrong order do not count.
    if (number == code_[static_cast<size_t>(pressCount_)]) ++rightCount_;
    ++pressCount_;
    ApplyVisible(key.display, 1, L"", 0);
    // pressCount_ is already raised, so places start at 1: key 7 pressed first shows "S_R1_07".
    ApplyVisible(qrncore::FormatWide(L"S_R%d_%.2d", pressCount_, number), 1, L"", 0);
}

void CRegion_21_3::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    // The hint needs both the flag and an idle keypad, so clicks during normal entry do not run
    // it.
    if (emptyClick_ && !IsArmed() && IsMouse(GetCore(), EMouse::LeftClick)) Run(L"a_tekst_B21R3");
    for (int i = 0; i < kKeys; ++i) {
        // A key that is down cannot be pressed again until it has popped up; the other keys can.
        SKey& key = keys_[static_cast<size_t>(i)];
        // A key pops up even once the keypad has judged the code it ended.
        if (key.pressed) {
            key.timer += dt;
            if (key.timer >= kPopUpSeconds) {
                key.pressed = 0;
                key.timer = 0.0f;
                ApplyVisible(key.display, 0, L"", 0);
            }
        } else if (IsArmed() && pressCount_ < kCodeLength && PickAt(key.hitMesh, cursor, kNoCursor)) {
            cursor->SetCursor(kKeyCursorShape, 0);
            if (IsMouse(GetCore(), EMouse::LeftPress)) Press(i);
        }
    }
    if (IsArmed() && pressCount_ == kCodeLength) {
        const bool right = rightCount_ == kCodeLength;
        // Cleared after the result is taken and before the verdict runs, so a verdict that starts
        // a new try finds both counters at 0.
        pressCount_ = rightCount_ = 0;
        Complete(right ? L"a_open_boxB21R3" : L"a_error_codeB21R3");
    }
}
