/*
 * Simulates a bounded pool of particles for one description and turns it into quads. Update cuts a
 * frame into slices for Step, which first ages and moves the living and then lets the emitter's
 * clock decide how many births to ask of Birth and BirthPoint. Draw only reads the pool, once
 * PrepareDraw has found the texture and render setting. The two name setters just clear prepared_,
 * so a new name takes effect at the next preparation.
 */
#include "QRNGame/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"

namespace qrngame {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kDefaultSize = 10.0f;

// Packs alpha, red, green and blue from the high byte down. Clamping keeps a channel from spilling
// into its neighbour, and adding 0.5 rounds: 0.5 gives 128.
uint32_t PackColour(float r, float g, float b, float a) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

}  // namespace

CParticleEmitter::CParticleEmitter(std::shared_ptr<const SEmiterDesc> desc, int capacity, uint32_t seed)
    : desc_(std::move(desc)), random_(seed) {
    capacity_ = desc_->capacity;
    // The argument can only lower the limit: with 200 described, 50 gives 50 and 500 still gives
    // 200.
    if (capacity > 0) capacity_ = std::min(capacity_, capacity);
    particles_.reserve(static_cast<size_t>(capacity_));
    textureName_ = desc_->texture;
    renderName_ = desc_->render;
}

void CParticleEmitter::SetRectArea(float x1, float z1, float x2, float z2) {
    area_ = EArea::Rect;
    // Sorted, so the corners may come in either order.
    rectX1_ = std::min(x1, x2);
    rectX2_ = std::max(x1, x2);
    rectZ1_ = std::min(z1, z2);
    rectZ2_ = std::max(z1, z2);
}

void CParticleEmitter::SetRegionArea(const CGeometryRegion3D& region) {
    area_ = EArea::Region;
    region_ = std::make_shared<const CGeometryRegion3D>(region);
}

void CParticleEmitter::SetTextureName(const std::wstring& name) {
    textureName_ = name;
    prepared_ = false;
}

void CParticleEmitter::SetRenderName(const std::wstring& name) {
    renderName_ = name;
    prepared_ = false;
}

// Living particles and the random sequence carry on; only the emission state is reset, and
// emission is switched on even if SetEmitting had turned it off.
void CParticleEmitter::Restart() {
    emitting_ = true;
    ended_ = false;
    burstDone_ = false;
    time_ = 0.0f;
    pending_ = 0.0f;
}

// True during the delay as well. With a rate but no emitting time it stays true until emission
// ends or is switched off; with delay 1 and emitting time 2 it turns false at 3 seconds, once the
// burst is done.
bool CParticleEmitter::WillEmit() const {
    if (ended_ || !emitting_) return false;
    const SEmiterDesc& d = *desc_;
    if (!burstDone_ && d.burst > 0) return true;
    if (d.rate <= 0.0f) return false;
    return d.emitTime <= 0.0f || time_ < d.delay + d.emitTime;
}

void CParticleEmitter::Update(float dt, const qrnmath::Mat4f& birth, float scale) {
    // Written as a negation so that NaN is refused too; an infinite dt would give a slice count no
    // int can hold.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    // Equal slices, so one long frame gives what many short ones give.
    const int slices = std::max(1, static_cast<int>(std::ceil(dt / kParticleSlice - 1e-3f)));
    // A dt of 0.05 is 1.5 slices, so two steps of 0.025. The small amount taken off before
    // rounding up keeps float error from adding a slice to an exact multiple.
    const float step = dt / static_cast<float>(slices);
    for (int i = 0; i < slices; ++i) Step(step, birth, scale);
}

void CParticleEmitter::Step(float dt, const qrnmath::Mat4f& birth, float scale) {
    // Ageing and motion; a dead particle takes the last one's place.
    for (size_t i = 0; i < particles_.size();) {
        SParticle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The index stays put, so the particle moved in is aged in this same step. Pool order
            // is therefore not birth order.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += p.accel * dt;
        // Held at zero because a strong drag would otherwise reverse the motion: drag 40 over 1/30
        // s gives a factor of about -0.33.
        p.velocity *= std::max(0.0f, 1.0f - desc_->drag * dt);
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        ++i;
    }

    // Comes after the motion, so living particles finish their lives while the clock stands still.
    if (ended_ || !emitting_) return;
    const SEmiterDesc& d = *desc_;
    const float before = time_;
    time_ += dt;
    if (time_ < d.delay) return;
    int births = 0;
    if (!burstDone_) {
        burstDone_ = true;
        births += d.burst;
    }
    // Set after the burst is counted and before the rate is applied, so the burst is all that is
    // born.
    if (oneShot_ && d.emitTime <= 0.0f) ended_ = true;
    // Only the part of the step inside the emitting window counts: with delay 1, a step from 0.98
    // to 1.01 emits for 0.01 s.
    const float from = std::max(before, d.delay);
    const float to = d.emitTime > 0.0f ? std::min(time_, d.delay + d.emitTime) : time_;
    if (!ended_ && to > from && d.rate > 0.0f) {
        // At rate 20, steps of 1/30 s add 0.667 each: no birth, then one with 0.333 carried over,
        // then another.
        pending_ += d.rate * (to - from);
        // A hair over, so sums of slices that make a whole birth give it.
        const float whole = std::floor(pending_ + 1e-4f);
        pending_ -= whole;
        // Limited before the cast, so a huge rate cannot overflow the int. Births beyond the pool
        // are lost, not carried over.
        births += static_cast<int>(std::min(whole, static_cast<float>(capacity_)));
    }
    for (int i = 0; i < births; ++i) {
        // A full pool drops the rest of this step's births.
        if (static_cast<int>(particles_.size()) >= capacity_) break;
        Birth(birth, scale);
    }
}

qrnmath::Vec3f CParticleEmitter::BirthPoint() {
    const SEmiterDesc& d = *desc_;
    switch (area_) {
    case EArea::Rect:
        // Braces fix the evaluation order, x drawn before z, so a seed repeats the same points.
        return origin_ + qrnmath::Vec3f{random_.Range(rectX1_, rectX2_), 0.0f, random_.Range(rectZ1_, rectZ2_)};
    case EArea::Region:
        if (region_ && !region_->IsEmpty()) {
            const qrnmath::Vec3f p = region_->SamplePoint(random_);
            // Only x and z come from the region; an empty region falls back to the origin.
            return {p.x, origin_.y, p.z};
        }
        return origin_;
    case EArea::Desc: break;
    }
    qrnmath::Vec3f p = origin_ + qrnmath::Vec3f{d.offsetX, d.offsetY, d.offsetZ};
    if (d.shape == EEmiterShape::Rect) {
        p.x += (random_.Next01() - 0.5f) * d.width;
        p.z += (random_.Next01() - 0.5f) * d.height;
    } else if (d.shape == EEmiterShape::Circle) {
        // The square root keeps the disc evenly filled.
        const float r = d.radius * std::sqrt(random_.Next01());
        const float a = random_.Next01() * 2.0f * 3.14159265f;
        p.x += r * std::sin(a);
        p.z += r * std::cos(a);
    }
    return p;
}

// The order of the random draws is part of the result: moving one changes every later particle for
// the same seed. The newborn joins after the ageing pass, so it first moves in the next step.
void CParticleEmitter::Birth(const qrnmath::Mat4f& birth, float scale) {
    const SEmiterDesc& d = *desc_;
    SParticle p;
    p.position = birth.TransformPoint(BirthPoint());
    // Spread is the full angle: direction 90 with spread 30 covers 75 to 105. Zero points along
    // +z, 90 along +x.
    const float heading = (d.direction + d.spread * (random_.Next01() - 0.5f)) * kDegToRad;
    const float speed = random_.Range(d.speedMin, d.speedMax);
    p.velocity = birth.TransformNormal({std::sin(heading) * speed, 0.0f, std::cos(heading) * speed});
    p.accel = birth.TransformNormal({d.accelX, 0.0f, d.accelZ});
    p.life = random_.Range(d.lifeMin, d.lifeMax);
    p.spin = random_.Range(d.spinMin, d.spinMax) * kDegToRad;
    p.angle = d.randomAngle ? random_.Next01() * 2.0f * 3.14159265f : 0.0f;
    // A sizeVar of 0.25 gives factors from 0.75 to 1.25, times the scale.
    p.size = scale * (1.0f + d.sizeVar * (2.0f * random_.Next01() - 1.0f));
    particles_.push_back(p);
}

void CParticleEmitter::PrepareDraw(qrncore::CRenderSystem* render) {
    if (prepared_ || !render) return;
    // Set before loading, so a failed load or unknown setting is not tried and logged again every
    // frame.
    prepared_ = true;
    texture_.Release();
    if (!textureName_.empty()) render->LoadTexture(textureName_, texture_);
    setingId_ = renderName_.empty() ? -1 : render->GetRenderSetingID(renderName_);
    // An empty name takes the fallback silently; only a name that was given and not found is
    // logged.
    if (setingId_ < 0) {
        if (!renderName_.empty()) QRN_LOG_WARNING(L"No find render seting %s for particles.", renderName_.c_str());
        setingId_ = render->GetRenderSetingID(L"MT_PARTICLE");
    }
    vertices_.reserve(static_cast<size_t>(capacity_) * 6);
}

void CParticleEmitter::Draw(qrncore::CRenderSystem* render, const qrnmath::Mat4f& world, int render2D, float alpha,
                            const std::wstring& what) {
    if (!render || !render->InFrame()) return;
    // Prepared at the first frame drawn, particles or not: an emitter whose
    // first particles come later would otherwise load its texture and grow
    // its vertices in a frame of steady play.
    PrepareDraw(render);
    if (particles_.empty()) return;
    const SEmiterDesc& d = *desc_;
    vertices_.clear();
    for (const SParticle& p : particles_) {
        // Curves are read by the fraction of life spent: age 0.5 of 2 seconds reads them at 0.25.
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        const float half = 0.5f * d.size.Value(t, kDefaultSize) * p.size;
        const float a = d.alpha.Value(t, 1.0f) * d.opacity * alpha;
        const uint32_t colour = d.colour.IsEmpty()
                                    ? PackColour(1.0f, 1.0f, 1.0f, a)
                                    : PackColour(d.colour.r.Value(t, 1.0f), d.colour.g.Value(t, 1.0f),
                                                 d.colour.b.Value(t, 1.0f), a);
        const float c = std::cos(p.angle) * half;
        const float s = std::sin(p.angle) * half;
        // Right (c, s) and up (-s, c) in x-z.
        const float x = p.position.x, y = p.position.y, z = p.position.z;
        // With angle 0 and half 5, v0 to v3 lie at (-5, -5), (5, -5), (-5, 5) and (5, 5) from the
        // centre in x-z.
        const qrncore::SVertexDiffuseTexture v0{x - c + s, y, z - s - c, colour, 0.0f, 1.0f};
        const qrncore::SVertexDiffuseTexture v1{x + c + s, y, z + s - c, colour, 1.0f, 1.0f};
        const qrncore::SVertexDiffuseTexture v2{x - c - s, y, z - s + c, colour, 0.0f, 0.0f};
        const qrncore::SVertexDiffuseTexture v3{x + c - s, y, z + s + c, colour, 1.0f, 0.0f};
        // Two triangles sharing the edge v1 to v2, both wound the same way.
        vertices_.insert(vertices_.end(), {v0, v2, v1, v1, v2, v3});
    }
    render->DrawParticleQuads(texture_, setingId_, world, render2D != 0, vertices_.data(),
                              static_cast<int>(particles_.size()), what);
}

}  // namespace qrngame
