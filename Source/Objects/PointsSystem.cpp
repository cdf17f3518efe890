// The CPU particle pool (see PointsSystem.h).
#include "Objects/PointsSystem.h"

#include <algorithm>
#include <cmath>

#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"

namespace {

using qrncore::SVertexDiffuseTexture;

// Corners of a particle's six vertices: +1/-1 across (x) and along (y) its
// direction, and the texture coordinates the pool starts with.
struct SCorner {
    float across, along, u, v;
};
// Two triangles sharing a diagonal: entry 2 is repeated as 3 and entry 0 as 5. CreateDrawing and
// BuildVertices both index this table by vertex, so its order fixes which texture corner lands on
// which quad corner.
constexpr SCorner kCorners[PointsSystem::kVerticesPerParticle] = {
    {1, 1, 0, 0}, {1, -1, 0, 1}, {-1, -1, 1, 1}, {-1, -1, 1, 1}, {-1, 1, 1, 0}, {1, 1, 0, 0},
};
constexpr int kVertexBytes = static_cast<int>(sizeof(SVertexDiffuseTexture));
constexpr unsigned long kVertexFormat = 0x142;  // position, diffuse, one uv set

}  // namespace

uint32_t PackChannel(float value) {
    if (value >= 1.0f) return 255;
    // Written as a negated test so that NaN, which fails every comparison, also ends here as 0 and
    // never reaches the cast.
    if (!(value > 0.0f)) return 0;
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<uint32_t>(value * 255.0f + 0.5f);
}

uint32_t PackColour(float a, float r, float g, float b) {
    return PackChannel(a) << 24 | PackChannel(r) << 16 | PackChannel(g) << 8 | PackChannel(b);
}

PointsSystem::PointsSystem(qrncore::CRenderSystem* render) : qrngame::CBaseGeometryObject(nullptr), render_(render) {}

PointsSystem::~PointsSystem() { Clear(); }

// GetCapacity is the size of the record vector, so after this the capacity is 0 and Emit adds
// nothing until Init succeeds again. The description is kept.
void PointsSystem::Clear() {
    particles_.clear();
    particles_.shrink_to_fit();
    count_ = 0;
    buffer_.Release(0);
    texture_.Release(1);
}

int PointsSystem::Init(const SPointsSystemDesc& desc) {
    Clear();
    // Checked before the cast to size_t, where a negative count would become huge. A refused call
    // still leaves the pool empty, because Clear has already run.
    if (desc.capacity <= 0 || desc.capacity > kMaxCapacity) {
        QRN_LOG_ERROR(L"Particle pool of %d records refused (1 to %d).", desc.capacity, kMaxCapacity);
        return 0;
    }
    desc_ = desc;
    particles_.resize(static_cast<size_t>(desc.capacity));
    // Model mode needs no texture or buffer, so it succeeds with a null render system. Otherwise a
    // failure drops the records and whatever resources were already made.
    if (desc_.modelMode || CreateDrawing()) return 1;
    Clear();
    return 0;
}

int PointsSystem::CreateDrawing() {
    if (!render_) {
        QRN_LOG_ERROR(L"Null render system");
        return 0;
    }
    if (!render_->LoadTexture(desc_.textureName, texture_, true, false)) {
        QRN_LOG_ERROR(L"No find texture for PointsSystem (%s).", desc_.textureName.c_str());
        return 0;
    }
    declaration_ = render_->GetDeclarationID(L"XYZDiffuseTex1");
    if (declaration_ < 0) {
        QRN_LOG_ERROR(L"No find declaration XYZDiffuseTex1");
        return 0;
    }
    seting_ = render_->GetRenderSetingID(L"MT_PARTICLE");
    if (seting_ < 0) {
        QRN_LOG_ERROR(L"No find render seting MT_PARTICLE");
        return 0;
    }
    const unsigned bytes = static_cast<unsigned>(GetCapacity() * kVerticesPerParticle * kVertexBytes);
    if (!render_->CreateVertexBuffer(bytes, kVertexBytes, 0, kVertexFormat, 1, buffer_)) {
        QRN_LOG_ERROR(L"Create vertex buffer for particle.");
        return 0;
    }
    void* memory = nullptr;
    if (buffer_.Lock(0, 0, &memory, 0) < 0 || !memory) {
        QRN_LOG_ERROR(L"Lock vertex buffer particle.");
        return 1;
    }
    auto* vertices = static_cast<SVertexDiffuseTexture*>(memory);
    const int total = GetCapacity() * kVerticesPerParticle;
    // Texture coordinates are written for the whole capacity once. BuildVertices later rewrites
    // only u, and only with a frame curve, so v always comes from here.
    for (int i = 0; i < total; ++i) {
        vertices[i] = {};
        vertices[i].u = kCorners[i % kVerticesPerParticle].u;
        vertices[i].v = kCorners[i % kVerticesPerParticle].v;
    }
    if (buffer_.Unlock() < 0) QRN_LOG_ERROR(L"Unlock vertex buffer particle.");
    return 1;
}

void PointsSystem::Emit(float x, float y, float z, float vx, float vy, float vz, float startAge, float spin) {
    // When the pool is full, Newest still returns an older particle, so an owner that dresses
    // records should compare GetCount before and after.
    if (count_ >= GetCapacity()) return;
    SPointParticle& p = particles_[static_cast<size_t>(count_++)];
    // The slot may hold a dead particle's data. The reset also clears its attached object, so in
    // model mode the owner has to set that again after each Emit.
    p = SPointParticle{};
    p.position = {x, y, z};
    p.velocity = {vx, vy, vz};
    p.age = startAge;
    p.spin = spin;
    p.lifetime = desc_.lifetime;
}

void PointsSystem::Step(float dt) {
    const float lifetime = desc_.lifetime;
    // Walking down keeps swap removal correct. With 5 live records and number 2 dying, record 4
    // moves into slot 2 and the loop goes on with 1, so no record is skipped or stepped twice.
    for (int i = count_ - 1; i >= 0; --i) {
        SPointParticle& p = particles_[static_cast<size_t>(i)];
        p.velocity += desc_.acceleration * dt;
        if (desc_.drag > 0.0f) {
            const float squared = p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y +
                                  p.velocity.z * p.velocity.z;
            const float speed = squared == 1.0f ? 1.0f : std::sqrt(squared);
            // With drag 0.1, speed 10 and dt 0.02 the factor is 1 - 0.02 = 0.98.
            p.velocity = p.velocity * (1.0f - dt * desc_.drag * speed);
        }
        // Uses the velocity already changed by acceleration and drag in this step.
        p.position += p.velocity * dt;
        if (std::fabs(p.spin) > 0.00001f) {
            const float a = dt * p.spin;
            const float c = std::cos(a), s = std::sin(a);
            const qrnmath::Vec3f d = p.direction;
            // A turn about y that leaves d.y and the length alone: (0, 0, 1) turned by 90 degrees
            // becomes (1, 0, 0).
            p.direction = {c * d.x + s * d.z, d.y, -s * d.x + c * d.z};
        }
        if (lifetime > 0.0f) {
            p.age += dt;
            // The sign of the pool's lifetime picks the ageing rule, but the limit is the record's
            // own copy, which the owner may change after Emit.
            if (p.lifetime < p.age) {
                // The last live record, already stepped, takes the slot.
                std::swap(p, particles_[static_cast<size_t>(count_ - 1)]);
                --count_;
            }
        } else if (lifetime < 0.0f) {
            p.age -= dt;
            if (p.lifetime > p.age) p.age = 0.0f;
        }
    }
    // Runs after the deaths, so the first count_ quads in the buffer match the live records that
    // Render draws.
    if (!desc_.modelMode) BuildVertices();
}

float PointsSystem::NormalisedAge(const SPointParticle& particle) {
    // Under the cycling rule both numbers are negative, so age -1 with lifetime -2 still gives
    // 0.5.
    return particle.lifetime != 0.0f ? particle.age / particle.lifetime : 0.0f;
}

// An axis curve beats the common size curve, which beats the record's own sizes. Without curves,
// size 5, sizeX 2 and sizeY -5 give hx 2 and hy 5.
void PointsSystem::HalfSizes(const SPointParticle& p, float t, float& hx, float& hy) const {
    if (desc_.sizeCurve) {
        hx = hy = desc_.sizeCurve(t);
    } else {
        hx = hy = p.size;
        if (p.sizeX > 0.0f) hx = p.sizeX;
        if (p.sizeY > 0.0f) hy = p.sizeY;
    }
    if (desc_.sizeXCurve) hx = desc_.sizeXCurve(t);
    if (desc_.sizeYCurve) hy = desc_.sizeYCurve(t);
}

uint32_t PointsSystem::ColourAt(const SPointParticle& p, float t) const {
    return desc_.colourCurve ? desc_.colourCurve(t) : p.colour;
}

void PointsSystem::BuildVertices() {
    if (count_ == 0 || buffer_.IsEmpty()) return;
    void* memory = nullptr;
    if (buffer_.Lock(0, 0, &memory, 0) < 0 || !memory) {
        // Nothing is written this frame; the last frame's vertices stay.
        QRN_LOG_ERROR(L"Lock vertex buffer particle.");
        return;
    }
    auto* vertices = static_cast<SVertexDiffuseTexture*>(memory);
    // Keeps the divisions below away from zero.
    const int frames = std::max(desc_.frameCount, 1);
    for (int i = 0; i < count_; ++i) {
        const SPointParticle& p = particles_[static_cast<size_t>(i)];
        const float t = NormalisedAge(p);
        float hx = 0, hy = 0;
        HalfSizes(p, t, hx, hy);
        const uint32_t word = ColourAt(p, t);
        // Only the alpha byte is scaled by the system's alpha: 0x55 (85) at 0.4 becomes 34. A new
        // SetAlpha value therefore shows after the next rebuild, not at once.
        const uint32_t colour = PackColour(static_cast<float>(word >> 24) / 255.0f * alpha_,
                                           static_cast<float>(word >> 16 & 0xFF) / 255.0f,
                                           static_cast<float>(word >> 8 & 0xFF) / 255.0f,
                                           static_cast<float>(word & 0xFF) / 255.0f);
        const qrnmath::Vec3f d = p.direction;
        // The direction turned a quarter about y, with its height dropped: (0, 0, 1) gives (-1, 0,
        // 0). Its length follows d's horizontal part, so the quad's width depends on the direction
        // as well as on hx.
        const qrnmath::Vec3f r{-d.z, 0.0f, d.x};
        SVertexDiffuseTexture* quad = vertices + i * kVerticesPerParticle;
        for (int j = 0; j < kVerticesPerParticle; ++j) {
            const SCorner& corner = kCorners[j];
            const qrnmath::Vec3f at = p.position + r * (corner.across * hx) + d * (corner.along * hy) + offset_;
            quad[j].x = at.x;
            quad[j].y = at.y;
            quad[j].z = at.z;
            quad[j].color = colour;
        }
        if (desc_.frameCurve) {
            // With 4 frames, frame 1 spans u from 0.25 to 0.5.
            const float u1 = static_cast<float>(desc_.frameCurve(t) + 1) / static_cast<float>(frames);
            const float u0 = u1 - 1.0f / static_cast<float>(frames);
            for (int j = 0; j < kVerticesPerParticle; ++j) quad[j].u = kCorners[j].u == 0.0f ? u0 : u1;
        }
    }
    if (buffer_.Unlock() < 0) QRN_LOG_ERROR(L"Unlock vertex buffer particle.");
}

int PointsSystem::Update(float dt, qrngame::CMouseCursor*) {
    Step(dt);
    return 0;
}

int PointsSystem::Render() {
    if (count_ == 0) return 0;
    if (desc_.modelMode) {
        for (int i = 0; i < count_; ++i) {
            const SPointParticle& p = particles_[static_cast<size_t>(i)];
            if (!p.attached) continue;
            const float t = NormalisedAge(p);
            float hx = 0, hy = 0;
            HalfSizes(p, t, hx, hy);
            p.attached->SetPosition3D(p.position);
            p.attached->SetDirection3D(p.direction);
            p.attached->SetScale(hx, 1.0f, hy);
            // Only the alpha byte of the colour reaches the object; the system's own alpha_ is not
            // applied in model mode.
            p.attached->SetAlpha(static_cast<float>(ColourAt(p, t) >> 24) / 255.0f);
            p.attached->Render();
        }
        return 0;
    }
    if (!render_ || buffer_.IsEmpty()) return 0;
    using namespace qrncore;
    // What the render setting changes and later draws expect as they were.
    const uint32_t lighting = render_->GetRenderState(D3DRS_LIGHTING);
    const uint32_t srcBlend = render_->GetRenderState(D3DRS_SRCBLEND);
    const uint32_t destBlend = render_->GetRenderState(D3DRS_DESTBLEND);
    const qrnmath::Mat4f view = render_->GetTransform(D3DTS_VIEW);
    const qrnmath::Mat4f projection = render_->GetTransform(D3DTS_PROJECTION);
    render_->SetTransform(D3DTS_WORLD, world_);
    render_->BindDeclaration(declaration_);
    render_->BindRenderSeting(seting_, 1, 0);
    render_->SetVertexBuffer(0, buffer_, 0);
    // Set after the render setting is bound, so this value holds whatever the setting chose.
    render_->SetRenderState(D3DRS_SPECULARENABLE, 0);
    render_->BindTexture(0, texture_);
    // Two triangles per live particle: 3 particles draw 6 triangles from the first 18 vertices. A
    // failure is only logged, so the restores below still run.
    if (render_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2 * count_) < 0) QRN_LOG_ERROR(L"Render particle.");
    render_->SetTransform(D3DTS_VIEW, view);
    render_->SetTransform(D3DTS_PROJECTION, projection);
    render_->SetRenderState(D3DRS_LIGHTING, lighting);
    render_->SetRenderState(D3DRS_SRCBLEND, srcBlend);
    render_->SetRenderState(D3DRS_DESTBLEND, destBlend);
    return 0;
}
