// CBaseBack: the selection particles, sparks bursting from the hit area of an
// object in play at random intervals, and the one-off burst over a collected
// piece. Both are emitters of the scene's particle layer A, borrowed from the
// panel when the scene starts; without it nothing is shown.
#include <algorithm>

#include "Common/GameRandom.h"
#include "Levels/BaseBack.h"
#include "QRNGame/BaseParamInitEmiter.h"
#include "QRNGame/ParticleSystem.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"

namespace {

// The emitter record's integer fields: where births are spread, how the
// emitter lives, and the caller's own mark.
constexpr int kBirthOverRegion = 8;
constexpr int kSwitched = 5;
constexpr int kBurst = 1;
constexpr int kSparkleMark = 1;
constexpr int kBurstMark = 2;

}  // namespace

void CBaseBack::AddSelectionParticle(int key, int style) {
    for (const SSelectionParticle& entry : SelectionParticles)
        if (entry.Key == key && entry.Style == style) return;
    if ((style != 0 && style != 1) || !ParticleLayerA) return;
    const SBackObject* record = RecordAt(key);
    if (!record || !record->HitMesh || !record->Open) return;

    qrngame::CBaseParamInitEmiter params;
    params.stateName = L"part_find_sel";
    params.textureFile = L"A_ZonaBlesk.tga";
    params.renderName = L"MT_PARTICLE_GAME";
    params.rect.Set(-16.0f, -16.0f, 16.0f, 16.0f);
    params.rect.scaleX = params.rect.scaleY = 1.0f;
    params.kind = kBirthOverRegion;
    params.mode = kSwitched;
    params.flags[2] = kSparkleMark;
    params.region = *record->HitMesh->GetRegion();
    const qrnmath::Vec3f at = record->HitMesh->GetPosition3D();
    params.position[0] = at.x;
    params.position[1] = 90.0f;
    params.position[2] = at.z;
    // Added switched on, as the burst is, then switched off until the
    // object is selectable.
    const int id = ParticleLayerA->AddEmiter(params, 1.0f);
    ParticleLayerA->SetEmiterState(id, 0, 0);
    SSelectionParticle entry;
    entry.Key = key;
    entry.Style = style;
    entry.EmitterId = id;
    SelectionParticles.push_back(entry);
}

void CBaseBack::TakeLentLayer(qrngame::CParticleSystem* layer) {
    if (!layer) return;
    layer->Init(layer->GetCapacity());
    layer->SetWorldMatrix3D(qrnmath::Mat4f::Identity());
}

void CBaseBack::RemoveSelectionParticle(int key, int flag) {
    std::erase_if(SelectionParticles, [&](const SSelectionParticle& entry) {
        if (entry.Key != key) return false;
        if (entry.EmitterId != -1 && ParticleLayerA) ParticleLayerA->SetEmiterState(entry.EmitterId, 3, flag);
        return true;
    });
}

// The wait before a burst grows with the number of sparkling objects, so
// that they do not all sparkle at once: 2 to 5 s alone, up to 2 to 16 s
// from seven on.
void CBaseBack::UpdateSelectionParticles(float dt) {
    const float n = static_cast<float>(SelectionParticles.size());
    for (SSelectionParticle& entry : SelectionParticles) {
        if (entry.Style != 0 && entry.Style != 1) continue;
        switch (entry.Phase) {
        case 0:
            entry.Timer = n == 1.0f ? 2.0f + 3.0f * Rand01() : 2.0f + 14.0f * Rand01() * std::min(n / 7.0f, 1.0f);
            entry.Phase = 1;
            break;
        case 1:
            entry.Timer -= dt;
            if (entry.Timer <= 0.0f) {
                if (ParticleLayerA) ParticleLayerA->SetEmiterState(entry.EmitterId, 1, 0);
                entry.Phase = 2;
                entry.Timer = entry.Style == 0 ? 3.0f + 3.0f * Rand01() : 3.0f;
            }
            break;
        case 2:
            entry.Timer -= dt;
            if (entry.Timer <= 0.0f) {
                if (ParticleLayerA) ParticleLayerA->SetEmiterState(entry.EmitterId, 0, 0);
                entry.Phase = 0;
            }
            break;
        default: break;
        }
    }
}

void CBaseBack::ShowObjectParticles(int index) {
    const SBackObject* record = RecordAt(index);
    if (!record || !record->Object || !ParticleLayerA) return;
    auto* placed = dynamic_cast<qrngame::CBaseGeometryObject*>(record->Object);
    if (!placed) return;
    qrngame::CBaseParamInitEmiter params;
    params.stateName = L"pm_fv_part1";
    params.textureFile = L"E_part_01.tga";
    params.renderName = L"MT_PARTICLE_OVERLAY";
    params.mode = kBurst;
    params.flags[2] = kBurstMark;
    if (auto* model = dynamic_cast<qrngame::CStaticObject3D*>(placed)) {
        const qrngame::SModelBox box = model->GetAABBox();
        params.rect.Set(3.0f * box.min.x, 3.0f * box.min.z, 3.0f * box.max.x, 3.0f * box.max.z);
    }
    params.rect.scaleX = params.rect.scaleY = 1.0f;
    const qrnmath::Vec3f at = placed->GetPosition3D();
    params.position[0] = at.x;
    params.position[1] = 100.0f;
    params.position[2] = at.z;
    ParticleLayerA->AddEmiter(params, 1.0f);
}
