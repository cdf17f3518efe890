/*
 * Turns a mesh into a list of triangles measured in x and z, for point tests and even random
 * sampling. Build places each triangle by the matrix and passes it to AddTriangle, which drops
 * those without a usable area and extends the running sum of areas. Contains tests the triangles
 * one by one, while SamplePoint searches the running sum. triangles_, cumulative_ and totalArea_
 * must change together, since an index into one is used for the other.
 */
#include "QRNGame/GeometryRegion3D.h"

#include <algorithm>
#include <cmath>

#include "QRNGame/ParticleRandom.h"

namespace qrngame {
namespace {

// Half the cross product of two edges, ignoring y; abs makes the winding irrelevant. Corners
// (0,0), (4,0), (0,3) give 0.5 * 12 = 6.
float AreaXZ(const qrnmath::Vec3f& a, const qrnmath::Vec3f& b, const qrnmath::Vec3f& c) {
    return 0.5f * std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z));
}

}  // namespace

void CGeometryRegion3D::Clear() {
    triangles_.clear();
    cumulative_.clear();
    totalArea_ = 0.0f;
}

void CGeometryRegion3D::AddTriangle(const qrnmath::Vec3f& a, const qrnmath::Vec3f& b, const qrnmath::Vec3f& c) {
    const float area = AreaXZ(a, b, c);
    // Written as a negated comparison so that NaN is dropped too. The minimum also keeps Contains
    // from dividing by zero.
    if (!(area > 1e-6f) || !std::isfinite(area)) return;
    triangles_.push_back({a, b, c});
    totalArea_ += area;
    // Areas 6 and 2 are stored as 6 and 8.
    cumulative_.push_back(totalArea_);
}

void CGeometryRegion3D::Build(const CMesh& mesh, const qrnmath::Mat4f& matrix) {
    Clear();
    for (int sub = 0; sub < mesh.GetSubMeshCount(); ++sub) {
        const SModelSubMesh* data = mesh.GetSubMeshData(sub);
        if (!data) continue;
        const std::vector<SModelVertex>& vertices = mesh.GetVertices(sub);
        // Leftover indices that do not fill a triangle are ignored: 7 indices give two triangles.
        for (size_t i = 0; i + 2 < data->indices.size(); i += 3) {
            const uint32_t ia = data->indices[i], ib = data->indices[i + 1], ic = data->indices[i + 2];
            if (ia >= vertices.size() || ib >= vertices.size() || ic >= vertices.size()) continue;
            AddTriangle(matrix.TransformPoint(vertices[ia].position), matrix.TransformPoint(vertices[ib].position),
                        matrix.TransformPoint(vertices[ic].position));
        }
    }
}

bool CGeometryRegion3D::Contains(float x, float z) const {
    constexpr float kTolerance = 1e-5f;
    for (const STriangle& t : triangles_) {
        // The area keeps its sign here, so the weights below come out positive inside for either
        // winding. With corners (0,0), (4,0), (0,3), the point (1,1) has weights 5/12, 3/12 and
        // 4/12, and is inside.
        const float area = (t.b.x - t.a.x) * (t.c.z - t.a.z) - (t.c.x - t.a.x) * (t.b.z - t.a.z);
        const float w0 = ((t.b.x - x) * (t.c.z - z) - (t.c.x - x) * (t.b.z - z)) / area;
        const float w1 = ((t.c.x - x) * (t.a.z - z) - (t.a.x - x) * (t.c.z - z)) / area;
        const float w2 = 1.0f - w0 - w1;
        if (w0 >= -kTolerance && w1 >= -kTolerance && w2 >= -kTolerance) return true;
    }
    return false;
}

qrnmath::Vec3f CGeometryRegion3D::SamplePoint(CParticleRandom& random) const {
    if (triangles_.empty()) return {};
    // Larger triangles cover more of the range and are picked more often. With running sums 6 and
    // 8, a pick of 7 selects the second triangle; the min guards against a pick that reaches the
    // total.
    const float pick = random.Next01() * totalArea_;
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), pick);
    const size_t index = std::min(static_cast<size_t>(it - cumulative_.begin()), triangles_.size() - 1);
    const STriangle& t = triangles_[index];
    // Folding the unit square onto the triangle keeps the spread even.
    float u = random.Next01();
    float v = random.Next01();
    // For example, u = 0.8 and v = 0.6 become 0.2 and 0.4.
    if (u + v > 1.0f) {
        u = 1.0f - u;
        v = 1.0f - v;
    }
    return t.a + (t.b - t.a) * u + (t.c - t.a) * v;
}

}  // namespace qrngame
