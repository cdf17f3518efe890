// CLevel_47_MG7, the nested weights ("Back_47_MG7.xml"): five weights slide
// in x, each between the two ends of its own track. Dragging a weight
// carries every weight of equal or lower rank, and the whole group stops
// when any member reaches the end of its track (the cursor is pulled back
// onto the grab point). A weight within 5 of x = 0 counts as fixed; with
// all five fixed the scene runs "a_Back_47_MG7_complete" once. Input waits
// for "a_start_minigame_b47mg7"; weights 1 and 2 are drawn only once placed.
// Two moves that do nothing run an action the episode answers with a tip:
// a weight beside its place clicked without a drag ("a_b47mg7_tell_drag")
// and a drag whose group a lighter member holds at the end of its track
// ("a_b47mg7_tell_held", once a hold).
//
// Positions are in the scene's plane seen from above: x to the right, z up.
#pragma once

#include <array>
#include <memory>

#include "Scripts/ScriptFrame.h"

namespace ParticleEngine {
class CParticleEffect;
}
namespace qrngame {
class CBaseGeometryObject;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qrngame

class CLevel_47_MG7 : public CScriptLevel {
public:
    static constexpr int kWeights = 5;
    static constexpr int kBars = 6;  // one per weight, the last for the whole puzzle
    static constexpr float kFixed = 5.0f;
    static constexpr const wchar_t* kTellDrag = L"a_b47mg7_tell_drag";
    static constexpr const wchar_t* kTellHeld = L"a_b47mg7_tell_held";

    struct SWeight {
        qrngame::CStaticObject3D* eyeA = nullptr;  // the scene's objects, not owned
        qrngame::CStaticObject3D* eyeB = nullptr;
        qrngame::CStaticObject3D* weight = nullptr;
        qrngame::CStaticObject3D* green = nullptr;
        qrngame::CStaticObject3D* red = nullptr;
        qrngame::CTriangleObject3D* hitMesh = nullptr;
        qrnmath::Vec3f grabOffset;  // cursor point minus weight position at the press
        bool moving = false;
        int rank = 0;
        float glow = 0.0f;
        float lockFade = 0.0f;
        float trackHigh = 350.0f, trackLow = -350.0f;
        bool hitHigh = false, fixed = false, hitLow = false;
        std::unique_ptr<ParticleEngine::CParticleEffect> sparks;  // null when its file did not load

        float X() const;
    };

    explicit CLevel_47_MG7(qrngame::CGameCore* core);
    ~CLevel_47_MG7() override;
    CLevel_47_MG7(const CLevel_47_MG7&) = delete;
    CLevel_47_MG7& operator=(const CLevel_47_MG7&) = delete;

    bool InitBack(CBaseEpisod* episode, CBaseBack* parent) override;
    void RenderCustomObject(SBackObject& record) override;
    int UpdateObjects3D(float dt, qrngame::CMouseCursor* cursor) override;

    const std::array<SWeight, kWeights>& GetWeights() const { return weights_; }
    const std::array<float, kBars>& GetProgress() const { return progress_; }
    bool IsDone() const { return done_; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void StartVisit();
    void Drag(qrnmath::Vec3f& point, qrngame::CMouseCursor* cursor);
    // Puts the weight at x within its track: true when it had to be held at an end.
    bool PlaceOnTrack(SWeight& weight, float x);
    void PutCursorOn(const SWeight& weight, qrnmath::Vec3f& point, qrngame::CMouseCursor* cursor) const;
    void FollowWeight(SWeight& weight);
    void UpdateFixing(float dt);
    void DrawWeight(SWeight& weight);

    std::array<qrngame::CStaticObject3D*, kBars> bars_{};
    std::array<qrngame::CStaticObject3D*, kBars> overlays_{};
    qrngame::CStaticObject3D* piece_ = nullptr;
    std::array<float, kBars> progress_{};
    bool holding_ = false;
    int grabbed_ = -1;
    bool holdMoved_ = false;  // the hold moved its weight or met an end: not a bare click
    bool holdTold_ = false;   // the hold's group was held by a member, and told so
    qrnmath::Vec3f point_;  // the last cursor point the puzzle was given
    std::array<SWeight, kWeights> weights_;
    bool started_ = false, done_ = false, placed1_ = false, placed2_ = false;
    float eyePhase_ = 0.0f;
    float eyeAlpha_ = 0.0f;
};
