// CLevel_18_MG_7: what is drawn after the backdrop: the flying asteroids
// and missiles deepest first, the warnings, the labels and the cracks, all
// shaken while the glass-hit shake runs.
#include <cmath>

#include "Objects/SimpleFrameAnim.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/StaticObject3D.h"
#include "Scripts/Shooter/Level_18_MG_7.h"

void CLevel_18_MG_7::CAsteroid::Render() {
    if (model && !exploded) model->Render();
    if (explosion) explosion->Render();
    if (shatter) shatter->Render();
}

void CLevel_18_MG_7::CAsteroid::RenderWarning() {
    if (!warning) return;
    qrnmath::Mat4f place = qrnmath::Mat4f::Identity();
    place.m[3][0] = current.x;
    place.m[3][2] = current.z;
    warning->SetWorldMatrix3D(place);
    warning->Render();
}

void CLevel_18_MG_7::CAsteroid::RenderLabel() {
    for (auto& corner : corners)
        if (corner) corner->Render();
    // Labels 01, 03, 04, 06 stand left-below, left-above, right-below and
    // right-above the asteroid: the one toward the centre is drawn.
    const size_t side = (current.x < 0.0f ? 0 : 2) + (current.z <= 0.0f ? 0 : 1);
    if (labels[side]) labels[side]->Render();
    numbers[side]->Render();
}

void CLevel_18_MG_7::RenderFlying() {
    drawList_.clear();
    for (auto& asteroid : flying_) drawList_.push_back(asteroid.get());
    for (auto& missile : missilesFlying_) drawList_.push_back(missile.get());
    // Deepest first, equal depths in list order. An insertion sort: stable
    // without the buffer std::stable_sort takes every frame, and the list is
    // short and nearly in order from one frame to the next.
    for (size_t i = 1; i < drawList_.size(); ++i) {
        CSortAbleObj* object = drawList_[i];
        size_t at = i;
        for (; at > 0 && drawList_[at - 1]->GetDepth() < object->GetDepth(); --at) drawList_[at] = drawList_[at - 1];
        drawList_[at] = object;
    }
    for (CSortAbleObj* object : drawList_) object->Render();
    for (auto& asteroid : flying_)
        if (asteroid->t > 0.0f && !asteroid->exploded && !asteroid->reached) asteroid->RenderWarning();
    for (auto& asteroid : flying_)
        if (!asteroid->exploded && asteroid->t > 0.15f) asteroid->RenderLabel();
}

void CLevel_18_MG_7::RenderCracks() {
    if (!crackPictures_[0] || !crackPictures_[1]) return;
    for (const SGlassCrack& crack : run_.cracks) {
        qrngame::CBaseGeometryObject* picture = crackPictures_[crack.variant == 0 ? 0 : 1];
        picture->SetPosition3D({crack.x, 0.0f, crack.z});
        picture->SetAlpha(crack.life);
        picture->Render();
    }
}

void CLevel_18_MG_7::RenderCustomObject(SBackObject& record) {
    if (record.NameModel != L"S_Back") {
        CScriptLevel::RenderCustomObject(record);
        return;
    }
    ViewMatrix = qrnmath::Mat4f::Identity();
    ApplyZoomMatrix();
    CScriptLevel::RenderCustomObject(record);
    const float b = run_.shake;
    ViewMatrix.m[3][0] = std::sin(100.0f * b) * (1.0f - b) * 4.0f;
    ViewMatrix.m[3][2] = std::sin(50.0f * b) * (1.0f - b) * 9.0f;
    ApplyZoomMatrix();
    RenderFlying();
    RenderCracks();
}
