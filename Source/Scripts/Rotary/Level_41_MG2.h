// CLevel_41_MG2, the three-ring dial ("Back_41_MG2.xml"): three concentric
// rings ("A_krutilka_01".."03", hit meshes "T_krutilka_01".."03") turned by
// dragging round (0, 0, 49). A released ring snaps to the nearest notch, a
// multiple of π/10; when all three rest at their right angles
// (Scripts/Answers/RingDialAnswer.h) after "a_start_b41mg2", "a_final_effect_b41mg2"
// runs once. Grabbing a ring runs "a_text_mg_b41_mg2"; "a_skip" turns the
// rings home without input.
#pragma once

#include <array>

#include "Scripts/ScriptFrame.h"

class CLevel_41_MG2 : public CScriptLevel {
public:
    struct SRing {
        qrngame::CBaseGeometryObject* object = nullptr;
        qrngame::CTriangleObject3D* hitMesh = nullptr;
        bool dragging = false;
        bool snapping = false;
        qrnmath::Vec3f grab{};  // cursor minus centre at the last drag step
        qrnmath::Vec3f centre{0.0f, 0.0f, 49.0f};
        float snapTarget = 0.0f;
        float snapSpeed = 4.0f;  // progress per second
        float snapProgress = 0.0f;
        float grabRadius = 0.0f;
        float rightAngle = 0.0f;
        float current = 0.0f;

        bool IsRight() const;
        // False only on the frame a grab starts.
        bool Update(CBaseBack& scene, float dt, qrngame::CMouseCursor& cursor);
        // Object and hit mesh turned by `delta` from where they face.
        void Turn(float delta);

    private:
        void SetAngle(float angle);
        void Release(CBaseBack& scene);
    };

    static constexpr float kStartAngles[3] = {-1.2566371f, -4.08407f, -5.6548667f};

    explicit CLevel_41_MG2(qrngame::CGameCore* core) : CScriptLevel(core) {}

    const SRing& Ring(int index) const { return rings_[index]; }
    bool IsStarted() const { return started_; }

    // The notch a ring released at `angle` (in (−2π, 0]) snaps to: 0 and
    // −jπ/10 for j = 1..20, the nearest, an earlier one on a tie; −2π stands
    // for 0 a full turn on.
    static float NearestNotch(float angle);

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    std::array<SRing, 3> rings_{};
    bool started_ = false;
};
