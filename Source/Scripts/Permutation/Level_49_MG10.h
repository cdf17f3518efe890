// CLevel_49_MG10, the sliding stones ("Back_49_MG10.xml"): six numbered
// stones on seven places, six on a ring and one in the centre. The centre
// is linked to every ring place and each ring place to its two ring
// neighbours; one place is always free, and a click on a stone next to it
// slides the stone there with a turn. When each ring place holds its own
// stone the scene runs "a_Back_49_MG10_complete" (once: the stones then
// take no more clicks). A skip completes at once, the stones where they are.
//
// Positions are in the scene's plane seen from above: x to the right, z up.
#pragma once

#include <array>
#include <vector>

#include "Scripts/ScriptFrame.h"

namespace qrngame {
class CBaseObject;
class CTriangleObject3D;
}  // namespace qrngame

class CLevel_49_MG10 : public CScriptLevel {
public:
    static constexpr int kStones = 6;
    static constexpr int kNodes = 7;
    static constexpr int kCentre = 6;

    struct SStone;
    struct SNode {
        qrngame::CBaseObject* Marker = nullptr;  // the scene's, not owned
        SStone* Stone = nullptr;
        std::vector<SNode*> Neighbours;
        float X = 0.0f, Z = 0.0f;
        int Id = 0;

        void PlaceStone(SStone& stone);
        // The first neighbour in list order without a stone, or null.
        SNode* FindFreeNeighbour() const;
        bool HasOwnStone() const;
    };
    struct SStone {
        qrngame::CBaseObject* Object = nullptr;  // the scene's, not owned
        qrngame::CTriangleObject3D* HitMesh = nullptr;
        SNode* Node = nullptr;
        int Id = 0;
        float T = 0.0f;     // 0 at rest, (0, 1] while sliding
        float Glow = 0.0f;  // 0..1
        float Bump = 0.0f;  // 0 none, (0, 1] while shaking off a refused click
        float HomeX = 0.0f, HomeZ = 0.0f;
        float StartX = 0.0f, StartZ = 0.0f;
        float X = 0.0f, Z = 0.0f;
        float EndX = 0.0f, EndZ = 0.0f;
        int Hovered = 0;

        void Reset();
    };

    explicit CLevel_49_MG10(qrngame::CGameCore* core);
    CLevel_49_MG10(const CLevel_49_MG10&) = delete;
    CLevel_49_MG10& operator=(const CLevel_49_MG10&) = delete;

    void RenderCustomObject(SBackObject& record) override;

    // A click on the stone: it slides to its free neighbour, or only bumps.
    void OnClick(SStone& stone);
    // Each ring place holds its own stone (the centre does not count).
    bool IsSolved() const;

    const std::array<SNode, kNodes>& GetNodes() const { return nodes_; }
    const std::array<SStone, kStones>& GetStones() const { return stones_; }
    // The puzzle is done (won or skipped): it completed once and takes no clicks.
    static bool IsDone();
    static bool WasSkipped();
    // The two flags belong to the player's run (Common/RunState.h): a fresh
    // run has neither (another player's story, a test).
    static void ForgetRun();

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void StartVisit();
    void UpdateStone(SStone& stone, float dt, qrngame::CMouseCursor* cursor, bool pressed);
    void Finish();

    std::array<SNode, kNodes> nodes_;
    std::array<SStone, kStones> stones_;
};
