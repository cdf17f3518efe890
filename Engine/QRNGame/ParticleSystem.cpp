/*
 * Fills a particle system from two sources: the Emiter elements of a scene entry, and named states
 * that game code asks for at run time. Load marks its emitters as described, so Start runs them
 * again; AddEmiter marks its own as not described and returns an id by which SetEmiterState and
 * HasEmiter find them later. The base class owns the list. The capacity is handed to an emitter
 * when it is made, so Init has to come before Load or AddEmiter.
 */
#include "QRNGame/ParticleSystem.h"

#include <algorithm>

#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/BaseParamInitEmiter.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ParticleStateManager.h"

namespace qrngame {

CParticleSystem::CParticleSystem(CGameCore* core) : CParticleObject(core) {}

CParticleSystem::~CParticleSystem() = default;

int CParticleSystem::Init(int capacity) {
    Release(0);
    // The limit is cut to kMaxParticleCapacity. Zero or a negative number picks the default, so
    // Init(0) and Init(-5) both give 2000.
    capacity_ = capacity > 0 ? std::min(capacity, kMaxParticleCapacity) : kDefaultCapacity;
    return 1;
}

int CParticleSystem::Load(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long) {
    // Starts from an empty system, so a reload replaces the emitters. capacity_ and nextId_ are
    // kept: a limit set by Init still holds, and old ids are not handed out again.
    Release(0);
    if (!properties) return -1;
    int infinity = 0, repeat = 0;
    ReadAttribute(properties, "Infinity", infinity);
    ReadAttribute(properties, "Repeat", repeat);
    SetInfinity(infinity);
    SetRepeat(repeat != 0);

    std::wstring name;
    if (ReadAttribute(properties, "NameModel", name) && !name.empty()) {
        std::wstring file = sceneFile ? sceneFile : L"";
        ReadAttribute(properties, "FileModel", file);
        CGameCore* core = GetCore();
        qrnmath::Mat4f placement;
        if (core && core->GetRender() && core->GetRender()->GetMatrixTransform(placement, file, name) > 0) {
            // Kept as the place a scene's reset puts the system back to.
            AdoptMeshPlacement(placement);
        } else {
            // A missing placement is only logged; the emitters are still read and the load can
            // succeed.
            QRN_LOG_ERROR(L"Particle system: no placement %s in %s.", name.c_str(), file.c_str());
        }
    }
    int index = 0;
    for (const TiXmlElement* e = IterateChildrenElementUpper(properties, "Emiter", nullptr); e;
         e = IterateChildrenElementUpper(properties, "Emiter", e), ++index) {
        auto desc = std::make_shared<SEmiterDesc>();
        std::wstring error, cut;
        if (!ReadEmiterDesc(e, *desc, error, cut)) {
            QRN_LOG_ERROR(L"Particle system %s: emitter %i skipped: %s.", name.c_str(), index + 1, error.c_str());
            continue;
        }
        if (!cut.empty())
            QRN_LOG_WARNING(L"Particle system %s of %s: emitter %i: %s.", name.c_str(), XmlFileOf(e).c_str(),
                            index + 1, cut.c_str());
        AddEmitter(desc, capacity_, true, desc->name.empty() ? name : desc->name);
    }
    if (GetEmitterCount() == 0) {
        QRN_LOG_ERROR(L"Particle system %s: no usable Emiter.", name.c_str());
        return -1;
    }
    return 0;
}

void CParticleSystem::Play(int) { Start(); }

int CParticleSystem::AddEmiter(const CBaseParamInitEmiter& record, float value) {
    CGameCore* core = GetCore();
    CParticleStateManager* states = core ? core->GetParticleStateManager() : nullptr;
    std::shared_ptr<const SEmiterDesc> desc = states ? states->Find(record.stateName) : nullptr;
    if (!desc) {
        if (states) {
            states->ReportUnknown(record.stateName);
        } else {
            QRN_LOG_ERROR(L"AddEmiter %s: no emitter states.", record.stateName.c_str());
        }
        return -1;
    }
    // The reference points into the emitter vector, so it holds only until another emitter is
    // added or removed.
    SEntry& entry = AddEmitter(desc, capacity_, false, record.stateName);
    CParticleEmitter& emitter = *entry.emitter;
    entry.id = nextId_++;
    if (!record.textureFile.empty()) emitter.SetTextureName(record.textureFile);
    if (!record.renderName.empty()) emitter.SetRenderName(record.renderName);
    emitter.SetOrigin({record.position[0], record.position[1], record.position[2]});
    const SEmiterRect& r = record.rect;
    if (record.kind == 0) {
        emitter.SetRectArea(r.left * r.scaleX, r.top * r.scaleY, r.right * r.scaleX, r.bottom * r.scaleY);
    } else if (record.kind == 8) {
        // Without a region, kind 8 falls back to the scaled rectangle of kind 0: a left edge of 10
        // with a scaleX of 2 becomes 20.
        if (record.region.IsEmpty()) {
            emitter.SetRectArea(r.left * r.scaleX, r.top * r.scaleY, r.right * r.scaleX, r.bottom * r.scaleY);
        } else {
            emitter.SetRegionArea(record.region);
        }
    }
    // A burst removes itself when it is over; everything else stays until it
    // is ended (state 3), and a mode other than 5 ends by itself too.
    if (record.mode == 1) {
        entry.removeWhenDead = true;
        emitter.SetOneShot(true);
    }
    // For example, in mode 0 an emitTime of 2 lets the entry go once it is dead, while an emitTime
    // of 0 keeps it until state 3 ends it.
    if (record.mode != 5 && desc->emitTime > 0.0f) entry.removeWhenDead = true;
    emitter.Restart();
    // Set after Restart, so that value has the last word on whether the emitter starts on.
    emitter.SetEmitting(value > 0.0f);
    return entry.id;
}

bool CParticleSystem::SetEmiterState(int id, int state, int flag) {
    auto& entries = Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [id](const SEntry& e) { return e.id == id; });
    // Described emitters keep the id -1. Without the test for a negative id, passing on
    // AddEmiter's failure result of -1 would switch the first of them.
    if (id < 0 || it == entries.end()) return false;
    switch (state) {
    case 0: it->emitter->SetEmitting(false); break;
    case 1: it->emitter->SetEmitting(true); break;
    case 3:
        it->emitter->EndEmission();
        it->removeWhenDead = true;
        // Erasing comes last, because it invalidates the iterator and destroys the emitter along
        // with its living particles.
        if (flag) entries.erase(it);
        break;
    default: break;
    }
    return true;
}

bool CParticleSystem::HasEmiter(int id) const {
    const auto& entries = Entries();
    return id >= 0 &&
           std::any_of(entries.begin(), entries.end(), [id](const SEntry& e) { return e.id == id; });
}

}  // namespace qrngame
