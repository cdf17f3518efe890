/*
 * Tests points from above against a mesh that is not drawn here. A load or a change of placement
 * only marks the scene-space triangles stale; the next pick rebuilds them and later picks reuse
 * them. That cache is filled inside const methods without a lock, so picks on one object must not
 * run on several threads at once. The region is separate: CreateRegion builds it from the
 * placement of that moment, and it does not follow later moves.
 */
#include "QRNGame/TriangleObject3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qrngame {
namespace {

// Barycentric tolerance: points on an edge (up to rounding) count as inside.
constexpr float kEdgeTolerance = 1e-5f;

}  // namespace

CTriangleObject3D::CTriangleObject3D(CGameCore* core, int flags) : CBaseGeometryObject(core, flags) {}

// Qualified because virtual dispatch in a destructor stops at this class anyway.
CTriangleObject3D::~CTriangleObject3D() { CTriangleObject3D::Release(0); }

int CTriangleObject3D::LoadModel(const std::wstring& fileName, const std::wstring& name, unsigned long flags, int) {
    return Finish(mesh_.LoadFromFile(fileName, name, flags));
}

int CTriangleObject3D::LoadModel(const qrncore::ModelFilePtr& file, const std::wstring& fileName,
                                 const std::wstring& name, unsigned long flags, int) {
    return Finish(mesh_.LoadFromFile(file, fileName, name, flags));
}

int CTriangleObject3D::LoadModel(const std::wstring& fileName, int index, unsigned long flags, int) {
    return Finish(mesh_.LoadFromFile(fileName, index, flags));
}

int CTriangleObject3D::Finish(int result) {
    // Done before the result is looked at, so a failed load cannot leave picks answering from the
    // previous model's triangles or region.
    trianglesValid_ = false;
    region_.Clear();
    if (result <= 0) return 0;
    AdoptMeshPlacement(mesh_.GetTransform());
    return 1;
}

int CTriangleObject3D::Release(int flags) {
    mesh_.Release(flags);
    triangles_.clear();
    trianglesValid_ = false;
    region_.Clear();
    return 0;
}

int CTriangleObject3D::CreateRegion() {
    region_.Build(mesh_, GetTempMatrix3D());
    return region_.IsEmpty() ? 0 : 1;
}

void CTriangleObject3D::UpdateTempMatrix() {
    CBaseGeometryObject::UpdateTempMatrix();
    // Marking is enough: an object moved many times between two picks pays for one rebuild.
    trianglesValid_ = false;
}

void CTriangleObject3D::BuildPickTriangles() const {
    triangles_.clear();
    // The limits start inverted so that the first vertex sets all four. Without triangles they
    // stay inverted, so the pick checks for an empty list before it uses them.
    minX_ = minZ_ = std::numeric_limits<float>::max();
    maxX_ = maxZ_ = std::numeric_limits<float>::lowest();
    const qrnmath::Mat4f& m = GetTempMatrix3D();
    for (int sub = 0; sub < mesh_.GetSubMeshCount(); ++sub) {
        const SModelSubMesh* data = mesh_.GetSubMeshData(sub);
        const std::vector<SModelVertex>& vertices = mesh_.GetVertices(sub);
        // Written as i + 2 < size so that an incomplete triple at the end is skipped and an empty
        // index list does not wrap around.
        for (size_t i = 0; i + 2 < data->indices.size(); i += 3) {
            SPickTriangle t{m.TransformPoint(vertices[data->indices[i]].position),
                            m.TransformPoint(vertices[data->indices[i + 1]].position),
                            m.TransformPoint(vertices[data->indices[i + 2]].position), sub};
            for (const auto* p : {&t.a, &t.b, &t.c}) {
                minX_ = std::min(minX_, p->x);
                maxX_ = std::max(maxX_, p->x);
                minZ_ = std::min(minZ_, p->z);
                maxZ_ = std::max(maxZ_, p->z);
            }
            triangles_.push_back(t);
        }
    }
    trianglesValid_ = true;
}

int CTriangleObject3D::PickOrthoPointY(const qrnmath::Vec3f& point) const {
    float height;
    int region;
    return PickOrthoPointY(point, height, region);
}

int CTriangleObject3D::PickOrthoPointY(const qrnmath::Vec3f& point, float& height) const {
    int region;
    return PickOrthoPointY(point, height, region);
}

int CTriangleObject3D::PickOrthoPointY(const qrnmath::Vec3f& point, float& height, int& region) const {
    // Reset first, so a miss reports -1; height, by contrast, is left untouched on a miss.
    region = -1;
    if (mesh_.IsEmpty()) return 0;
    if (!trianglesValid_) BuildPickTriangles();
    if (triangles_.empty()) return 0;
    // Widens the quick box test so that rounding does not reject points on the rim. A mesh 100
    // units wide gets 100 * 1e-5 + 1e-4 = 0.0011 on each side; the fixed part serves very small
    // meshes.
    float slackX = (maxX_ - minX_) * kEdgeTolerance + 1e-4f;
    float slackZ = (maxZ_ - minZ_) * kEdgeTolerance + 1e-4f;
    if (point.x < minX_ - slackX || point.x > maxX_ + slackX || point.z < minZ_ - slackZ ||
        point.z > maxZ_ + slackZ)
        return 0;

    bool hit = false;
    float best = std::numeric_limits<float>::lowest();
    for (const SPickTriangle& t : triangles_) {
        // Signed doubled area in x-z; triangles seen edge-on from above
        // (walls) cover nothing.
        float area = (t.b.x - t.a.x) * (t.c.z - t.a.z) - (t.c.x - t.a.x) * (t.b.z - t.a.z);
        float size = std::max({std::abs(t.b.x - t.a.x), std::abs(t.c.x - t.a.x), std::abs(t.b.z - t.a.z),
                               std::abs(t.c.z - t.a.z)});
        // The threshold grows with the square of the largest extent, so the test does not depend
        // on the model's scale. A triangle shrunk to a point has 0 <= 0 and is skipped too, which
        // keeps the divisions below away from zero.
        if (std::abs(area) <= size * size * 1e-7f) continue;
        // Each weight is a sub-triangle's signed area over the whole signed area, so the winding
        // cancels out. With a (0,0), b (4,0), c (0,4) in x-z and the point (1,1), area is 16 and
        // the weights are 8/16 = 0.5, 4/16 = 0.25 and the remaining 0.25.
        float w0 = ((t.b.x - point.x) * (t.c.z - point.z) - (t.c.x - point.x) * (t.b.z - point.z)) / area;
        float w1 = ((t.c.x - point.x) * (t.a.z - point.z) - (t.a.x - point.x) * (t.c.z - point.z)) / area;
        float w2 = 1.0f - w0 - w1;
        if (w0 < -kEdgeTolerance || w1 < -kEdgeTolerance || w2 < -kEdgeTolerance) continue;
        float y = w0 * t.a.y + w1 * t.b.y + w2 * t.c.y;
        // The comparison is strict, so of two parts at the same height the one stored first keeps
        // the region.
        if (!hit || y > best) {
            best = y;
            region = t.region;
        }
        hit = true;
    }
    if (!hit) return 0;
    height = best;
    return 1;
}

}  // namespace qrngame
