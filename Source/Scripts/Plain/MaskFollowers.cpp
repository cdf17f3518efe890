/*
 * Makes a scene object trail the cursor on a spring. A start action resets the spring and binds
 * the object, and each frame turns the cursor into a target and takes one step toward it. The
 * bound pointers double as the on switch: while the followed one is null, the frame hook does
 * nothing. The row constants hold what differs between the mask levels, so their classes are bare
 * constructors.
 */
#include "Scripts/Plain/MaskFollowers.h"

#include <cmath>

#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/MouseCursor.h"
#include "Scripts/ScriptInput.h"

namespace {

constexpr SPlainLevelTraits kHidesModelName{.hidesModelName = true};
constexpr SPlainLevelTraits kHidesModelNameNoObjectUpdate{.hidesModelName = true, .skipsObjectUpdate = true};

const SMaskFollowerRow kLevel5{.partner = L"S_ParMaski", .spring = {4.0f, 1.5f, 0.0f, 0.0f}, .scale = 1.1f};
const SMaskFollowerRow kLevel9{.spring = {4.0f, 1.5f, 50.0f, 50.0f}, .scale = 1.11f};
const SMaskFollowerRow kLevel45{.spring = {4.0f, 1.5f, 50.0f, 50.0f}, .scale = 1.05f, .traits = kHidesModelName};
const SMaskFollowerRow kLevel46{
    .spring = {4.0f, 1.5f, 50.0f, 50.0f}, .scale = 1.05f, .traits = kHidesModelNameNoObjectUpdate};


}  // namespace

CMaskFollowerLevel::CMaskFollowerLevel(qrngame::CGameCore* core, const SMaskFollowerRow& row)
    : CPlainLevel(core, row.traits), row_(row), follower_(row.spring) {}

int CMaskFollowerLevel::OnAction(const std::wstring& name, ERunType /*type*/) {
    // Runs before the start check, so "a_back_start" drops pointers from an earlier visit even in
    // a level whose mask starts on another action. Where it is the start action too, the code
    // below binds them again at once.
    if (name == L"a_back_start" || (row_.stopAction && name == row_.stopAction)) mask_ = partner_ = nullptr;
    if (name != row_.startAction) return 1;
    follower_.Reset();
    mask_ = Binder().Bind(row_.mask, L"", ENeed::Required).geometry;
    partner_ = row_.partner ? Binder().Bind(row_.partner, L"", ENeed::Required).geometry : nullptr;
    // Either entry may be null: the partner when the row names none, or an object that was not
    // bound.
    for (qrngame::CBaseGeometryObject* object : {mask_, partner_}) {
        if (!object) continue;
        object->SetRender2D(0);
        object->SetScale(row_.scale, 1.0f, row_.scale);
    }
    return 1;
}

void CMaskFollowerLevel::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    qrnmath::Vec3f point;
    if (!mask_ || !CursorPoint(cursor, point)) return;
    follower_.Follow(*mask_, MaskTarget(point), dt);
    // Copied after the spring step, so the partner shares the mask's new place and does not lag a
    // frame behind.
    if (partner_) partner_->SetPosition3D(mask_->GetPosition3D());
}

CLevel_5::CLevel_5(qrngame::CGameCore* core) : CMaskFollowerLevel(core, kLevel5) {}
CLevel_9::CLevel_9(qrngame::CGameCore* core) : CMaskFollowerLevel(core, kLevel9) {}
CLevel_45::CLevel_45(qrngame::CGameCore* core) : CMaskFollowerLevel(core, kLevel45) {}
CLevel_46::CLevel_46(qrngame::CGameCore* core) : CMaskFollowerLevel(core, kLevel46) {}

CLevel_44_1::CLevel_44_1(qrngame::CGameCore* core)
    : CPlainLevel(core, kHidesModelNameNoObjectUpdate), follower_(SSpring{3.0f, 2.0f, 0.0f, 0.0f}) {}

qrnmath::Vec3f CLevel_44_1::DustTarget(const qrnmath::Vec3f& point) {
    // On or past either limit the target is the centre. Inside, a cursor at (250, 0, 192) gives
    // (160, 0, 95). The x limit is 560 but the divisor 500, so x targets reach almost 358.4.
    if (std::fabs(point.x) >= 560.0f || std::fabs(point.z) >= 384.0f) return {};
    return {point.x / 500.0f * 320.0f, 0.0f, point.z / 384.0f * 190.0f};
}

int CLevel_44_1::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name != L"a_back_start") return 1;
    follower_.Reset();
    dust_ = Binder().Bind(L"A_dirka", L"", ENeed::Required).geometry;
    if (dust_) dust_->SetPosition3D(-80.0f, 0.0f, 136.0f);
    return 1;
}

// Without the dust or a cursor the frame goes on to the base hook all the
// same, so the scene's overlay clip and particle layers keep running.
void CLevel_44_1::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    qrnmath::Vec3f point;
    if (!dust_ || !CursorPoint(cursor, point)) return;
    follower_.Follow(*dust_, DustTarget(point), dt);
}
