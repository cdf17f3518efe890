// PointsSystem: a small particle pool computed on the processor, owned and
// fed by an effect (the fire part's tongues and glow, the rain's drops). The
// owner decides where and when particles are born; the system moves them by
// a constant acceleration and a quadratic drag, turns them about the
// vertical axis, ages them and draws one textured, coloured quad each from a
// vertex buffer in one call. Size, colour and texture frame may follow the
// owner's curves of the particle's normalised age.
//
// Records are made once by Init; births and deaths only move records (a
// dead one swaps with the last live one), so a frame allocates nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QRNCore/Texture.h"
#include "QRNCore/VertexBuffer.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNMath/Mat4.h"
#include "QRNMath/Vec3.h"

namespace qrncore {
class CRenderSystem;
}

struct SPointParticle {
    qrnmath::Vec3f position;
    qrnmath::Vec3f direction{0.0f, 0.0f, 1.0f};  // the quad's long axis
    qrnmath::Vec3f velocity;
    float spin = 0.0f;  // radians per second about +y
    float age = 0.0f;
    float size = 5.0f;    // half size on both axes, unless overridden below
    float sizeX = -5.0f;  // half size across the direction when > 0
    float sizeY = -5.0f;  // half size along the direction when > 0
    uint32_t colour = 0x55FFFFFF;  // ARGB
    float lifetime = 1.0f;
    qrngame::CBaseGeometryObject* attached = nullptr;  // model mode only; not owned
};

struct SPointsSystemDesc {
    std::wstring textureName;
    int capacity = 10;
    // > 0: particles die past it; < 0: their age cycles from 0 down to it;
    // 0: they never age.
    float lifetime = 1.0f;
    qrnmath::Vec3f acceleration;
    float drag = 0.0f;  // quadratic; 0 or less: none
    int frameCount = 1;  // frames side by side in the texture
    int modelMode = 0;   // non-zero: drive attached objects instead of quads
    float (*sizeCurve)(float) = nullptr;
    float (*sizeXCurve)(float) = nullptr;
    float (*sizeYCurve)(float) = nullptr;
    uint32_t (*colourCurve)(float) = nullptr;
    int (*frameCurve)(float) = nullptr;
};

// One colour channel of 0..1 as a byte: 255 from 1 up, 0 from 0 down.
uint32_t PackChannel(float value);
// An ARGB word from four channels of 0..1.
uint32_t PackColour(float a, float r, float g, float b);

class PointsSystem : public qrngame::CBaseGeometryObject {
public:
    // Larger pools are refused: the vertex buffer grows by 144 bytes a record.
    static constexpr int kMaxCapacity = 100000;
    static constexpr int kVerticesPerParticle = 6;

    // The system draws through `render` (the owner's); null: it can only run
    // in model mode.
    explicit PointsSystem(qrncore::CRenderSystem* render);
    ~PointsSystem() override;

    // 1 on success; 0 (logged) when the pool or a drawing resource cannot be
    // made. Starts from an empty pool.
    int Init(const SPointsSystemDesc& desc);
    // Fills the next free record; nothing when the pool is full.
    void Emit(float x, float y, float z, float vx, float vy, float vz, float startAge, float spin);
    // Moves and ages every live particle; rebuilds the vertices.
    void Step(float dt);
    void BuildVertices();
    void Clear();

    using qrngame::CBaseGeometryObject::Load;
    int Load(unsigned long) override { return 1; }
    int UnLoad(unsigned long) override { return 1; }
    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    void SetAlpha(float alpha) override { alpha_ = alpha; }
    float GetAlpha() const override { return alpha_; }
    // Keeps the owner's matrix for drawing, and nothing else.
    void SetWorldMatrix3D(const qrnmath::Mat4f& world) override { world_ = world; }
    const qrnmath::Mat4f& GetSystemWorld() const { return world_; }

    int GetCount() const { return count_; }
    int GetCapacity() const { return static_cast<int>(particles_.size()); }
    SPointParticle& Particle(int index) { return particles_[static_cast<size_t>(index)]; }
    // The newest record, for the owner to dress right after Emit.
    SPointParticle& Newest() { return particles_[static_cast<size_t>(count_ - 1)]; }
    void SetRenderSeting(int id) { seting_ = id; }
    int GetRenderSeting() const { return seting_; }
    const qrncore::CVertexBuffer& GetVertexBuffer() const { return buffer_; }
    const SPointsSystemDesc& GetDesc() const { return desc_; }

    // Normalised age of a particle: 0..1 under both age rules, 0 when it
    // has no lifetime.
    static float NormalisedAge(const SPointParticle& particle);

private:
    void HalfSizes(const SPointParticle& particle, float t, float& hx, float& hy) const;
    uint32_t ColourAt(const SPointParticle& particle, float t) const;
    int CreateDrawing();

    qrncore::CRenderSystem* render_;
    SPointsSystemDesc desc_;
    std::vector<SPointParticle> particles_;
    int count_ = 0;
    int declaration_ = -1;
    int seting_ = -1;
    qrncore::CVertexBuffer buffer_;
    qrncore::CTexture texture_;
    qrnmath::Mat4f world_ = qrnmath::Mat4f::Identity();
    qrnmath::Vec3f offset_;
    float alpha_ = 1.0f;
};
