// The rain (see RORain.h).
#include "Objects/RORain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Common/GameRandom.h"
#include "QRNCore/Log.h"
#include "QRNGame/GameCore.h"

// The base is given a null core; CreateDrops takes the renderer from core_ instead.
CRORain::CRORain(qrngame::CGameCore* core) : CSceneEffect(nullptr), core_(core) {}

CRORain::~CRORain() = default;

int CRORain::LoadProperties(TiXmlElement* properties, const wchar_t*, unsigned long flags) {
    desc_ = SPointsSystemDesc{};
    ReadText(properties, "Texture", desc_.textureName);
    ReadFloat(properties, "T", desc_.lifetime);
    const float interval = interval_;
    // The negated test rejects NaN as well as 0 and negatives. The earlier interval is restored
    // because the pool size is divided by it and the birth clock counts in it.
    if (ReadFloat(properties, "dt", interval_) && !(interval_ > 0.0f)) {
        QRN_LOG_WARNING(L"Effect %s of %s: dt is not above 0; %g is kept.", NameObj().c_str(), AnimFile().c_str(),
                        static_cast<double>(interval));
        interval_ = interval;
    }
    ReadFloat(properties, "VzMin", vzMin_);
    ReadFloat(properties, "VzMax", vzMax_);
    ReadFloat(properties, "VxMin", vxMin_);
    ReadFloat(properties, "VxMax", vxMax_);
    ReadFloat(properties, "Size", size_);
    ReadFloat(properties, "Alpha", alpha_);
    ReadFloat(properties, "Xmax", xMax_);
    ReadFloat(properties, "Xmin", xMin_);
    // As many drops as live at once, with a tenth to spare.
    const double wanted = std::trunc(static_cast<double>(desc_.lifetime / interval_) * 1.1);
    // A lifetime of 5 s with a drop every 0.25 s wants 20 * 1.1 = 22 drops. The limits are applied
    // while the number is still a double, so the cast to int cannot overflow, and NaN ends up as
    // 1.
    if (!(wanted >= 1.0 && wanted <= PointsSystem::kMaxCapacity))
        QRN_LOG_WARNING(L"Effect %s of %s: a pool of %g drops is clamped to 1 to %d.", NameObj().c_str(),
                        AnimFile().c_str(), wanted, PointsSystem::kMaxCapacity);
    desc_.capacity = wanted >= 1.0 ? static_cast<int>(std::min(wanted, double{PointsSystem::kMaxCapacity})) : 1;
    if (flags & 2) CreateDrops();
    return 0;
}

void CRORain::CreateDrops() {
    drops_ = std::make_unique<PointsSystem>(core_ ? core_->GetRender() : nullptr);
    // A pool that fails to start is discarded, and the null drops_ is what Update, Render and
    // UpdateTempMatrix test for.
    if (!drops_->Init(desc_)) {
        QRN_LOG_WARNING(L"Effect %s of %s: rain drops of %s cannot be drawn; the rain runs without them.",
                        NameObj().c_str(), AnimFile().c_str(), desc_.textureName.c_str());
        drops_.reset();
        return;
    }
    // A new pool has missed earlier matrix updates, so it is given the current one at once.
    drops_->SetWorldMatrix3D(GetTempMatrix3D());
}

int CRORain::Load(unsigned long) {
    CreateDrops();
    return 1;
}

int CRORain::UnLoad(unsigned long) {
    // Only the pool goes; desc_ stays, so a later Load can build the same pool again.
    drops_.reset();
    return 1;
}

int CRORain::Release(int flags) {
    drops_.reset();
    return CSceneEffect::Release(flags);
}

int CRORain::Update(float dt, qrngame::CMouseCursor*) {
    // Advanced before the pool check, so the drift cycle keeps running while there are no drops.
    phase_ += 0.1f * dt;
    if (phase_ > 1.0f) phase_ -= 1.0f;
    if (!drops_) return 0;
    clock_ += dt;
    int births = 0;
    // Time left over carries into the next frame: with an interval of 0.1, a 0.25 s frame starting
    // from 0 gives two births and keeps 0.05.
    while (clock_ > interval_) {
        clock_ -= interval_;
        if (births++ >= drops_->GetCapacity()) {
            // More drops are due than the pool holds: the rest are dropped.
            clock_ = 0.0f;
            break;
        }
        const float x = Rand01() * (xMax_ - xMin_) + xMin_;
        const float vz = Rand01() * (vzMax_ - vzMin_) + vzMin_;
        const float s = std::sin(2.0f * std::numbers::pi_v<float> * phase_);
        // The sine is mapped from -1..1 to 0..1 across the drift range, then the birth place pulls
        // the drop back towards the middle. With the defaults, s = 0 and x = 650 give 125 - 84.5 =
        // 40.5.
        const float vx = vxMin_ + (vxMax_ - vxMin_) * (s + 1.0f) / 2.0f - 0.13f * x;
        const int before = drops_->GetCount();
        drops_->Emit(x, 0.0f, 512.0f, vx, 0.0f, vz, 0.0f, 0.0f);
        // An unchanged count means no drop was added, and Newest would then restyle an older one.
        if (drops_->GetCount() == before) continue;
        SPointParticle& drop = drops_->Newest();
        drop.sizeX = size_;
        drop.sizeY = 2.0f * size_;
        drop.colour = PackChannel(alpha_ * objectAlpha_) << 24;
        const float length = std::sqrt(vx * vx + vz * vz);
        // A drop with no speed has no direction to normalise, so the division is skipped.
        if (length > 0.0f) drop.direction = {vx / length, 0.0f, vz / length};
    }
    drops_->Step(dt);
    return 0;
}

int CRORain::Render() {
    if (drops_) drops_->Render();
    return 0;
}

void CRORain::UpdateTempMatrix() {
    CSceneEffect::UpdateTempMatrix();
    if (drops_) drops_->SetWorldMatrix3D(GetTempMatrix3D());
}
