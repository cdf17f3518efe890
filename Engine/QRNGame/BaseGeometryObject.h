// An engine object with a place in the scene. Its placement is kept as two
// matrices: the location (the object's own position, orientation and scale,
// first taken from its model file) and the world matrix handed down by its
// owner (a scene's view offset, a moving panel, an effect carrying it). The
// combined matrix, location then world, is what it is drawn and picked with.
#pragma once

#include "QRNGame/BaseObject.h"
#include "QRNMath/Mat4.h"
#include "QRNMath/Vec3.h"

namespace qrngame {

class CBaseGeometryObject : public CBaseObject {
public:
    explicit CBaseGeometryObject(CGameCore* core, int flags = 0);

    // Placement of the location. Every change recomputes the combined matrix
    // through UpdateTempMatrix.
    virtual void SetPosition3D(const qrnmath::Vec3f& position);
    void SetPosition3D(float x, float y, float z) { SetPosition3D({x, y, z}); }
    virtual void SetPositionX3D(float x);
    void SetPositionY3D(float y);
    void SetPositionZ3D(float z);
    void AddPosition3D(const qrnmath::Vec3f& delta);
    void AddPositionX3D(float dx);
    void AddPositionY3D(float dy);
    void AddPositionZ3D(float dz);
    virtual qrnmath::Vec3f GetPosition3D() const;

    // Facing (the model's +z) and up (its +y); the third axis follows.
    virtual void SetDirection3D(const qrnmath::Vec3f& direction);
    virtual void SetUp3D(const qrnmath::Vec3f& up);
    void SetUp3D(float x, float y, float z) { SetUp3D({x, y, z}); }
    qrnmath::Vec3f GetDirection3D() const { return axes_[2]; }
    qrnmath::Vec3f GetUp3D() const { return axes_[1]; }

    virtual void SetScale(const qrnmath::Vec3f& scale);
    void SetScale(float x, float y, float z) { SetScale({x, y, z}); }
    void SetScaleX(float x);
    void SetScaleY(float y);
    void SetScaleZ(float z);
    virtual qrnmath::Vec3f GetScale() const;

    // Turns the object about the vertical axis by `radians` from where it
    // faces now; a positive angle turns +x towards +z, counterclockwise on
    // the screen (x to the right, z up).
    void RotateAxisY(float radians);
    // Turns the object to `radians` about the vertical axis from its rest
    // pose, whatever it faced before (its up becomes +y): +x goes to
    // (cos, 0, sin).
    void SetAngleAxisY(float radians);

    virtual void SetWorldMatrix3D(const qrnmath::Mat4f& world);
    const qrnmath::Mat4f& GetWorldMatrix3D() const { return world_; }
    // The whole location at once (decomposed into position, axes and scale;
    // a mirroring matrix gives a negative x scale).
    virtual void SetLocationMatrix3D(const qrnmath::Mat4f& location);
    qrnmath::Mat4f GetLocationMatrix3D() const;
    // Location then world: the matrix the object is drawn and picked with.
    const qrnmath::Mat4f& GetTempMatrix3D() const { return temp_; }

    // Recomputes the combined matrix; effects override it to hand their
    // matrix on to the objects they own, after calling this one.
    virtual void UpdateTempMatrix();
    // Location back to the placement stored with the model (see
    // SetMeshTransform); the identity for objects without one.
    void LoadTransformForMesh() override;

protected:
    // The placement LoadTransformForMesh returns to.
    void SetMeshTransform(const qrnmath::Mat4f& transform) { meshTransform_ = transform; }
    const qrnmath::Mat4f& GetMeshTransform() const { return meshTransform_; }
    // Sets the location without calling the virtual hooks (for loaders).
    void ApplyLocation(const qrnmath::Mat4f& location);
    // After a model load: the model's stored placement becomes the mesh
    // transform and the current location.
    void AdoptMeshPlacement(const qrnmath::Mat4f& transform);

private:
    void SetOrientation(const qrnmath::Vec3f& direction, const qrnmath::Vec3f& up);
    void Changed() { UpdateTempMatrix(); }

    qrnmath::Vec3f position_;
    qrnmath::Vec3f axes_[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // right, up, direction
    qrnmath::Vec3f scale_{1.0f, 1.0f, 1.0f};
    qrnmath::Mat4f world_ = qrnmath::Mat4f::Identity();
    qrnmath::Mat4f temp_ = qrnmath::Mat4f::Identity();
    qrnmath::Mat4f meshTransform_ = qrnmath::Mat4f::Identity();
};

}  // namespace qrngame
