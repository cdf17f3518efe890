/*
 * Runs a list of emitters as one placed object. Update advances them at once or, when
 * synchronised, banks the time for Render to spend before it draws. Advance steps the emitters
 * together, restarts the described ones when a repeating effect has run out, and finally drops
 * entries marked for removal.
 */
#include "QRNGame/ParticleObject.h"

#include <algorithm>
#include <cmath>

#include "QRNGame/GameCore.h"

namespace qrngame {

uint32_t NextParticleSeed() {
    static uint32_t counter = 0x1234567u;
    // The step is odd, so the wrapping counter returns no seed twice in 2^32 calls. Seeds depend
    // on creation order; SetSeed gives repeatable ones.
    counter += 0x9E3779B9u;
    return counter;
}

CParticleObject::CParticleObject(CGameCore* core) : CBaseGeometryObject(core, 0) {}

CParticleObject::~CParticleObject() = default;

// Use the returned reference at once: Advance may erase entries and Release clears them all.
CParticleObject::SEntry& CParticleObject::AddEmitter(std::shared_ptr<const SEmiterDesc> desc, int capacity,
                                                      bool described, const std::wstring& what) {
    SEntry entry;
    entry.emitter = std::make_unique<CParticleEmitter>(std::move(desc), capacity, NextParticleSeed());
    entry.described = described;
    entry.what = what;
    emitters_.push_back(std::move(entry));
    return emitters_.back();
}

void CParticleObject::RestartDescribed() {
    for (SEntry& e : emitters_)
        if (e.described) e.emitter->Restart();
}

void CParticleObject::Start(int) {
    stopped_ = false;
    RestartDescribed();
}

int CParticleObject::Stop(int mode) {
    // Mode 0 leaves an infinite effect running. Otherwise modes 0 and 1 remove the particles at
    // once, while other modes let the living ones die out.
    if (mode == 0 && infinity_ != 0) return 0;
    stopped_ = true;
    for (SEntry& e : emitters_) {
        e.emitter->EndEmission();
        if (mode == 0 || mode == 1) e.emitter->Clear();
    }
    return 0;
}

void CParticleObject::Clear() {
    for (SEntry& e : emitters_) e.emitter->Clear();
}

// An emitter still in its delay counts as working; an object with no emitters counts as ended.
bool CParticleObject::IsEffectWorkEnd() const {
    for (const SEntry& e : emitters_)
        if (e.emitter->WillEmit() || e.emitter->GetCount() > 0) return false;
    return true;
}

void CParticleObject::SetSinhronizeUpdateRender(int on) {
    sinhronize_ = on ? 1 : 0;
    // Time banked but not yet rendered is dropped, so switching back on later causes no jump.
    if (!sinhronize_) pendingTime_ = 0.0f;
}

void CParticleObject::SetSeed(uint32_t seed) {
    uint32_t s = seed;
    // Each emitter gets its own seed in list order, so the same seed and the same list repeat the
    // effect.
    for (SEntry& e : emitters_) {
        e.emitter->Reseed(s);
        s += 0x9E3779B9u;
    }
}

int CParticleObject::GetParticleCount() const {
    int count = 0;
    for (const SEntry& e : emitters_) count += e.emitter->GetCount();
    return count;
}

const CParticleEmitter* CParticleObject::GetEmitter(int index) const {
    if (index < 0 || index >= static_cast<int>(emitters_.size())) return nullptr;
    return emitters_[static_cast<size_t>(index)].emitter.get();
}

int CParticleObject::SpaceLeft(int limit) const { return std::max(0, limit - GetParticleCount()); }

void CParticleObject::Advance(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    // Read once, so all slices of a frame give birth at the same placement.
    const qrnmath::Mat4f location = GetLocationMatrix3D();
    const float scale = std::abs(GetScale().x);
    const qrnmath::Mat4f identity = qrnmath::Mat4f::Identity();
    const int slices = std::max(1, static_cast<int>(std::ceil(dt / kParticleSlice - 1e-3f)));
    const float step = dt / static_cast<float>(slices);
    // Sliced here rather than in each emitter's Update, so that a repeat can begin between slices
    // and use the rest of the frame.
    for (int i = 0; i < slices; ++i) {
        for (SEntry& e : emitters_) {
            const bool follow = e.emitter->GetDesc().follow != 0;
            // Followers are born in their own space and get placement and size from the matrix at
            // drawing; passing the scale here too would apply it twice.
            e.emitter->Step(step, follow ? identity : location, follow ? 1.0f : scale);
        }
        // Waits for the last described particle to die, not just for the births to end. Stop
        // blocks the restart through stopped_.
        if (repeat_ && !stopped_) {
            bool described = false;
            bool done = true;
            for (const SEntry& e : emitters_) {
                if (!e.described) continue;
                described = true;
                if (e.emitter->WillEmit() || e.emitter->GetCount() > 0) done = false;
            }
            if (described && done) RestartDescribed();
        }
    }
    // Runs after the slices, so no loop above loses its place. An emitter waiting out its delay is
    // kept, since it will still emit.
    std::erase_if(emitters_, [](const SEntry& e) {
        return e.removeWhenDead && e.emitter->GetCount() == 0 && !e.emitter->WillEmit();
    });
}

int CParticleObject::Update(float dt, CMouseCursor*) {
    if (sinhronize_) {
        pendingTime_ += std::max(dt, 0.0f);
        return 0;
    }
    Advance(dt);
    return 0;
}

int CParticleObject::Render() {
    if (sinhronize_ && pendingTime_ > 0.0f) {
        const float dt = pendingTime_;
        // Zeroed before advancing, so a second Render without an Update between draws the same
        // state. This precedes the alpha test, so a fully transparent effect keeps running.
        pendingTime_ = 0.0f;
        Advance(dt);
    }
    CGameCore* core = GetCore();
    qrncore::CRenderSystem* render = core ? core->GetRender() : nullptr;
    if (!render || GetAlpha() <= 0.0f) return 0;
    for (SEntry& e : emitters_) {
        const bool follow = e.emitter->GetDesc().follow != 0;
        e.emitter->Draw(render, follow ? GetTempMatrix3D() : GetWorldMatrix3D(), GetRender2D(), GetAlpha(), e.what);
    }
    return 0;
}

// Lets an owner load textures and reserve vertices ahead of the first drawn frame; without a
// render system it does nothing and can be called again.
void CParticleObject::PrepareDraw() {
    CGameCore* core = GetCore();
    qrncore::CRenderSystem* render = core ? core->GetRender() : nullptr;
    if (!render) return;
    for (SEntry& e : emitters_) e.emitter->PrepareDraw(render);
}

int CParticleObject::Release(int) {
    // Destroys the emitters with their particles, so pointers from GetEmitter must not be used
    // afterwards.
    emitters_.clear();
    pendingTime_ = 0.0f;
    return 0;
}

}  // namespace qrngame
