/*
 * Keeps an object's position, three axes and scale, and combines them with the owner's world
 * matrix into the matrix used for drawing and picking. Setters store their part and then call the
 * virtual UpdateTempMatrix, so a derived class can pass each change on. ApplyLocation splits a
 * matrix into these parts and GetLocationMatrix3D puts them together again. ApplyLocation alone
 * leaves the combined matrix stale, so its callers refresh it afterwards.
 */
#include "QRNGame/BaseGeometryObject.h"

#include <cmath>

namespace qrngame {
namespace {

using qrnmath::Mat4f;
using qrnmath::Vec3f;

constexpr float kTiny = 1e-6f;

}  // namespace

CBaseGeometryObject::CBaseGeometryObject(CGameCore* core, int flags) : CBaseObject(core, flags) {}

void CBaseGeometryObject::SetPosition3D(const Vec3f& position) {
    position_ = position;
    Changed();
}

// The per-axis and additive forms all end in the virtual SetPosition3D, so an override of that one
// sees every such move.
void CBaseGeometryObject::SetPositionX3D(float x) { SetPosition3D({x, position_.y, position_.z}); }
void CBaseGeometryObject::SetPositionY3D(float y) { SetPosition3D({position_.x, y, position_.z}); }
void CBaseGeometryObject::SetPositionZ3D(float z) { SetPosition3D({position_.x, position_.y, z}); }
void CBaseGeometryObject::AddPosition3D(const Vec3f& d) { SetPosition3D(GetPosition3D() + d); }
void CBaseGeometryObject::AddPositionX3D(float dx) { AddPosition3D({dx, 0, 0}); }
void CBaseGeometryObject::AddPositionY3D(float dy) { AddPosition3D({0, dy, 0}); }
void CBaseGeometryObject::AddPositionZ3D(float dz) { AddPosition3D({0, 0, dz}); }
Vec3f CBaseGeometryObject::GetPosition3D() const { return position_; }

// The facing wins and up is bent to fit it. With direction (0,0,1) and up (0,1,1), right becomes
// (1,0,0) and the stored up (0,1,0), which keeps the axes perpendicular and of unit length.
void CBaseGeometryObject::SetOrientation(const Vec3f& direction, const Vec3f& up) {
    Vec3f dir = direction.Normalized();
    if (dir.Length() < kTiny) return;  // no direction: keep the old facing
    Vec3f right = up.Cross(dir);
    // Up parallel to the facing, or zero, gives no right axis, so the old one is used with its
    // part along the facing removed.
    if (right.Length() < kTiny) right = axes_[0] - dir * axes_[0].Dot(dir);  // up along the facing
    // The old right may lie along the new facing too; then a fixed axis well away from the facing
    // serves as up.
    if (right.Length() < kTiny) right = (std::abs(dir.y) < 0.9f ? Vec3f(0, 1, 0) : Vec3f(0, 0, 1)).Cross(dir);
    right = right.Normalized();
    axes_[0] = right;
    axes_[1] = dir.Cross(right);
    axes_[2] = dir;
}

void CBaseGeometryObject::SetDirection3D(const Vec3f& direction) {
    SetOrientation(direction, axes_[1]);
    Changed();
}

void CBaseGeometryObject::SetUp3D(const Vec3f& up) {
    SetOrientation(axes_[2], up);
    Changed();
}

void CBaseGeometryObject::SetScale(const Vec3f& scale) {
    scale_ = scale;
    Changed();
}

void CBaseGeometryObject::SetScaleX(float x) { SetScale({x, scale_.y, scale_.z}); }
void CBaseGeometryObject::SetScaleY(float y) { SetScale({scale_.x, y, scale_.z}); }
void CBaseGeometryObject::SetScaleZ(float z) { SetScale({scale_.x, scale_.y, z}); }
Vec3f CBaseGeometryObject::GetScale() const { return scale_; }

// A positive angle turns x toward z: counterclockwise on the screen, where x
// points right and z up. Mat4::RotationY turns z toward x, hence the sign.
void CBaseGeometryObject::RotateAxisY(float radians) {
    Mat4f r = Mat4f::RotationY(-radians);
    // Turning the present axes makes calls add up, whereas SetAngleAxisY replaces them.
    for (Vec3f& axis : axes_) axis = r.TransformNormal(axis);
    Changed();
}

void CBaseGeometryObject::SetAngleAxisY(float radians) {
    Mat4f r = Mat4f::RotationY(-radians);
    // Row i of a rotation is where it sends base axis i, so the rows are the new axes.
    for (int i = 0; i < 3; ++i) axes_[i] = {r.m[i][0], r.m[i][1], r.m[i][2]};
    Changed();
}

void CBaseGeometryObject::SetWorldMatrix3D(const Mat4f& world) {
    world_ = world;
    Changed();
}

void CBaseGeometryObject::ApplyLocation(const Mat4f& location) {
    float s[3];
    for (int i = 0; i < 3; ++i) {
        Vec3f row{location.m[i][0], location.m[i][1], location.m[i][2]};
        s[i] = row.Length();
        // A row of almost no length has no direction to recover, so the base axis stands in and
        // the tiny scale is kept.
        if (s[i] > kTiny) axes_[i] = row / s[i];
        else axes_[i] = Vec3f(i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f);
    }
    // A mirroring matrix keeps proper axes and puts the sign on x.
    if (axes_[0].Cross(axes_[1]).Dot(axes_[2]) < 0.0f) {
        // Flipping both axis and scale leaves their product unchanged: a first row of (-2,0,0)
        // with the other rows unit becomes axis (1,0,0) with scale -2.
        axes_[0] = -axes_[0];
        s[0] = -s[0];
    }
    scale_ = {s[0], s[1], s[2]};
    position_ = location.GetTranslation();
}

void CBaseGeometryObject::SetLocationMatrix3D(const Mat4f& location) {
    ApplyLocation(location);
    Changed();
}

Mat4f CBaseGeometryObject::GetLocationMatrix3D() const {
    Mat4f m = Mat4f::Identity();
    const float s[3] = {scale_.x, scale_.y, scale_.z};
    for (int i = 0; i < 3; ++i) {
        m.m[i][0] = axes_[i].x * s[i];
        m.m[i][1] = axes_[i].y * s[i];
        m.m[i][2] = axes_[i].z * s[i];
    }
    m.SetTranslation(position_);
    return m;
}

// Points are row vectors here, so the left factor, the location, acts first.
void CBaseGeometryObject::UpdateTempMatrix() { temp_ = GetLocationMatrix3D() * world_; }

void CBaseGeometryObject::AdoptMeshPlacement(const Mat4f& transform) {
    meshTransform_ = transform;
    ApplyLocation(transform);
    UpdateTempMatrix();
}

void CBaseGeometryObject::LoadTransformForMesh() {
    ApplyLocation(meshTransform_);
    UpdateTempMatrix();
}

}  // namespace qrngame
