/*
 * Holds a view matrix, builds projections on demand, and converts points between screen and world.
 * Changes of position or direction rebuild the view at once, while lens settings are read only
 * when a projection is requested. ApplyTransforms hands both matrices to the render system, so it
 * has to run again before a change affects drawing. It includes the wide factors, so picking
 * matches the picture only when the conversions are asked to include them too.
 */
#include "QRNGame/Camera.h"

#include <cmath>

#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"

namespace qrngame {
namespace {

using qrnmath::Mat4f;
using qrnmath::Vec2f;
using qrnmath::Vec3f;

// The scene camera's distance to the plane y = 0 and the interface size it
// shows there one to one.
constexpr float kSceneDistance = 1010.0f;
constexpr float kInterfaceWidth = 1024.0f;
constexpr float kInterfaceHeight = 768.0f;

}  // namespace

// Each angle is twice the arctangent of half the size over the distance: 512 / 1010 gives about
// 0.94 radians across and 384 / 1010 about 0.73 down.
CCamera::CCamera(CGameCore* core)
    : core_(core),
      fovX_(2.0f * std::atan(kInterfaceWidth / 2.0f / kSceneDistance)),
      fovY_(2.0f * std::atan(kInterfaceHeight / 2.0f / kSceneDistance)) {
    UpdateView();
}

void CCamera::SetProjectionType(int type) { projectionType_ = type == kOrthographic ? kOrthographic : kPerspective; }

void CCamera::SetFov(float fovX, float fovY) {
    // Degenerate angles would make the projection singular.
    if (fovX > 0.0f && fovX < 3.1f) fovX_ = fovX;
    if (fovY > 0.0f && fovY < 3.1f) fovY_ = fovY;
}

// The factors are divisors in GetProjectionMatrix, so zero or negative ones fall back to 1.
void CCamera::SetWideKoef(float kx, float ky) {
    wideX_ = kx > 0.0f ? kx : 1.0f;
    wideY_ = ky > 0.0f ? ky : 1.0f;
}

void CCamera::SetNearDistance(float distance) { near_ = distance; }
void CCamera::SetFarDistance(float distance) { far_ = distance; }

void CCamera::SetOrthoSize(float width, float height) {
    if (width > 0.0f) orthoW_ = width;
    if (height > 0.0f) orthoH_ = height;
}

void CCamera::SetPosition(const Vec3f& position) {
    position_ = position;
    UpdateView();
}

void CCamera::SetDirection(const Vec3f& direction, const Vec3f& up) {
    if (direction.Length() > 0.0f) direction_ = direction.Normalized();
    // Up is tested against the direction just stored, because an up parallel to it would leave the
    // view without a right axis; such an up is ignored.
    if (up.Length() > 0.0f && up.Cross(direction_).Length() > 1e-6f) up_ = up.Normalized();
    UpdateView();
}

int CCamera::Update(float, CMouseCursor*) {
    UpdateView();
    return 0;
}

void CCamera::ApplyTransforms() const {
    qrncore::CRenderSystem* render = core_ ? core_->GetRender() : nullptr;
    if (!render) return;
    render->SetTransform(qrncore::D3DTS_VIEW, view_);
    render->SetTransform(qrncore::D3DTS_PROJECTION, GetProjectionMatrix(1));
}

void CCamera::UpdateView() { view_ = Mat4f::LookAtLH(position_, position_ + direction_, up_); }

Mat4f CCamera::GetProjectionMatrix(int withWide) const {
    // A far plane not beyond the near one would make the depth range empty or reversed, so it is
    // put one unit past it.
    float zn = near_, zf = far_ > near_ ? far_ : near_ + 1.0f;
    Mat4f p;
    if (projectionType_ == kOrthographic) {
        p = Mat4f::OrthoLH(orthoW_, orthoH_, zn, zf);
    } else {
        // The ratio of the half-angle tangents is the picture's width to height; the default
        // angles give 512 / 384, about 1.33.
        float aspect = std::tan(fovX_ / 2.0f) / std::tan(fovY_ / 2.0f);
        p = Mat4f::PerspectiveFovLH(fovY_, aspect, zn, zf);
    }
    if (withWide) {
        // A factor above 1 shrinks the picture along that axis, so more of the scene fits in.
        p.m[0][0] /= wideX_;
        p.m[1][1] /= wideY_;
    }
    return p;
}

// One pixel counts as one world unit, measured from the screen centre. The point is found on the
// plane through the camera, then slid along the view direction to y = 0.
Vec3f CCamera::OrthoScreenToWorld(const Vec2f& screen, float w, float h) const {
    Mat4f inverse;
    view_.Inverse(inverse);
    Vec3f onViewPlane = inverse.TransformPoint({screen.x - w / 2.0f, h / 2.0f - screen.y, 0.0f});
    // A view level with the ground never meets y = 0, so the point stays on the camera's plane.
    if (std::abs(direction_.y) < 1e-6f) return onViewPlane;
    float t = -onViewPlane.y / direction_.y;
    Vec3f p = onViewPlane + direction_ * t;
    p.y = 0.0f;
    return p;
}

Vec2f CCamera::WorldToOrthoScreen(const Vec3f& world, float w, float h) const {
    Vec3f v = view_.TransformPoint(world);
    return {v.x + w / 2.0f, h / 2.0f - v.y};
}

Vec2f CCamera::WorldToScreen(const Vec3f& world, float w, float h, int withWide) const {
    Vec3f ndc = (view_ * GetProjectionMatrix(withWide)).TransformPoint(world);
    // Screen y runs down while projected y runs up: on 1024 by 768, (0,0) lands at (512,384) and
    // (-1,1) at (0,0).
    return {(ndc.x + 1.0f) * 0.5f * w, (1.0f - ndc.y) * 0.5f * h};
}

bool CCamera::ScreenToWorld(const Vec2f& screen, float w, float h, float planeY, Vec3f& out, int withWide) const {
    if (w <= 0.0f || h <= 0.0f) return false;
    // The ray is built in view space and turned by the (rigid) inverse view:
    // inverting the whole projection loses too much precision in floats.
    Mat4f p = GetProjectionMatrix(withWide);
    Mat4f inverseView;
    if (!view_.Inverse(inverseView)) return false;
    float nx = screen.x / w * 2.0f - 1.0f;
    float ny = 1.0f - screen.y / h * 2.0f;
    Vec3f origin, ray;
    if (projectionType_ == kOrthographic) {
        // Parallel rays share the view direction and differ in origin, so the pixel's offset goes
        // into the start point.
        origin = inverseView.TransformPoint({(nx - p.m[3][0]) / p.m[0][0], (ny - p.m[3][1]) / p.m[1][1], 0.0f});
        ray = direction_;
    } else {
        origin = position_;
        ray = inverseView.TransformNormal({nx / p.m[0][0], ny / p.m[1][1], 1.0f});
    }
    // A ray parallel to the plane has no crossing, and dividing by its y would blow up.
    if (std::abs(ray.y) < 1e-9f) return false;
    float t = (planeY - origin.y) / ray.y;
    if (t < 0.0f && projectionType_ == kPerspective) return false;  // behind the camera
    out = origin + ray * t;
    // Removes the rounding error left by the ray step, so callers get the plane's height exactly.
    out.y = planeY;
    return true;
}

}  // namespace qrngame
