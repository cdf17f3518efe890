// CLevel_46_1, the stone field over the pyramid ("Back_46-1.xml"): sixty-
// five loose stones cover a buried pyramid. A stone pressed and pulled more
// than 5 away is flung along the pull, and a random share of the fling goes
// to the stones within 75 of it; the stones glide under a fixed-step model
// with damping (no collisions, no bounds). Whenever the area within 100 of
// the pyramid's centre becomes clear the scene runs
// "a_b46_1_can_take_pyramid" (which also ends the flinging), and
// "a_b46_1_can_not_take_pyramid" when a stone drifts back in. A skip, and a
// visit after the pyramid was taken, push the stones near the centre away.
// The mask "S_Maska" trails the cursor on a spring.
//
// Positions are in the scene's plane seen from above: x to the right, z up.
#pragma once

#include <array>
#include <memory>

#include "Scripts/ScriptFrame.h"
#include "Scripts/SpringFollower.h"

namespace ParticleEngine {
class CParticleEffect;
}
namespace qrngame {
class CBaseGeometryObject;
class CTriangleObject3D;
}  // namespace qrngame

class CLevel_46_1 : public CScriptLevel {
public:
    static constexpr int kStones = 65;
    static constexpr float kStep = 0.01f;  // the physics' fixed step, seconds
    static constexpr qrnmath::Vec3f kPyramidCentre{-330.0f, 0.0f, 67.0f};

    struct SStone {
        qrnmath::Vec3f acceleration, velocity, position;
        qrngame::CBaseGeometryObject* stone = nullptr;   // the scene's, not owned
        qrngame::CBaseGeometryObject* shadow = nullptr;  // the scene's, not owned
        qrngame::CTriangleObject3D* hitMesh = nullptr;   // the scene's, not owned
        bool dragged = false;
        qrnmath::Vec3f pressPoint;
        std::unique_ptr<ParticleEngine::CParticleEffect> bubbles;  // null when its file did not load

        // One fixed step of h seconds; the objects follow.
        void Step(float h);
        // Undragged and still, bubbles stopped.
        void Reset();
    };

    explicit CLevel_46_1(qrngame::CGameCore* core);
    ~CLevel_46_1() override;
    CLevel_46_1(const CLevel_46_1&) = delete;
    CLevel_46_1& operator=(const CLevel_46_1&) = delete;

    bool InitBack(CBaseEpisod* episode, CBaseBack* parent) override;
    void RenderCustomObject(SBackObject& record) override;
    int UpdateObjects3D(float dt, qrngame::CMouseCursor* cursor) override;

    const std::array<SStone, kStones>& GetStones() const { return stones_; }
    bool IsLocked() const { return locked_; }
    bool IsPyramidFree() const { return pyramidFree_; }
    // Physics time not yet stepped.
    float GetClock() const { return clock_; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void StartVisit();
    void PushFromCentre(SStone& stone) const;
    void UpdateDrag(SStone& stone, float dt, qrngame::CMouseCursor* cursor);
    void Fling(SStone& stone, const qrnmath::Vec3f& pull);
    void StartBubbles(SStone& stone);
    void TestPyramid();

    std::array<SStone, kStones> stones_;
    qrngame::CBaseGeometryObject* mask_ = nullptr;
    CSpringFollower maskSpring_{SSpring{4.0f, 1.5f, 50.0f, 50.0f}};
    bool held_ = false;
    bool locked_ = false;
    bool pyramidFree_ = true;
    bool pyramidWasFree_ = false;
    float clock_ = 0.0f;
};
