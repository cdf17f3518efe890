// The camera: the scene camera looks straight down on the x-z plane from
// (0, 1010, 0) with +z up the screen, its field of view chosen so that the
// plane y = 0 fills the 1024 x 768 interface space one unit per interface
// pixel; the interface camera is the same view with an orthographic
// projection. Also the conversions between screen points and scene points.
#pragma once

#include "QRNMath/Mat4.h"
#include "QRNMath/Vec3.h"

namespace qrngame {

class CGameCore;
class CMouseCursor;

class CCamera {
public:
    static constexpr int kPerspective = 0;
    static constexpr int kOrthographic = 1;

    explicit CCamera(CGameCore* core);

    void SetProjectionType(int type);
    int GetProjectionType() const { return projectionType_; }
    // Horizontal and vertical fields of view, in radians.
    void SetFov(float fovX, float fovY);
    float GetFovX() const { return fovX_; }
    float GetFovY() const { return fovY_; }
    // Wide coefficients of the display mode; the projection divides its x
    // and y scales by them.
    void SetWideKoef(float kx, float ky);
    void SetNearDistance(float distance);
    void SetFarDistance(float distance);
    // Size of the view of the orthographic projection (1024 x 768).
    void SetOrthoSize(float width, float height);

    void SetPosition(const qrnmath::Vec3f& position);
    const qrnmath::Vec3f& GetPosition() const { return position_; }
    void SetDirection(const qrnmath::Vec3f& direction, const qrnmath::Vec3f& up);
    const qrnmath::Vec3f& GetDirection() const { return direction_; }
    const qrnmath::Vec3f& GetUp() const { return up_; }

    // Recomputes the view (the setters do so too); returns 0.
    int Update(float dt, CMouseCursor* cursor);
    // Sets the render system's view and projection (with the wide
    // coefficients) from this camera.
    void ApplyTransforms() const;

    CGameCore* GetCore() const { return core_; }
    const qrnmath::Mat4f& GetViewMatrix() const { return view_; }
    // With `withWide` non-zero the wide coefficients are applied.
    qrnmath::Mat4f GetProjectionMatrix(int withWide) const;

    // Interface space of w x h (origin at the top left, y down, one unit
    // per scene unit at the camera's centre) to the scene point on the plane
    // y = 0 under it, and back.
    qrnmath::Vec3f OrthoScreenToWorld(const qrnmath::Vec2f& screen, float w, float h) const;
    qrnmath::Vec3f OrthoScreenToWorld(float w, float h, const qrnmath::Vec2f& screen) const {
        return OrthoScreenToWorld(screen, w, h);
    }
    qrnmath::Vec2f WorldToOrthoScreen(const qrnmath::Vec3f& world, float w, float h) const;

    // Through the camera's own projection, for a viewport of w x h pixels.
    qrnmath::Vec2f WorldToScreen(const qrnmath::Vec3f& world, float w, float h, int withWide = 1) const;
    // The scene point on the plane y = planeY seen at a screen point; false
    // when the ray through it does not meet the plane.
    bool ScreenToWorld(const qrnmath::Vec2f& screen, float w, float h, float planeY, qrnmath::Vec3f& out,
                       int withWide = 1) const;

private:
    void UpdateView();

    CGameCore* core_;
    int projectionType_ = kPerspective;
    float fovX_, fovY_;
    float wideX_ = 1.0f, wideY_ = 1.0f;
    float near_ = 0.1f, far_ = 1110.0f;
    float orthoW_ = 1024.0f, orthoH_ = 768.0f;
    qrnmath::Vec3f position_{0.0f, 1010.0f, 0.0f};
    qrnmath::Vec3f direction_{0.0f, -1.0f, 0.0f};
    qrnmath::Vec3f up_{0.0f, 0.0f, 1.0f};
    qrnmath::Mat4f view_;
};

}  // namespace qrngame
