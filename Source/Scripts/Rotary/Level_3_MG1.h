// CLevel_3_MG1, the six rotating discs ("Back_03_MG1.xml"): concentric discs
// "S_Kryg_01".."06" (hit meshes "T_Kryg_01".."06") about (2, 0, 59), each
// scrambled on "a_back_start" and turned back by dragging round the centre.
// A disc released within 0.1 of the facing it has in the scene file is
// fixed, but only at an end of the row or beside a fixed disc; with all six
// fixed "a_final_b3_mg1" runs once. Input is taken after
// "a_start_minigame_b3_mg1". "a_skip" spins the loose discs into place.
// "a_HintDnevnik" shows the diary pop-up; while it is up every action but
// its own end ("a_end_HintDnevnik") acts and is then refused. The script
// draws all six discs in the place of "S_Kryg_01".
#pragma once

#include <array>

#include "Scripts/ScriptFrame.h"

class CLevel_3_MG1 : public CScriptLevel {
public:
    struct SDisc {
        qrngame::CStaticObject3D* object = nullptr;
        qrngame::CTriangleObject3D* hitMesh = nullptr;
        qrnmath::Vec3f target{};  // the facing as loaded
        bool free = true;
        float glow = 0.0f;
        bool flashing = false;
    };

    static constexpr int kDiscs = 6;
    static constexpr float kScramble[kDiscs] = {1.374f, 2.1598f, 1.2741f, 0.974f, 3.011f, 0.274f};
    static constexpr qrnmath::Vec3f kCentre{2.0f, 0.0f, 59.0f};

    explicit CLevel_3_MG1(qrngame::CGameCore* core);

    const SDisc& Disc(int index) const { return discs_[index]; }
    int FixedCount() const { return fixed_; }
    bool IsDragging() const { return dragging_; }

    // Whether the move from a to b (offsets from the centre) runs clockwise
    // (x right, z up).
    static bool IsClockwiseMove(const qrnmath::Vec3f& a, const qrnmath::Vec3f& b);
    static bool IsDiscAligned(const SDisc& disc, float tolerance);

    void RenderCustomObject(SBackObject& record) override;

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void Drag(qrngame::CMouseCursor& cursor);
    void LetGo();
    void Fix(SDisc& disc);
    void SpinToSolve(float dt);
    void Finish();

    // Playing; a skip spins the discs home by itself; completed once every
    // disc is fixed (a completed board takes no start and no skip).
    enum class EPhase { Playing, Skipping, Completed };

    std::array<SDisc, kDiscs> discs_{};
    EPhase phase_ = EPhase::Playing;
    bool dragging_ = false;
    int dragged_ = 0;
    int fixed_ = 0;
    float skipTimer_ = 0.0f;
    qrnmath::Vec3f last_{};
    float grabRadius_ = 0.0f;
};
