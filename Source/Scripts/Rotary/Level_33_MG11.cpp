/*
 * Runs a puzzle in which planets are dragged round a common centre, each drag also turning one
 * linked planet. "a_back_start" binds and places the objects and opens play; from then on OnFrame
 * first tests for the win, then handles hover, grab, drag and release. A skip hands the frames to
 * SkipStep, which turns the planets without the cursor. Both ways end in Win, which puts the phase
 * back to Idle, where frames do nothing.
 */
#include "Scripts/Rotary/Level_33_MG11.h"

#include <cmath>
#include <numbers>

#include "Common/MathHelpers.h"
#include "QRNCore/Utf.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/Rotary/GrabCircle.h"
#include "Scripts/ScriptInput.h"

// The last two values are the linked planet and its share of the turn: dragging row 0 by 0.5 rad
// turns planet 2 by 0.2, dragging row 1 by 0.5 turns planet 0 by -0.15.
const CLevel_33_MG11::SPlanetRow CLevel_33_MG11::kPlanets[3] = {
    {L"S_Ypiter", L"S_SelYpiter", L"T_Ypiter", {144.70834f, 1.0f, 207.44212f}, {-5.0f, 1.0f, -139.0f}, 2, 0.4f},
    {L"S_Ambr", L"S_SelAmbr", L"T_Ambr", {-102.54110f, 3.0f, 168.40914f}, {-4.0f, 3.0f, -73.0f}, 0, -0.3f},
    {L"S_Venera", L"S_SelVenera", L"T_Venera", {-48.895287f, 5.0f, 0.62989753f}, {-4.0f, 5.0f, -12.0f}, 1, 0.35f},
};

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kHitMeshY = 20.0f;
}  // namespace

qrnmath::Vec3f CLevel_33_MG11::PlanetAt(int index) const {
    const SPlanet& planet = planets_[index];
    // A planet that was not bound counts as standing at its start, which is far from its target,
    // so AtTargets stays false.
    return planet.planet ? planet.planet->GetPosition3D() : kPlanets[index].start;
}

void CLevel_33_MG11::MovePlanet(int index, const qrnmath::Vec3f& point) {
    for (qrngame::CBaseGeometryObject* object :
         {planets_[index].planet, planets_[index].selection, planets_[index].hitMesh})
        if (object) object->SetPosition3D({point.x, object->GetPosition3D().y, point.z});
}

// Works from the planet's own position; the selection and hit mesh take their x and z from the
// result, so the three stay stacked.
void CLevel_33_MG11::TurnPlanet(int index, float angle) {
    qrnmath::Vec3f offset = PlanetAt(index) - kCentre;
    RotateAroundY(offset, angle);
    MovePlanet(index, kCentre + offset);
}

// The link is followed one step only: the linked planet does not pass the turn on to its own
// linked one. Needs selected_ to be a valid index.
void CLevel_33_MG11::TurnPlanets(float delta) {
    TurnPlanet(selected_, delta);
    const SPlanetRow& row = kPlanets[selected_];
    TurnPlanet(row.linked, row.factor * delta);
}

bool CLevel_33_MG11::AtTargets() const {
    for (int i = 0; i < 3; ++i)
        if (VecLength(PlanetAt(i) - kPlanets[i].target) >= 2.5f) return false;
    return true;
}

void CLevel_33_MG11::Win() {
    for (int i = 0; i < 3; ++i)
        if (planets_[i].planet) planets_[i].planet->SetPosition3D(kPlanets[i].target);
    // Idle is set before the action runs, so from here on a skip is refused and OnFrame returns at
    // once.
    phase_ = EPhase::Idle;
    Run(L"Back33_MG11_is_end");
}

// Finds the first planet whose hit mesh lies under the point. With select set, a hit also becomes
// selected_; a miss leaves selected_ alone, so the caller clears it beforehand.
void CLevel_33_MG11::ShowHovered(const qrnmath::Vec3f& point, bool select) {
    int hovered = -1;
    for (int i = 0; i < 3 && hovered < 0; ++i)
        if (IsOver(static_cast<const qrngame::CTriangleObject3D*>(planets_[i].hitMesh), point)) hovered = i;
    if (select && hovered >= 0) selected_ = hovered;
    // Each showing is a visibility the scene saves: applied when the hovered
    // planet changes, not every frame. The first hovered one is shown and
    // those before it hidden; with none hovered, all are hidden.
    if (hovered == shownHover_) return;
    shownHover_ = hovered;
    const int last = hovered < 0 ? 2 : hovered;
    for (int i = 0; i <= last; ++i) ApplyVisible(kPlanets[i].selection, i == hovered ? 1 : 0, L"", 0);
}

int CLevel_33_MG11::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        // Matches no hover result, not even -1, so the first ShowHovered call applies the
        // visibilities whatever it finds.
        shownHover_ = kHoverUnknown;
        for (int i = 0; i < 3; ++i) {
            const SPlanetRow& row = kPlanets[i];
            SPlanet& planet = planets_[i];
            planet.planet = Binder().Bind(row.planet, {}, ENeed::Required).geometry;
            planet.selection = Binder().Bind(row.selection, {}, ENeed::Optional).geometry;
            planet.hitMesh = Binder().HitMesh(row.hitMesh, ENeed::Required);
            if (planet.planet) planet.planet->SetPosition3D(row.start);
            if (planet.selection) planet.selection->SetPosition3D(row.start + qrnmath::Vec3f{0.0f, 1.0f, 0.0f});
            if (planet.hitMesh) planet.hitMesh->SetPosition3D({row.start.x, kHitMeshY, row.start.z});
        }
        // A skip of an earlier visit is over.
        phase_ = EPhase::Playing;
        dragging_ = false;
        selected_ = -1;
    } else if (qrncore::EqualsNoCase(name, L"a_skip")) {
        // Nothing to skip before the start or after the win.
        if (phase_ == EPhase::Playing) phase_ = EPhase::Skipping;
    }
    return 1;
}

void CLevel_33_MG11::SkipStep(float dt) {
    for (int i = 0; i < 3; ++i) {
        if (!planets_[i].planet) continue;
        const qrnmath::Vec3f target = kPlanets[i].target;
        // The catch distance is wider than the 2.5 of AtTargets; a planet inside it is set exactly
        // on its target. Each planet turns by itself here, without its link.
        if (VecLength(PlanetAt(i) - target) >= 4.5f) {
            // Forward by dt, but never past the target (a long frame would
            // carry it round for another lap).
            float left = TurnAngleOf(target - kCentre) - TurnAngleOf(PlanetAt(i) - kCentre);
            // The turn goes one way only: from angle 6.0 to a target at 0.5 the difference is
            // -5.5, which becomes 0.783 forward.
            if (left < 0.0f) left += kTwoPi;
            TurnPlanet(i, std::fmin(dt, left));
        } else {
            planets_[i].planet->SetPosition3D(target);
        }
    }
    if (AtTargets()) Win();
}

void CLevel_33_MG11::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    if (phase_ == EPhase::Idle || !cursor) return;
    if (phase_ == EPhase::Skipping) {
        SkipStep(dt);
        return;
    }
    // Tested before any input, so planets brought home by a drag win on the next frame without
    // waiting for the button to be released.
    if (AtTargets()) {
        for (const SPlanetRow& row : kPlanets) ApplyVisible(row.selection, 0, L"", 0);
        shownHover_ = -1;
        dragging_ = false;
        Win();
        return;
    }
    const qrnmath::Vec3f p = cursor->GetPosition3D(1);
    // Not refreshed during a drag, so the grabbed planet keeps its selection even if the cursor
    // passes over another.
    if (!dragging_) ShowHovered(p, false);
    if (IsMouse(GetCore(), EMouse::LeftPress) && !dragging_) {
        selected_ = -1;
        ShowHovered(p, true);
        if (selected_ < 0) return;
        PlayOnce(GetCore(), L"33_Nazhimaem_planetu");
        grab_ = p;
        // The circle is that of the grab point, not of the planet's orbit, so the cursor does not
        // jump when the drag begins.
        grabRadius_ = VecLength(p - kCentre);
        dragging_ = true;
        previousStep_ = 0.0f;
    }
    if (IsMouse(GetCore(), EMouse::LeftClick) && dragging_) {
        PlayOnce(GetCore(), L"33_Otpuskaem_planetu");
        dragging_ = false;
        selected_ = -1;
    }
    if (!dragging_) return;
    const qrnmath::Vec3f point = PutOnCircle(*cursor, kCentre, p - kCentre, grabRadius_);
    cursor->SetCursor(2, 0);
    const qrnmath::Vec3f now = point - kCentre, before = grab_ - kCentre;
    float delta = std::atan2(now.z, now.x) - std::atan2(before.z, before.x);
    // grab_ stays where it was on this return, so a step passed over here is part of the next
    // frame's difference.
    if (delta == previousStep_ || delta == 0.0f) return;
    // atan2 jumps by a full turn across the negative x axis.
    if (previousStep_ < delta - 4.0f) delta -= 6.28f;
    // Going from 3.1 to -3.1 gives -6.2; after a previous step of 0.05 this turns it into 0.08,
    // the short way round.
    if (delta + 4.0f < previousStep_) delta += 6.28f;
    previousStep_ = delta;
    TurnPlanets(delta);
    // The rounded point is where the cursor now stands, so the next step is measured from there.
    grab_ = point;
}
