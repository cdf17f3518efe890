// CLevel_19_MG4, the three-dial lock ("Back_19_MG4.xml"). A left click on a
// dial ("TM_Krutilka<n>") turns it one digit up, a right click one down; the
// dial's digit is shown by three objects per digit ("S_Sector<n>_<v>",
// "S_Yacheyka<n>_<v>", "O_Krutilka<n>_<v>"). A dial arriving at its digit
// of the combination runs "start_particle_minigame19MG4"; all three on it
// run "End_mini_game_back19MG4". "a_skip" makes the dials turn themselves
// to the combination, a step about every 0.4 s.
//
// Every start shows each dial's 0 (and hides its other digits) as it sets
// the dial to 0, so a revisit does not show the last visit's digits; the
// dials' hit meshes are looked up at every start (a scene loaded again has
// new ones), not kept from the first. The lock opens once: after "End_mini_game_back19MG4" it takes no input
// and does no automatic turning until "a_back_start" or
// "a_enable_mini_game_back19mg4", rather than asking for the completion in
// every frame while the combination stands.
#pragma once

#include <array>

#include "Scripts/ScriptFrame.h"
#include "Scripts/Locks/LockRules.h"

namespace qrngame {
class CTriangleObject3D;
}

// Enabled is the frame's armed state: "a_back_start" and
// "a_enable_mini_game_back19mg4" arm, "a_disable_mini_game_back19mg4" and
// the completion disarm.
class CLevel_19_MG4 : public CScriptLevel {
public:
    static constexpr int kDials = 3;

    explicit CLevel_19_MG4(qrngame::CGameCore* core);

    int DialValue(int dial) const { return dials_[static_cast<size_t>(dial)].Value(); }
    bool IsCombinationSet() const;
    bool IsSkipping() const { return skip_; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void BindDial(int dial);
    void TurnDial(int dial, bool up);
    void ShowDigit(int dial, int digit, int visible);
    void HandleDialInput(int dial, qrngame::CMouseCursor* cursor);

    std::array<qrngame::CTriangleObject3D*, kDials> hitMeshes_{};
    std::array<DialCounter, kDials> dials_{};
    bool skip_ = false;
    float skipTimer_ = 0.0f;
};
