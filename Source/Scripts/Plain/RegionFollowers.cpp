/*
 * Places close-up objects by the cursor, by another object or by an animated model's movement. One
 * region keeps its bound objects from the start action on, while the others look theirs up by name
 * in each frame and skip the work when a needed one is missing. The prism ride also keeps the
 * model's last position between frames, which the start action must set before the first step is
 * measured.
 */
#include "Scripts/Plain/RegionFollowers.h"

#include <cmath>

#include "Objects/MaxAnim.h"
#include "Objects/ROPlavaet.h"
#include "QRNGame/BaseGeometryObject.h"
#include "Scripts/ScriptInput.h"

CRegion_31_2::CRegion_31_2(qrngame::CGameCore* core)
    : CScriptRegion(core), follower_(SSpring{4.0f, 1.5f, 120.0f, 110.0f}) {}

qrnmath::Vec3f CRegion_31_2::Target(const qrnmath::Vec3f& point) {
    // The z window is centred on 50, so it runs from -205 to 305, but the scaling below is not
    // shifted: a cursor at (127.5, 0, 102) gives (60, 0, 44).
    if (std::fabs(point.x) >= 255.0f || std::fabs(point.z - 50.0f) >= 255.0f) return {};
    return {point.x / 255.0f * 120.0f, 0.0f, point.z / 255.0f * 110.0f};
}

int CRegion_31_2::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name != L"a_back_start") return 1;
    follower_.Reset();
    follow_ = Binder().Bind(L"S_Reg2", L"", ENeed::Required).geometry;
    alfa_ = Binder().Object(L"S_Alfa", ENeed::Required);
    if (follow_) follow_->SetRender2D(0);
    return 1;
}

void CRegion_31_2::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    // The second object is never moved or read here; its presence is only a condition for
    // following.
    if (!follow_ || !alfa_) return;
    qrnmath::Vec3f point;
    if (CursorPoint(cursor, point)) follower_.Follow(*follow_, Target(point), dt);
}

void CRegion_4_1::OnFrame(float dt, qrngame::CMouseCursor* /*cursor*/) {
    // The cast gives null both for a missing object and for one of another type, so either case
    // ends the frame's work here.
    const auto* artefact = dynamic_cast<const CROPlavaet*>(GetObjectByName(L"S_B4Artefakt"));
    if (!artefact) return;
    const qrnmath::Vec3f point = artefact->GetPosition3D() + artefact->GetOffset();
    if (auto* glint = dynamic_cast<qrngame::CBaseGeometryObject*>(GetObjectByName(L"O_artefaktBlik_01")))
        glint->SetPosition3D(point);
    if (auto* stars = dynamic_cast<qrngame::CBaseGeometryObject*>(GetObjectByName(L"A_particleStarsArtefakt"))) {
        stars->SetPosition3D(point + qrnmath::Vec3f{25.0f, 0.0f, -70.0f});
        stars->Update(dt, nullptr);
    }
}

namespace {

CMaxAnim* AnimModel(CBaseBack& scene) { return dynamic_cast<CMaxAnim*>(scene.GetObjectByName(L"A_AnimModel")); }

}  // namespace

void CPrismRideRegion::RenderCustomObject(SBackObject& record) {
    if (record.NameModel == L"A_AnimModel") return;
    CScriptRegion::RenderCustomObject(record);
}

int CPrismRideRegion::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name != L"a_back_start") return 1;
    SetCustomRender(L"A_AnimModel", 1);
    CMaxAnim* anim = AnimModel(*this);
    if (!anim) return 1;
    anim->PlayLoop();
    anim->Update(0.0f, nullptr);  // the first frame's place, not the last one shown
    // Taken after the rewind, so the first frame adds only the movement since then. A position
    // left from the last visit would throw the prism by the difference.
    last_ = anim->GetAnimPosition();
    return 1;
}

void CPrismRideRegion::OnFrame(float /*dt*/, qrngame::CMouseCursor* /*cursor*/) {
    CMaxAnim* anim = AnimModel(*this);
    auto* prism = dynamic_cast<qrngame::CBaseGeometryObject*>(GetObjectByName(L"A_Prizma_01"));
    // The last position is left alone on this return, so the next step covers all the movement
    // since it was stored.
    if (!anim || !prism) return;
    const qrnmath::Vec3f now = anim->GetAnimPosition();
    // Adds the step, not the position: a model going from x 10 to 13 takes a prism at 200 to 203.
    prism->AddPosition3D(now - last_);
    prism->SetPositionY3D(2.0f);
    last_ = now;
}
