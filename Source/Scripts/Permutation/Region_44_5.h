// CRegion_44_5, the six-chip row ("Back_44_reg_5.xml"): six chips on a row of
// six slots. A click on a chip makes its two neighbours trade places (a click
// on an end chip, the two end chips); the two hop along an arc. When every
// chip stands on its home slot (Scripts/Answers/SixChipRowHome.h) the region runs
// "a_cod_rightB44R5", and from then on the stone "F_B45Kamen2" rides the
// board "A_doska" while the glint "O_blikKamen_01" is there.
//
// The chips and the flags belong to the player's run (Common/RunState.h): a
// visit rebuilds them unless the region's task ("find",
// "a_b44_r5_fake_mg_complete") says the row was done, and another player's
// story starts without them.
// The hop bulges in x: the row runs along z so that the hop shows as an arc.
#pragma once

#include <array>

#include "Scripts/ScriptFrame.h"

namespace qrngame {
class CBaseObject;
class CTriangleObject3D;
}  // namespace qrngame

class CRegion_44_5 : public CScriptRegion {
public:
    static constexpr int kChips = 6;

    struct SRowChip {
        qrngame::CBaseObject* Look = nullptr;  // the scene's, not owned
        qrngame::CBaseObject* SelectLook = nullptr;
        qrngame::CTriangleObject3D* HitMesh = nullptr;
        int HomeSlot = 0;
        int Slot = 0;
        float Progress = 0.0f;  // above 0 while hopping
        float SelectAlpha = 0.0f;
        float PlaceX = 0.0f, PlaceZ = 0.0f;  // where it was put at the start
        float FromX = 0.0f, FromZ = 0.0f;
        float X = 0.0f, Z = 0.0f;
        float ToX = 0.0f, ToZ = 0.0f;
        int Hovered = 0;
        int ArcSide = 1;

        bool IsMoving() const { return Progress > 0.0f; }
    };

    explicit CRegion_44_5(qrngame::CGameCore* core);

    void RenderCustomObject(SBackObject& record) override;

    // Chip 1..6 is entry 0..5.
    static const std::array<SRowChip, kChips>& GetChips();
    static bool IsSolved();
    static bool IsSkipped();
    // The chip standing still on the slot, -1 when none.
    static int ChipInSlot(int slot);
    // A new run: no row set out yet (another player's story, tests).
    static void ForgetRun();

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void StartVisit();
    void Skip();
    void StepChip(SRowChip& chip, float dt, qrngame::CMouseCursor* cursor);
    void ExchangeSelected();

    qrngame::CBaseObject* glint_ = nullptr;
    qrngame::CBaseObject* stone_ = nullptr;
    qrngame::CBaseObject* board_ = nullptr;
};
