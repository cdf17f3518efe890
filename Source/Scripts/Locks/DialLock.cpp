/*
 * Runs a lock of three digit dials, turned by mouse clicks or, after a skip, by a timer. Both ways
 * go through TurnDial, which swaps the visible digit and steps the counter. OnFrame then checks
 * the combination, so a skipped lock completes by the same path as a played one. Input and timer
 * work only while the level is armed and all three hit meshes are bound.
 */
#include "Scripts/Locks/DialLock.h"

#include "QRNCore/Utf.h"
#include "QRNCore/WideFormat.h"
#include "Scripts/Answers/LockAnswers.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

constexpr const wchar_t* kDigitPrefixes[] = {L"S_Sector", L"S_Yacheyka", L"O_Krutilka"};
constexpr float kSkipRate = 2.5f;  // automatic steps: one each time the timer passes 1
constexpr const wchar_t* kTurnSound = L"19_Provorachivaem_krutilku";

// Dial 2 turns down to its digit, the other two up.
bool TurnsUp(int dial) { return dial != 1; }

int Digit(int dial) { return lockanswers::kDialCombination[static_cast<size_t>(dial)]; }

}  // namespace

CLevel_19_MG4::CLevel_19_MG4(qrngame::CGameCore* core) : CScriptLevel(core) {}

bool CLevel_19_MG4::IsCombinationSet() const {
    for (int dial = 0; dial < kDials; ++dial)
        if (DialValue(dial) != Digit(dial)) return false;
    return true;
}

void CLevel_19_MG4::BindDial(int dial) {
    // Looked up at every start: a scene loaded again has new hit meshes.
    hitMeshes_[static_cast<size_t>(dial)] = Binder().HitMesh(NumberedName(L"TM_Krutilka%d", dial + 1), ENeed::Required);
    dials_[static_cast<size_t>(dial)].Reset();
    // The dial counts from 0 again, so it shows 0 again.
    for (int digit = 0; digit <= 9; ++digit) ShowDigit(dial, digit, digit == 0 ? 1 : 0);
}

void CLevel_19_MG4::ShowDigit(int dial, int digit, int visible) {
    // Dial index 1 with digit 7 addresses "S_Sector2_7", "S_Yacheyka2_7" and "O_Krutilka2_7".
    for (const wchar_t* prefix : kDigitPrefixes)
        ApplyVisible(qrncore::FormatWide(L"%s%d_%d", prefix, dial + 1, digit), visible, L"", 0);
}

void CLevel_19_MG4::TurnDial(int dial, bool up) {
    DialCounter& counter = dials_[static_cast<size_t>(dial)];
    // The old digit has to be hidden before the step, because afterwards Value() gives the new
    // one.
    ShowDigit(dial, counter.Value(), 0);
    if (up)
        counter.StepUp();
    else
        counter.StepDown();
    ShowDigit(dial, counter.Value(), 1);
    if (counter.Value() == Digit(dial)) Run(L"start_particle_minigame19MG4");
}

void CLevel_19_MG4::HandleDialInput(int dial, qrngame::CMouseCursor* cursor) {
    if (!PickAt(hitMeshes_[static_cast<size_t>(dial)], cursor)) return;
    if (IsMouse(GetCore(), EMouse::LeftPress)) {
        TurnDial(dial, true);
        PlayOnce(GetCore(), kTurnSound);
    }
    if (IsMouse(GetCore(), EMouse::RightPress)) {
        TurnDial(dial, false);
        PlayOnce(GetCore(), kTurnSound);
    }
}

int CLevel_19_MG4::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        for (int dial = 0; dial < kDials; ++dial) BindDial(dial);
        skipTimer_ = 0.0f;
        // Only this start ends a skip; disabling and enabling the game leaves skip_ as it is.
        skip_ = false;
        Arm();
    } else if (qrncore::EqualsNoCase(name, L"a_enable_mini_game_back19mg4")) {
        Arm();
    } else if (qrncore::EqualsNoCase(name, L"a_disable_mini_game_back19mg4")) {
        Disarm();
    } else if (qrncore::EqualsNoCase(name, L"a_skip")) {
        skip_ = true;
    }
    return 1;
}

void CLevel_19_MG4::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    const bool bound = hitMeshes_[0] && hitMeshes_[1] && hitMeshes_[2];
    if (!cursor || !IsArmed() || !bound) return;
    if (!skip_) {
        for (int dial = 0; dial < kDials; ++dial) HandleDialInput(dial, cursor);
    } else if (skipTimer_ <= 1.0f) {
        // With frames of 0.03 s the timer grows by 0.075, passes 1 on the 14th frame, and the 15th
        // turns a dial.
        skipTimer_ += kSkipRate * dt;
    } else {
        skipTimer_ = 0.0f;
        for (int dial = 0; dial < kDials; ++dial) {
            if (DialValue(dial) == Digit(dial)) continue;
            TurnDial(dial, TurnsUp(dial));
            // One step per round: the first dial not yet on its digit turns until it arrives, then
            // the next one follows.
            break;
        }
    }
    if (IsCombinationSet()) Complete(L"End_mini_game_back19MG4");
}
