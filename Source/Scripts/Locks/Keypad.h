// CRegion_21_3, the strongbox keypad ("Back_21_reg_3.xml"): nine keys
// ("T_KnopkaDown<k>"), a six-digit code. Each press shows the key down
// ("S_KnopkaDown<k>") for 0.2 s and its digit in the display
// ("S_R<place>_<kk>", place 1..6); after exactly six presses the keypad
// opens the box ("a_open_boxB21R3") or reports a wrong code
// ("a_error_codeB21R3") and goes idle. "a_start_boxB21R3" and
// "a_stop_boxB21R3" switch it on and off; while it is off and
// "a_EmptyClickB21R3" was run, a click says why ("a_tekst_B21R3").
//
// A key's timer starts again from 0 each time it pops up, so its next press
// stays down its full 0.2 s, and the last key of a code pops up too though
// the keypad has gone idle; the keypad goes idle before its verdict runs,
// so a verdict that switches it on again for a new try keeps it on; a
// seventh press in the frame of the sixth is not taken.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Scripts/ScriptFrame.h"

namespace qrngame {
class CTriangleObject3D;
}

// Switched on is the frame's armed state.
class CRegion_21_3 : public CScriptRegion {
public:
    static constexpr int kKeys = 9;
    static constexpr int kCodeLength = 6;
    static constexpr float kPopUpSeconds = 0.2f;

    struct SKey {
        qrngame::CTriangleObject3D* hitMesh = nullptr;
        std::wstring display;  // "S_KnopkaDown<k>"
        int32_t pressed = 0;
        float timer = 0.0f;
    };

    explicit CRegion_21_3(qrngame::CGameCore* core);

    bool InitBack(CBaseEpisod* episode, CBaseBack* parent) override;

    int PressCount() const { return pressCount_; }
    const SKey& Key(int index) const { return keys_[static_cast<size_t>(index)]; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void Press(int index);

    int32_t emptyClick_ = 0;
    int32_t pressCount_ = 0;
    int32_t rightCount_ = 0;
    std::array<int32_t, kCodeLength> code_{};
    std::array<SKey, kKeys> keys_{};
};
