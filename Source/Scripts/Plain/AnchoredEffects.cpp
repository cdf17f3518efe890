/*
 * Keeps objects and particle effects on the animated positions of moving models. One class serves
 * three levels through constant rows that name the anchor, the follower and the actions that
 * switch it, while CLevel_26 owns its effects and loads them itself. In both, actions set active_
 * and start or stop the effects, and the frame step copies places only while active_ is set. Scene
 * objects are looked up by name at each use and no pointer to them is kept.
 */
#include "Scripts/Plain/AnchoredEffects.h"

#include "Objects/MaxAnim.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/Log.h"
#include "QRNGame/ParticleObject.h"

namespace {

// The levels hold a reference to their row, so a row has to outlive its level; these constants do.
const SAnchoredRow kPaintCan{L"A_Ballonchik", L"A_ballonchik_effect", {-45.0f, 0.0f, 25.0f}, L"a_start_paint_hog15", 1,
                             L"a_stop_paint_hog15", 0, {}};
const SAnchoredRow kColumnDust{L"A_effectPilKolonna", L"A_effectPilKolonna01", {}, L"a_go_go_kolonna_cpp_b41", 1,
                               L"a_stop_kolonna_cpp_b41", 3, {.hidesModelName = true}};
// Negative modes mean that this follower is only moved: Start, Stop and the frame's Update are not
// called on it.
const SAnchoredRow kCube{L"A_KubAnim", L"O_Kub_01", {}, L"a_gogo_postament_b53", -1, L"a_stope_postament_b53", -1,
                         {.skipsObjectUpdate = true}};

const wchar_t* const kDustFiles[2] = {L"Data\\Particles\\Ambr_B26Mysor", L"Data\\Particles\\Ambr_B26Mysor2"};
const wchar_t* const kDustAnchors[2] = {L"A_partMysor1_%.2d", L"A_partMysor2_%.2d"};

// The anchor's animated place; false when the anchor is not an animated model.
bool AnimatedPlace(qrngame::CBaseObject* anchor, qrnmath::Vec3f& place) {
    // A null anchor fails the cast as well, and place is then left untouched.
    const auto* anim = dynamic_cast<const CMaxAnim*>(anchor);
    if (!anim) return false;
    place = anim->GetAnimPosition();
    return true;
}

}  // namespace

CAnchoredEffectLevel::CAnchoredEffectLevel(qrngame::CGameCore* core, const SAnchoredRow& row)
    : CPlainLevel(core, row.traits), row_(row) {}

int CAnchoredEffectLevel::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name == L"a_back_start") {
        active_ = false;
        Binder().Object(row_.anchor, ENeed::Required);
        Binder().Object(row_.follower, ENeed::Required);
    } else if (name == row_.onAction) {
        if (auto* effect = dynamic_cast<qrngame::CParticleObject*>(GetObjectByName(row_.follower)))
            if (row_.startMode >= 0) effect->Start(row_.startMode);
        // Set even when the follower is no particle object, since a plain object has to follow
        // too.
        active_ = true;
    } else if (name == row_.offAction) {
        active_ = false;
        // Mode 0 is a real argument, as in kPaintCan, which is why the test is >= 0.
        if (qrngame::CBaseObject* effect = GetObjectByName(row_.follower))
            if (row_.stopMode >= 0) effect->Stop(row_.stopMode);
    }
    return 1;
}

void CAnchoredEffectLevel::OnFrame(float dt, qrngame::CMouseCursor* /*cursor*/) {
    if (!active_) return;
    qrnmath::Vec3f place;
    auto* follower = dynamic_cast<qrngame::CBaseGeometryObject*>(GetObjectByName(row_.follower));
    if (!follower || !AnimatedPlace(GetObjectByName(row_.anchor), place)) return;
    // With kPaintCan's offset, an anchor at (100, 0, 50) puts the follower at (55, 0, 75).
    follower->SetPosition3D(place + row_.offset);
    if (row_.startMode >= 0) follower->Update(dt, nullptr);
}

CLevel_15_Hog::CLevel_15_Hog(qrngame::CGameCore* core) : CAnchoredEffectLevel(core, kPaintCan) {}
CLevel_41::CLevel_41(qrngame::CGameCore* core) : CAnchoredEffectLevel(core, kColumnDust) {}
CLevel_53::CLevel_53(qrngame::CGameCore* core) : CAnchoredEffectLevel(core, kCube) {}

CLevel_26::CLevel_26(qrngame::CGameCore* core) : CScriptLevel(core) {
    for (SDust& dust : dust_) dust.effect = std::make_unique<ParticleEngine::CParticleEffect>(core);
}

// Defined here because the header only forward-declares CParticleEffect, and unique_ptr needs the
// complete type to delete it.
CLevel_26::~CLevel_26() = default;

// A file that fails to load is logged and its entry stays unused; the other effects and the level
// itself carry on.
bool CLevel_26::InitBack(CBaseEpisod* episode, CBaseBack* parent) {
    for (int i = 0; i < 2 * kPairs; ++i) {
        const wchar_t* file = kDustFiles[i % 2];
        dust_[i].loaded = dust_[i].effect->LoadEffect(file, 0, nullptr, 11);
        if (!dust_[i].loaded) QRN_LOG_ERROR(L"The dust effect %s did not load. BackName = %s", file, GetName().c_str());
    }
    return CScriptLevel::InitBack(episode, parent);
}

// Expects pair 0..10 and which 0..1, and does not check them. Pair 3, which 1 is entry 7.
ParticleEngine::CParticleEffect* CLevel_26::Effect(int pair, int which) const {
    const SDust& dust = dust_[2 * pair + which];
    return dust.loaded ? dust.effect.get() : nullptr;
}

int CLevel_26::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name == L"a_back_start") {
        for (int i = 0; i < 2 * kPairs; ++i) {
            // Even entries take the first name pattern and odd ones the second: entry 7 becomes
            // A_partMysor2_04.
            dust_[i].anchor = NumberedName(kDustAnchors[i % 2], i / 2 + 1);
            Binder().Object(dust_[i].anchor, ENeed::Required);
        }
        active_ = false;
        SetCustomRender(L"S_MebelPostament", 1);
    } else if (name == L"a_start_postament_b26") {
        active_ = true;
        for (SDust& dust : dust_)
            if (dust.loaded) dust.effect->Start(1);
    } else if (name == L"a_stop_particles_postament_b26") {
        // Leaves active_ set, so OnFrame goes on moving and updating the effects after the stop.
        for (SDust& dust : dust_)
            if (dust.loaded) dust.effect->Stop(2);
    } else if (name == L"a_stop_postament_b26") {
        active_ = false;
    }
    return 1;
}

void CLevel_26::OnFrame(float dt, qrngame::CMouseCursor* /*cursor*/) {
    if (!active_) return;
    for (SDust& dust : dust_) {
        qrnmath::Vec3f place;
        // One missing anchor skips only its own effect.
        if (!dust.loaded || !AnimatedPlace(GetObjectByName(dust.anchor), place)) continue;
        dust.effect->SetPosition3D(place);
        dust.effect->Update(dt, nullptr);
    }
}

// Does not look at active_: effects at rest are still drawn, without being moved or updated. They
// come before the base class draws the cabinet.
void CLevel_26::RenderCustomObject(SBackObject& record) {
    if (record.NameModel == L"S_MebelPostament")
        for (SDust& dust : dust_)
            if (dust.loaded && GetObjectByName(dust.anchor)) dust.effect->Render();
    CScriptLevel::RenderCustomObject(record);
}
