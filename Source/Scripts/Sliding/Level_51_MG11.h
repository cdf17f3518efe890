// CLevel_51_MG11, the latch box ("Back_51_MG11.xml"): nine latches in a box
// of 6 x 6 cells, each sliding along one axis. A held latch follows the
// cursor along its line while the whole next cell that way is free, and
// stops on the last free cell when it is not (the cursor is pulled back onto
// it); on release it snaps to the nearest cell, ties going lower. Pushing
// the main latch into the exit in the left wall of its row solves the box:
// the latch slides out in one second and the scene runs
// "a_b51_mg11_complete" once. "a_skip" puts the main latch outside at once.
//
// The latches are not scene objects: the script loads their models, shadows
// and hit meshes from "Back_51_MG11.QRNM" and "Back_51_MG11.QRNT" (bare
// names: the models' search folders, then the data root) and draws them in
// place of the scene record "S_TenVert3_01". Each hit mesh is the latch's
// cells inset by 4, so a neighbour's outline points on a touching edge stay
// outside it and the collision count answers "are the cells it would cover
// free". A latch whose model does not load is left out of placement,
// collisions and drawing; one without a hit mesh cannot be taken.
//
// Cells: column a and row b run 1..6; a latch's centre (a, b) stands at
// x = 66 a - 211, z = 66 b - 177 (half-integer along a two-cell latch's
// length). Positions are in the scene's plane seen from above: x to the
// right, z up.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "QRNMath/Vec3.h"
#include "Scripts/ScriptFrame.h"

namespace qrngame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qrngame

class CLevel_51_MG11 : public CScriptLevel {
public:
    static constexpr int kLatches = 9;
    static constexpr int kWallPoints = 24;
    static constexpr float kPitch = 66.0f;
    static constexpr float kOriginX = -211.0f;
    static constexpr float kOriginZ = -177.0f;
    // The left wall's point in the main latch's row.
    static constexpr qrnmath::Vec3f kExit{-178.0f, 0.0f, 87.0f};
    static constexpr const wchar_t* kModelFile = L"Back_51_MG11.QRNM";
    static constexpr const wchar_t* kHitMeshFile = L"Back_51_MG11.QRNT";

    struct SLatch {
        float moveTime = 0.0f;  // the snap animation, 0..1
        qrnmath::Vec3f home, start, current, end;
        std::array<qrnmath::Vec3f, 8> samples{};  // outline points; 6 used by a two-cell latch
        std::unique_ptr<qrngame::CStaticObject3D> model, shadow;
        std::unique_ptr<qrngame::CTriangleObject3D> hitMesh;
        int cells = 2;          // 2 or 3
        bool alongX = true;     // the axis it slides on
        float a = 0.0f, b = 0.0f;  // grid coordinates of its centre at the start
        bool snapping = false;
        bool hovered = false;
        qrnmath::Vec3f facing;  // (0, 0, 1) along x, (1, 0, 0) along z

        int SampleCount() const { return cells == 3 ? 8 : 6; }
    };

    struct SLatchBox {
        std::array<SLatch, kLatches> latches;
        int selected = -1;  // the latch held or held last
        std::array<qrnmath::Vec3f, kWallPoints> walls{};
    };

    explicit CLevel_51_MG11(qrngame::CGameCore* core);
    ~CLevel_51_MG11() override;
    CLevel_51_MG11(const CLevel_51_MG11&) = delete;
    CLevel_51_MG11& operator=(const CLevel_51_MG11&) = delete;

    bool InitBack(CBaseEpisod* episode, CBaseBack* parent) override;
    void RenderCustomObject(SBackObject& record) override;

    // Where the centre of grid cell (a, b) stands.
    static qrnmath::Vec3f CellAt(float a, float b);

    const SLatchBox& GetBox() const { return box_; }
    bool IsHolding() const { return holding_; }
    bool IsSolved() const { return solved_; }
    bool IsDone() const { return done_; }

    // For tests and tools: every latch with a model moved to its grid
    // coordinates (a, b), at rest; and the collision count of latch `held`
    // stepped to `at` (the latch is put back afterwards).
    void SetLayout(std::span<const qrnmath::Vec2f> cells);
    int CollisionsAt(int held, const qrnmath::Vec3f& at);

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void LoadLatches();
    void StartVisit();
    void ResetPuzzle();
    void BuildWallPoints();
    void UpdateSamplePoints(SLatch& latch);
    // The latch's current position, hit mesh and model at `position`.
    void PlaceLatch(SLatch& latch, const qrnmath::Vec3f& position);
    int CountCollisions(int held);
    void Skip();

    // The drag (Level_51_MG11Drag.cpp).
    void UpdateDrag(qrngame::CMouseCursor* cursor);
    void Press();
    void Drag(qrngame::CMouseCursor* cursor);
    // Steps the held latch from the anchor toward p a pitch at a time; see
    // the .cpp. `sign` -1 toward lower, +1 toward higher coordinates.
    void StepToward(float p, float sign, qrngame::CMouseCursor* cursor);
    void PutCursorOnLine(float along, qrngame::CMouseCursor* cursor);
    qrnmath::Vec3f OnLine(float along) const;
    void LetGo();
    void Snap(float dt);
    void SlideOut(float dt);

    SLatchBox box_;
    qrnmath::Vec3f pressPoint_, grabOffset_, anchor_, previousCursor_, lastStep_;
    qrnmath::Vec3f cursor_;  // the cursor's scene point this frame
    float movedLastFrame_ = 0.0f;
    bool holding_ = false;
    bool solved_ = false;
    bool done_ = false;  // the completion was asked for
    float slideTime_ = 0.0f;
};
