// CLevel_43_MG14, the linked wheels ("Back_43_MG14.xml"): two outer rings
// ("S_Kryg_01", "S_Kryg_02", hit meshes "T_Kryg_01", "_02") dragged round
// ring 1's centre through nine positions each, locking when let go at home;
// and four wheels carrying nine pieces: a big wheel ("S_Kryg_03",
// "T_Kryg_03") and three small ones ("S_SKryg%i_01", "T_Small_%.2d"), each
// small wheel sharing its slot 0 with a slot of the big wheel. The big
// wheel follows a drag; a click turns a small wheel a third of a turn.
// With both rings home and every wheel holding its own pieces (whatever
// their facing) "a_Back_43_MG14_complete" runs once.
//
// Started by "del_push_B55KrygCentr" or "B55MG19Start" (which saves the
// mark "S_Back" that starts it on later visits); "winMG19" mutes the grab
// and lock sounds; "a_skip" completes at once and shows the solved board.
#pragma once

#include <array>
#include <vector>

#include "Scripts/ScriptFrame.h"

namespace qrngame {
class CStaticObject3D;
}

class CLevel_43_MG14 : public CScriptLevel {
public:
    struct SRing {
        qrngame::CBaseGeometryObject* object = nullptr;
        qrngame::CTriangleObject3D* hitMesh = nullptr;
        int position = 0;    // 0..8, 0 home
        float sub = 0.0f;    // (−1, 1); 2 units a position
    };
    struct SPiece {
        int orientation = 0;  // 0..2
        qrngame::CBaseGeometryObject* object = nullptr;
    };
    struct SWheel {
        std::array<int, 3> slots{};  // piece indices
        qrnmath::Vec3f centre{};
        float radius = 0.0f;
        int counter = 0;  // 0..2
        qrngame::CTriangleObject3D* hitMesh = nullptr;
        qrngame::CBaseGeometryObject* object = nullptr;
        // The object the centre and radius were measured on: the pieces
        // move in play, so they are measured once per loaded scene.
        const qrngame::CBaseGeometryObject* measuredOn = nullptr;
    };
    using TBoard = std::array<std::array<int, 3>, 4>;

    explicit CLevel_43_MG14(qrngame::CGameCore* core) : CScriptLevel(core) {}

    // Turns wheel `wheel` n steps: its pieces move a slot on and turn; the
    // shared slots follow.
    static void TurnWheel(TBoard& board, std::array<int, 9>& orientations, int wheel, int n);
    static TBoard SolvedBoard();
    static bool IsBoardSolved(const TBoard& board);

    TBoard Board() const;
    const SRing& Ring(int index) const { return rings_[index]; }
    const SPiece& Piece(int index) const { return pieces_[index]; }
    int SelectedWheel() const { return selected_; }
    bool IsStarted() const { return started_; }
    bool IsCompleted() const { return completed_; }

    void RenderCustomObject(SBackObject& record) override;

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void Bind();
    void Reset();
    void ShowSolved();
    void Turn(int wheel, int n);
    void CheckSolved();
    // A sound; `mutable` ones stay quiet while the scene is muted.
    void Sound(const wchar_t* name, bool canMute);
    int PickWheel(int small, const qrnmath::Vec3f& point, const qrnmath::Vec3f& move) const;
    void ChooseWheel(const qrnmath::Vec3f& p);
    void MoveWheel(float dt, float a, qrngame::CMouseCursor& cursor);
    void DragRing(float a, qrngame::CMouseCursor& cursor);
    void Springs(float dt);
    void Pose();

    std::array<SRing, 2> rings_{};
    std::array<SPiece, 9> pieces_{};
    std::array<SWheel, 4> wheels_{};
    bool started_ = false, completed_ = false, pressed_ = false, cancelled_ = false;
    int selected_ = -1;
    int dragged_ = -1;
    float t_ = 0.0f;  // a third of a turn of the selected wheel is 1
    float wheelSpeed_ = 0.0f, ringSpeed_ = 0.0f;
    float ringAngle_ = 0.0f, wheelAngle_ = 0.0f;
    qrnmath::Vec3f last_{};
    float completionTimer_ = 0.0f;
    qrnmath::Vec3f centre_{};
    float radius_ = 0.0f;
    bool holding_ = false;
    bool silent_ = false;
};
