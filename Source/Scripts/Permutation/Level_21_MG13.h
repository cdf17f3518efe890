// CLevel_21_MG13, the signal board ("Back_21_MG13.xml"): 18 two-coloured
// chips in three columns of six and ten buttons between them. A button turns
// the colours of the four chips around it a quarter turn (the chips swing
// round the button and back while their colours move on one place); the
// board is set when its colours form the checkerboard, and the scene's
// "b21mg13_complete" runs in the frame after.
//
// Positions are in the scene's plane seen from above: x to the right, z up.
// Buttons are numbered 0-4 up the left column and 5-9 up the right one.
//
// Two flags belong to the player's run, not to the visit (Common/RunState.h):
// the board has been started (clicks and chips drawn from then on) and it
// has been won (a skip then does nothing). A new start of the scene clears
// the win with the board, so the story played again can be skipped again;
// another player's story starts without either.
#pragma once

#include <array>
#include <vector>

#include "Scripts/ScriptFrame.h"
#include "QRNMath/Vec3.h"

namespace qrngame {
class CBaseObject;
}

class CLevel_21_MG13 : public CScriptLevel {
public:
    static constexpr int kColumns = 3;
    static constexpr int kRows = 6;
    static constexpr int kChips = kColumns * kRows;
    static constexpr int kButtons = 10;
    static constexpr int kGreen = 0;
    static constexpr int kYellow = 1;

    // One button; a chip is a button with its two colour looks and its swing.
    struct CModel {
        qrngame::CBaseObject* Model = nullptr;  // the scene's, not owned
        qrnmath::Vec3f Position;
        float Glow = 0.0f;  // 0 dark, towards 1 while the cursor is on it
    };
    struct CStone : CModel {
        qrngame::CBaseObject* Green = nullptr;
        qrngame::CBaseObject* Yellow = nullptr;
        qrnmath::Vec3f Home, MoveStart, MoveEnd;
        float T = 0.0f;  // 0 at rest, (0, 1] while swinging
        int Colour = kGreen;
    };

    explicit CLevel_21_MG13(qrngame::CGameCore* core);

    void RenderCustomObject(SBackObject& record) override;

    // Chip k = 6 * column + row, row 0 at the bottom.
    static int StartColour(int chip);
    static int TargetColour(int chip);

    // The per-frame rules with the cursor point on the plane (y 0) and
    // whether the left button went down this frame.
    void Play(float dt, const qrnmath::Vec3f& cursor, bool pressed);
    void ResetBoard();
    void SkipToTarget();
    bool IsTargetLayout() const;

    const std::array<CStone, kChips>& GetChips() const { return chips_; }
    const std::array<CModel, kButtons>& GetButtons() const { return buttons_; }
    bool IsBusy() const { return busy_; }
    bool IsSolved() const { return phase_ != EPhase::Playing; }
    bool IsFinished() const { return phase_ == EPhase::Finished; }

    // The run's two flags; ForgetRun starts a fresh run (another player's
    // story, a test).
    static bool IsStarted();
    static bool IsWon();
    static void ForgetRun();

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    bool PressButtonAt(const qrnmath::Vec3f& cursor);
    void UpdateGlows(float dt, const qrnmath::Vec3f& cursor);
    void MoveChips(float dt);
    void TurnQuadColours();

    qrngame::CBaseObject* back_ = nullptr;
    std::array<CStone, kChips> chips_;
    std::array<CModel, kButtons> buttons_;
    qrnmath::Vec3f cursorPoint_;
    // The last pressed button's chips: upper left, upper right, lower left,
    // lower right.
    std::array<int, 4> quad_{-1, -1, -1, -1};
    // Playing until the colours match; solved in that frame, finished (the
    // completion run) in the next.
    enum class EPhase { Playing, Solved, Finished };
    EPhase phase_ = EPhase::Playing;
    bool busy_ = false;  // a press is turning chips: no other press, no glow
};

// rows x columns points in row-major order, point (row, column) at
// (x0 + row * dx, 0, z0 + column * dz): the board's chips are (3, 6, -97,
// -169, 88, 88), its buttons (2, 5, -54, -123, 88, 88).
std::vector<qrnmath::Vec3f> MakePointGrid(int rows, int columns, float x0, float z0, float dx, float dz);
