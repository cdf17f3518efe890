// One running particle emitter: the CPU simulation that both particle
// objects share (the scene's particle systems and the particle library's
// effects). It owns a fixed pool of particles, emits them after its delay for
// its emitting time at its rate (plus a burst), moves and ages them in fixed
// slices, and draws them as flat quads in x and z, facing the top-down
// camera, in one draw call.
//
// Particles are born where the emitter is at that moment, in the space of
// its owner's placement, and then stay there: an emitter that moves leaves a
// trail. An emitter described with Follow 1 keeps its particles in its own
// space instead, so they move with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QRNCore/RenderTypes.h"
#include "QRNCore/Texture.h"
#include "QRNGame/EmiterDesc.h"
#include "QRNGame/GeometryRegion3D.h"
#include "QRNGame/ParticleRandom.h"
#include "QRNMath/Mat4.h"

namespace qrncore {
class CRenderSystem;
}

namespace qrngame {

struct SParticle {
    qrnmath::Vec3f position;
    qrnmath::Vec3f velocity;
    qrnmath::Vec3f accel;
    float age = 0.0f;
    float life = 1.0f;
    float angle = 0.0f;  // radians in x-z
    float spin = 0.0f;   // radians per second
    float size = 1.0f;   // factor on the size curve
};

// Longest step of the simulation: longer frames run in slices of it.
inline constexpr float kParticleSlice = 1.0f / 30.0f;

class CParticleEmitter {
public:
    // `capacity` limits the pool below the description's own capacity
    // (0: the description's).
    CParticleEmitter(std::shared_ptr<const SEmiterDesc> desc, int capacity, uint32_t seed);

    const SEmiterDesc& GetDesc() const { return *desc_; }
    std::shared_ptr<const SEmiterDesc> GetDescPtr() const { return desc_; }
    void Reseed(uint32_t seed) { random_.Seed(seed); }

    // Where births are placed, instead of the description's shape:
    // a rectangle of offsets (x1..x2, z1..z2) around the origin, or the
    // region's area (in scene coordinates, at the origin's height).
    void SetOrigin(const qrnmath::Vec3f& origin) { origin_ = origin; }
    void SetRectArea(float x1, float z1, float x2, float z2);
    void SetRegionArea(const CGeometryRegion3D& region);
    void SetTextureName(const std::wstring& name);
    void SetRenderName(const std::wstring& name);

    // From the start: delay, burst and emitting time run again.
    void Restart();
    // Births on or off; the emitter's clock runs only while on.
    void SetEmitting(bool on) { emitting_ = on; }
    bool IsEmitting() const { return emitting_ && !ended_; }
    // No more births until Restart; living particles go on.
    void EndEmission() { ended_ = true; }
    // An emitter without an emitting time then gives only its burst.
    void SetOneShot(bool oneShot) { oneShot_ = oneShot; }
    void Clear() { particles_.clear(); }
    // Births are still to come (now or once switched on and running).
    bool WillEmit() const;
    int GetCount() const { return static_cast<int>(particles_.size()); }
    int GetCapacity() const { return capacity_; }
    const std::vector<SParticle>& GetParticles() const { return particles_; }

    // One step of at most kParticleSlice (longer ones are sliced by
    // Update). `birth` places new particles (the owner's location for
    // emitters that leave trails, the identity for those that follow);
    // `scale` multiplies their size.
    void Step(float dt, const qrnmath::Mat4f& birth, float scale);
    void Update(float dt, const qrnmath::Mat4f& birth, float scale);

    // Its texture read and its vertex room reserved, once (again after a new
    // texture or setting name); the first draw does it when nothing did.
    void PrepareDraw(qrncore::CRenderSystem* render);
    // One draw of every living particle with this world matrix.
    void Draw(qrncore::CRenderSystem* render, const qrnmath::Mat4f& world, int render2D, float alpha,
              const std::wstring& what);

private:
    enum class EArea { Desc, Rect, Region };
    void Birth(const qrnmath::Mat4f& birth, float scale);
    qrnmath::Vec3f BirthPoint();

    std::shared_ptr<const SEmiterDesc> desc_;
    int capacity_ = 0;
    CParticleRandom random_;
    std::vector<SParticle> particles_;
    std::vector<qrncore::SVertexDiffuseTexture> vertices_;

    qrnmath::Vec3f origin_;
    EArea area_ = EArea::Desc;
    float rectX1_ = 0, rectZ1_ = 0, rectX2_ = 0, rectZ2_ = 0;
    std::shared_ptr<const CGeometryRegion3D> region_;
    std::wstring textureName_;
    std::wstring renderName_;

    bool emitting_ = true;
    bool ended_ = false;
    bool burstDone_ = false;
    bool oneShot_ = false;
    float time_ = 0.0f;
    float pending_ = 0.0f;  // fractional births carried to the next step

    // Draw resources, found on the first draw.
    bool prepared_ = false;
    qrncore::CTexture texture_;
    int setingId_ = -1;
};

}  // namespace qrngame
