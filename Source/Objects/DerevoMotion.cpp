// CDerevo: gusts, the branches' spring motion and their matrices.
#include <cmath>
#include <numbers>

#include "Common/GameRandom.h"
#include "Objects/Derevo.h"

namespace {

// Rotation about y by -phi, as rows: (cos, 0, sin), (0, 1, 0), (-sin, 0, cos)
// of -phi. A positive swing turns the branch's +z towards -x.
qrnmath::Mat4f SwingRotation(float phi) {
    // For phi = pi/2, c is 0 and s is -1, which makes the third row (1, 0, 0).
    const float c = std::cos(-phi);
    const float s = std::sin(-phi);
    qrnmath::Mat4f q = qrnmath::Mat4f::Identity();
    q.m[0][0] = c;
    q.m[0][2] = s;
    q.m[2][0] = -s;
    q.m[2][2] = c;
    return q;
}

}  // namespace

int CDerevo::Update(float dt, qrngame::CMouseCursor*) {
    Step(dt);
    return 0;
}

// Matrices are rebuilt after all branches have moved, so each branch works with the world matrix
// of the previous step.
void CDerevo::Step(float dt) {
    float gust = 0.0f;
    if (strength_.max > 0.0f && interval_.max > 0.0f && duration_.max > 0.0f) {
        // The gust follows half a sine wave as its time runs out: of 2 seconds, 1 left gives the
        // full strength. A drawn duration of 0 ends here before the division.
        gustLeft_ -= dt;
        if (gustLeft_ <= 0.0f)
            gustStrength_ = 0.0f;
        else
            gust = std::sin(gustLeft_ * std::numbers::pi_v<float> / gustDuration_) * gustStrength_;
        sinceGust_ += dt;
        // The interval runs from the start of a gust, not its end, so a short one cuts off a gust
        // still blowing. It begins at 0, which brings the first gust at once.
        if (nextInterval_ < sinceGust_) StartGust();  // it blows from the next frame
    }
    for (SDerevoRoot& root : roots_) UpdateBranch(root.branch, dt, 0.0f, windDirection_, gust);
    UpdateMatrices();
}

void CDerevo::StartGust() {
    gustStrength_ = strength_.Draw();
    gustDuration_ = gustLeft_ = duration_.Draw();
    nextInterval_ = interval_.Draw();
    // valueReverse_ is a probability: 0.25 turns about one gust in four around.
    if (valueReverse_ > 0.0f && Rand01() < valueReverse_) gustStrength_ = -gustStrength_;
    sinceGust_ = 0.0f;
}

void CDerevo::UpdateBranch(SDerevoBranch& branch, float dt, float inheritedOmega, const qrnmath::Vec3f& wind,
                           float gust) {
    // The rest axes in world space, already turned by the branch's and its parents' swings. Forces
    // are projected on them.
    const qrnmath::Vec3f a = branch.world.TransformNormal(branch.restRight);
    const qrnmath::Vec3f d = branch.world.TransformNormal(branch.restDir);
    float t1 = 0.0f;
    float t2 = 0.0f;
    if (gust != 0.0f) {
        t1 = -gust * branch.napravlDir * a.Dot(wind) * branch.lengthZ;
        t2 = -gust * branch.napravlRight * d.Dot(wind) * branch.lengthX;
    }
    if (pullStrength_ > 0.0f) t1 -= branch.napravlDir * a.Dot(pullDirection_) * pullStrength_;
    if (branch.impulseStrength > 0.0f) {
        branch.impulseLeft -= dt;
        if (branch.impulseLeft <= 0.0f) {
            branch.impulseStrength = 0.0f;
        } else {
            // The impulse grows from 0 to its full strength, then stops.
            const float k = (1.0f - branch.impulseLeft / branch.impulseDuration) * branch.impulseStrength;
            t1 -= branch.napravlDir * a.Dot(branch.impulseDirection) * k * branch.lengthZ;
            t2 -= branch.napravlRight * d.Dot(branch.impulseDirection) * k * branch.lengthX;
        }
    }
    const float deflection = branch.dir.x;
    const float drive = t1 + t2;
    // The drive counts by 1 - elasticity: a drive of 2 at 0.25 leaves 1.5. The spring term opposes
    // the deflection, and the damping uses the parents' speeds too.
    const float alpha = drive - (branch.elasticity * branch.springForce * deflection + branch.elasticity * drive +
                                 koefSopr_ * branch.lengthZ * (branch.omega + inheritedOmega));
    // Equals the updated speed times dt. With omega 1, alpha 2 and dt 0.1, phi is 0.12 and omega
    // becomes 1.2.
    const float phi = branch.omega * dt + alpha * dt * dt;
    const qrnmath::Mat4f q = SwingRotation(phi);
    branch.dir = q.TransformNormal(branch.dir);
    branch.right = q.TransformNormal(branch.right);
    branch.swing = branch.swing * q;
    branch.omega += alpha * dt;
    for (SDerevoBranch& child : branch.children) UpdateBranch(child, dt, inheritedOmega + branch.omega, wind, gust);
}

void CDerevo::UpdateMatrices() {
    for (SDerevoRoot& root : roots_) UpdateBranchMatrix(root.branch, root.transform);
}

void CDerevo::UpdateBranchMatrix(SDerevoBranch& branch, const qrnmath::Mat4f& parent) {
    const qrnmath::Mat4f m = branch.swing * branch.offset * parent;
    // The effect's matrix goes into world only. Children receive m without it, otherwise it would
    // be applied again at each level.
    branch.world = m * GetTempMatrix3D();
    for (SDerevoBranch& child : branch.children) UpdateBranchMatrix(child, m);
}
