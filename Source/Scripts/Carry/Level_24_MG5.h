// CLevel_24_MG5, the mechanism of the cellar ("Back_24_MG5.xml"): nine
// parts lie scattered; the player takes one on the cursor and drops it on
// its place. Dropped on its own place in its turn (part 1 first, part 9
// last) it is fixed there; dropped anywhere else, or with a right press,
// it flies home. The part whose turn it is shows its highlight. Nine fixed
// run "a_b24mg5_minigame_end". The parts are drawn by the script in the
// place of "K_Sel_09"; their own records are drawn by the scene as any
// other (the scene data keeps them hidden). "a_skip" fixes every part.
//
// Names, part NN from 01 to 09: "K_B_NN" lying free with its hit mesh
// "TK_B_NN" (it stays where the part lies), "K_C_NN" carried or flying,
// "TK_F_NN" its place (a hit mesh; its position is where the part is
// fixed), "K_Sel_NN" its highlight, "K_F_NN" fixed. Sounds
// "24_Berem_detal_na_kursor", "24_Detal_padaet", "24_Pravilno_ustanavlivaem".
#pragma once

#include <array>

#include "Scripts/Carry/InterpolatePath.h"
#include "Scripts/ScriptFrame.h"

namespace qrngame {
class CBaseGeometryObject;
class CTriangleObject3D;
}  // namespace qrngame

class CLevel_24_MG5 : public CScriptLevel {
public:
    static constexpr int kParts = 9;
    static constexpr float kMoveSpeed = 8.0f;

    enum class EPartState { Free, Carried, Fixed };

    struct SCarriedPart {
        qrngame::CBaseGeometryObject* body = nullptr;
        qrngame::CBaseGeometryObject* carriedLook = nullptr;
        qrngame::CTriangleObject3D* bodyHit = nullptr;
        qrngame::CTriangleObject3D* placeHit = nullptr;
        qrngame::CBaseObject* highlight = nullptr;
        qrngame::CBaseObject* fixedLook = nullptr;
        qrnmath::Vec3f home;
        SPathMove move;  // its position is the part's
        qrnmath::Vec3f carryOffset;
        EPartState state = EPartState::Free;
        bool carried = false;
        bool hovered = false;
    };

    struct SPartOrderEntry {
        int part = 0;
        int next = 0;
        bool allowed = false;
    };

    explicit CLevel_24_MG5(qrngame::CGameCore* core) : CScriptLevel(core) {}

    const SCarriedPart& Part(int index) const { return parts_[static_cast<size_t>(index)]; }
    int FixedCount() const { return fixedCount_; }
    bool IsCarrying() const { return carrying_; }
    // The part whose turn it is (from 0), -1 when none is.
    int PartInTurn() const;

    void RenderCustomObject(SBackObject& record) override;

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void Start();
    void Skip();
    void Hover();
    void Input();
    void Drop(SCarriedPart& part, int index);
    void SendHome(SCarriedPart& part);
    void Draw();

    std::array<SCarriedPart, kParts> parts_{};
    std::array<SPartOrderEntry, kParts + 1> order_{};
    std::array<int, kParts> drawOrder_{};
    qrnmath::Vec3f cursorPoint_;
    bool carrying_ = false;
    int fixedCount_ = 0;
    // Waiting until the scene starts it, then playing until every part is
    // fixed; a finished board is still drawn.
    enum class EPhase { Waiting, Playing, Finished };
    EPhase phase_ = EPhase::Waiting;
    bool hovering_ = false;
};
