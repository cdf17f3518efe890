// The planet orbits (CLevel_33_MG11, "Back_33_MG11.xml"): dragging planet i
// by d_i turns it by d_i and its linked planet by factor_i · d_i; the three
// drags that bring every planet to its target solve those link equations,
// and each planet is dragged along its orbit by its own.
#pragma once

#include <array>
#include <cmath>

#include "Scripts/Rotary/Level_33_MG11.h"
#include "Scripts/ScriptMath.h"
#include "SolverSupport.h"

namespace solvers {

inline bool SolvePlanets(CScriptHarness& h) {
    auto* orbits = dynamic_cast<CLevel_33_MG11*>(h.Level());
    if (!orbits) return false;
    const Vec3f centre = CLevel_33_MG11::kCentre;
    const auto angle = [&](const Vec3f& point) { return AngleOf(point - centre); };
    // need = M · drag, M[i][i] = 1 and M[linked(j)][j] = factor(j); solved
    // by elimination.
    std::array<std::array<float, 4>, 3> m{};
    for (int i = 0; i < 3; ++i) {
        const auto& row = CLevel_33_MG11::kPlanets[i];
        m[i][static_cast<size_t>(i)] += 1.0f;
        m[static_cast<size_t>(row.linked)][static_cast<size_t>(i)] += row.factor;
        m[i][3] = Wrap(angle(row.target) - angle(orbits->PlanetAt(i)));
    }
    for (size_t c = 0; c < 3; ++c) {
        size_t pivot = c;
        for (size_t r = c + 1; r < 3; ++r)
            if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
        std::swap(m[c], m[pivot]);
        if (std::fabs(m[c][c]) < 1e-6f) return false;
        for (size_t r = 0; r < 3; ++r) {
            if (r == c) continue;
            const float f = m[r][c] / m[c][c];
            for (size_t k = c; k < 4; ++k) m[r][k] -= f * m[c][k];
        }
    }
    for (int i = 0; i < 3; ++i) {
        const Vec3f at = orbits->PlanetAt(i) - centre;
        const float drag = m[static_cast<size_t>(i)][3] / m[static_cast<size_t>(i)][static_cast<size_t>(i)];
        DragRound(h, centre, std::hypot(at.x, at.z), angle(orbits->PlanetAt(i)), drag, 4.0f);
    }
    h.Frame();
    return !orbits->IsActive();
}

}  // namespace solvers
