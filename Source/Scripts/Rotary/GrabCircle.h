// What the puzzles turned by dragging round a centre share: the cursor kept
// on the circle it grabbed on, and the turn between two angles that crosses
// the 0 seam the short way.
//
//   PutOnCircle(cursor, centre, offset, radius)   the cursor goes to
//       centre + offset normalised · radius, each coordinate rounded to a
//       whole unit (SetPosition3D(point, 1)); the point is returned.
//   TurnAngleOf(v)       atan2(z, x) brought into [0, 2π).
//   AngleStep(from, to)  to − from for two angles in [0, 2π), taken across
//       the seam when one lies in the first quarter and the other in the
//       last (from 0.1 to 6.2 is −0.18, not 6.1).
//   ClampedAcos(c)       acos, π at or below −1 and 0 at or above 1.
#pragma once

#include "QRNMath/Vec3.h"

namespace qrngame {
class CMouseCursor;
}

qrnmath::Vec3f PutOnCircle(qrngame::CMouseCursor& cursor, const qrnmath::Vec3f& centre, qrnmath::Vec3f offset,
                           float radius);
float TurnAngleOf(const qrnmath::Vec3f& v);
float AngleStep(float from, float to);
float ClampedAcos(float cosine);
