// A region of the scene seen from above: the triangles of a hit mesh, flat
// in x and z after the mesh's placement. A particle emitter emits over it
// (each point of its area as likely as any other), and it answers whether a
// point lies inside. A hit mesh builds its region on request
// (CTriangleObject3D::CreateRegion); until then the region is empty.
#pragma once

#include <vector>

#include "QRNGame/ModelMesh.h"
#include "QRNMath/Mat4.h"
#include "QRNMath/Vec3.h"

namespace qrngame {

class CParticleRandom;

class CGeometryRegion3D {
public:
    CGeometryRegion3D() = default;
    virtual ~CGeometryRegion3D() = default;
    CGeometryRegion3D(const CGeometryRegion3D&) = default;
    CGeometryRegion3D& operator=(const CGeometryRegion3D&) = default;

    // The region check: true while the region is not built (no triangle
    // with an area seen from above).
    virtual bool IsEmpty() const { return triangles_.empty(); }
    void Clear();

    // Every triangle of the mesh, placed by `matrix`; triangles seen
    // edge-on from above are left out. Replaces what was there.
    void Build(const CMesh& mesh, const qrnmath::Mat4f& matrix);
    void AddTriangle(const qrnmath::Vec3f& a, const qrnmath::Vec3f& b, const qrnmath::Vec3f& c);

    int GetTriangleCount() const { return static_cast<int>(triangles_.size()); }
    float GetArea() const { return totalArea_; }
    // Inside a triangle (edges included) in x and z.
    bool Contains(float x, float z) const;
    // A point spread evenly over the area; its y is the surface's there.
    // The origin when the region is empty.
    qrnmath::Vec3f SamplePoint(CParticleRandom& random) const;

private:
    struct STriangle {
        qrnmath::Vec3f a, b, c;
    };
    std::vector<STriangle> triangles_;
    std::vector<float> cumulative_;  // running sum of areas, for sampling
    float totalArea_ = 0.0f;
};

}  // namespace qrngame
