// The two symbol locks, close-ups of five symbol buttons pressed in a fixed
// order ("Back_7_reg_5.xml", "Back_44_reg_4.xml"). Each button can be
// pressed once per try; the frame after the fifth press the lock judges
// the order against the answer both share (IsTargetSequence) and runs its
// right or wrong action, then waits for its arming action again. The
// hovered button is drawn highlighted by its custom-drawn record.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Scripts/ScriptFrame.h"

namespace qrngame {
class CTriangleObject3D;
}

struct SSymbolLockTraits {
    const wchar_t* hitFormat;      // 1..5
    const wchar_t* recordFormat;   // the custom-drawn record of each button
    const wchar_t* armAction;
    const wchar_t* pressedFormat;  // shown when pressed
    const wchar_t* pressSound;
    const wchar_t* pressAction;
    bool actionBeforeReveal;  // the press action runs first, else after the sound
    const wchar_t* rightAction;
    const wchar_t* wrongAction;
    // Records drawn only while their button is hovered; else all are drawn,
    // the hovered one once more as a bright overlay first.
    bool drawHoveredOnly;
};

class CSymbolLock : public CScriptRegion {
public:
    static constexpr int kButtons = 5;

    CSymbolLock(qrngame::CGameCore* core, const SSymbolLockTraits& traits);

    void RenderCustomObject(SBackObject& record) override;

    int PressCount() const { return pressCount_; }
    int Hovered() const { return hovered_; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void Press(int button);
    int RecordButton(const SBackObject& record) const;

    const SSymbolLockTraits& traits_;
    // The buttons' record names, made once: every record drawn is matched against them.
    std::array<std::wstring, kButtons> recordNames_;
    int32_t pressCount_ = 0;
    std::array<int32_t, kButtons> recorded_{};
    int32_t hovered_ = -1;
    std::array<int32_t, kButtons> active_{1, 1, 1, 1, 1};
    std::array<qrngame::CTriangleObject3D*, kButtons> hitMeshes_{};
};

class CRegion_7_5 : public CSymbolLock {
public:
    explicit CRegion_7_5(qrngame::CGameCore* core);
};

class CRegion_44_4 : public CSymbolLock {
public:
    explicit CRegion_44_4(qrngame::CGameCore* core);
};
