// CLevel_33_MG11, the planet orbits ("Back_33_MG11.xml"): three planets on
// circles about (-6, 0, 67). Dragging a planet along its orbit carries a
// second one along at a fixed fraction of the turn (planet 0 takes planet 2
// at 0.4, planet 1 takes planet 0 at -0.3, planet 2 takes planet 1 at
// 0.35); with all three within 2.5 of their targets "Back33_MG11_is_end"
// runs once. Hovering a planet shows its selection. "a_skip" creeps every
// planet forward to its target.
#pragma once

#include <array>

#include "Scripts/ScriptFrame.h"

class CLevel_33_MG11 : public CScriptLevel {
public:
    struct SPlanetRow {
        const wchar_t* planet;
        const wchar_t* selection;
        const wchar_t* hitMesh;
        qrnmath::Vec3f start;
        qrnmath::Vec3f target;
        int linked;
        float factor;
    };
    static const SPlanetRow kPlanets[3];
    static constexpr qrnmath::Vec3f kCentre{-6.0f, 0.0f, 67.0f};

    explicit CLevel_33_MG11(qrngame::CGameCore* core) : CScriptLevel(core) {}

    qrnmath::Vec3f PlanetAt(int index) const;
    bool IsActive() const { return phase_ != EPhase::Idle; }
    int Selected() const { return selected_; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    struct SPlanet {
        qrngame::CBaseGeometryObject* planet = nullptr;
        qrngame::CBaseGeometryObject* selection = nullptr;
        qrngame::CBaseGeometryObject* hitMesh = nullptr;
    };

    // Puts the planet's three objects at `point` (x, z; each keeps its y).
    void MovePlanet(int index, const qrnmath::Vec3f& point);
    void TurnPlanet(int index, float angle);
    void TurnPlanets(float delta);
    bool AtTargets() const;
    void Win();
    void ShowHovered(const qrnmath::Vec3f& point, bool select);
    void SkipStep(float dt);

    // Idle before the start and after the win; a skip turns the planets
    // home by themselves.
    enum class EPhase { Idle, Playing, Skipping };

    std::array<SPlanet, 3> planets_{};
    EPhase phase_ = EPhase::Idle;
    bool dragging_ = false;
    // The planet whose selection shows (-1: none), as last applied.
    static constexpr int kHoverUnknown = -2;
    int shownHover_ = kHoverUnknown;
    int selected_ = -1;
    qrnmath::Vec3f grab_{};
    float grabRadius_ = 0.0f;
    float previousStep_ = 0.0f;
};
