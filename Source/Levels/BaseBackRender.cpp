// CBaseBack: the per-frame blocks levels and regions call in their frame
// order: one pass that advances the objects and picks the object under the
// cursor, a plain update pass, the view matrix onto the objects, and the
// two drawing passes with the per-record rules.
#include "Common/CoreServices.h"
#include "Levels/BaseBack.h"
#include "Levels/DebugHide.h"
#include "Objects/MaxAnim.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/Camera.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/ParticleSystem.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"

namespace {

// A turning record turns its drawable: a model of the scene, or the
// picture of a form child that stands in for one.
void Advance(SBackObject& record, float dt, qrngame::CMouseCursor* cursor, bool formToo) {
    // The callers test record.Object before coming here. The turn is scaled by the frame time: a
    // speed of 2 with dt 0.5 turns by 1.0. A form child turns here even when its update below is
    // left out.
    if (record.RotationSpeed != 0.0f) {
        if (auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(record.Object))
            geometry->RotateAxisY(dt * record.RotationSpeed);
        else if (auto* child = dynamic_cast<qrngame::CGUIBaseObject*>(record.Object))
            child->RotateAxisY(dt * record.RotationSpeed);
    }
    // UpdateAndPick passes false and ends with Form->Update; UpdateObjects passes true, since it
    // never updates Form.
    if (formToo || !record.FormOwned) record.Object->Update(dt, cursor);
}

// The hidden-object list items "TK_..." and "THK_..." by their hit mesh name.
bool IsListItem(const std::wstring& name) {
    // The size tests come first so that short names are never indexed past their end.
    return (name.size() >= 2 && name[1] == L'K') || (name.size() >= 3 && name[1] == L'H' && name[2] == L'K');
}

void SetZ(const CBaseBack& back, int enable) {
    if (qrncore::CRenderSystem* render = CoreRender(back.GetCore())) render->SetZEnable(enable);
}

}  // namespace

// Returns the form's answer, or 0 without a form. Objects advance even while picking is blocked;
// only the hit tests and clicks are left out.
int CBaseBack::UpdateAndPick(float dt, qrngame::CMouseCursor* cursor, int noPick) {
    // Without a cursor there is nothing to pick and nothing to hand on.
    if (!cursor) return 0;
    qrnmath::Vec3f world;
    if (const qrngame::CCamera* camera = Context().camera)
        world = camera->OrthoScreenToWorld(1024.0f, 768.0f, cursor->GetPosition());
    // A record must lie above this height to be picked at all.
    float bestHeight = -10000.0f;
    int best = -1;
    TipRequest = 0;
    const qrncore::CInputSystem* input = CoreInput(GetCore());
    const int pressed = input && input->IsButton(0, qrncore::INPUT_PRESSED) ? 1 : 0;
    const bool picking = PickBlockCount == 0 && noPick == 0;

    // The size is read again each round because OnClickObject may change Objects, which would
    // break iterators or a reference held across the call.
    for (size_t i = 0; i < Objects.size(); ++i) {
        {
            SBackObject& record = Objects[i];
            if (record.Visible && record.Update && record.Object) Advance(record, dt, cursor, false);
        }
        // Clicks may change the list's records; each is read afresh.
        if (!picking || i >= Objects.size()) continue;
        const SBackObject& record = Objects[i];
        // Visible is not asked, so a hidden record can still be picked through its hit mesh.
        if (!record.Update || !record.HitMesh || !record.Open || record.State != 1) continue;
        const int index = static_cast<int>(i);
        // While the request is set, a list item that passed the tests above is clicked as if
        // pressed, wherever the cursor is.
        if (DebugFindRequest && IsListItem(record.TriangleModel)) OnClickObject(index, 1, cursor);
        if (i >= Objects.size() || !Objects[i].HitMesh) continue;
        float height = 0.0f;
        if (!Objects[i].HitMesh->PickOrthoPointY(world, height)) continue;
        // The highest hit wins, and on equal heights the earlier record stays. With heights 5, 9
        // and 7 at indexes 0, 1 and 2, best goes from 0 to 1; records 0 and 2 are told only if
        // marked, and 1 gets its call after the loop.
        if (height > bestHeight) {
            // A covered record still hears of the cursor when it is marked.
            if (best >= 0 && best < static_cast<int>(Objects.size()) && Objects[static_cast<size_t>(best)].Mark)
                OnClickObject(best, pressed, cursor);
            bestHeight = height;
            best = index;
        } else if (Objects[i].Mark) {
            OnClickObject(index, pressed, cursor);
        }
    }
    // Cleared even when picking was blocked, so a request lasts for one pass at most.
    DebugFindRequest = 0;

    if (picking) {
        // Called on every picking pass, pressed or not, and with -1 when nothing was hit, so
        // OnClickObject has to accept that index.
        OnClickObject(best, pressed, cursor);
        if (!ModeQueue.empty() && ModeQueue.front() == kBackModeMagnifier && best >= 0 && best == HintTargetIndex &&
            Panel())
            Panel()->UpdateCursor(dt, cursor);
    }
    // Zeroed before the loop, so a set value was requested during this pass.
    if (TipRequest) ShowTip(std::wstring());
    if (Form) return Form->Update(dt, cursor);
    return 0;
}

void CBaseBack::UpdateObjects(float dt) {
    for (SBackObject& record : Objects)
        if (record.Visible && record.Update && record.Object) Advance(record, dt, nullptr, true);
}

namespace {

// With followersOnly the drawables that follow the view take the matrix, form-owned or not;
// otherwise all that are not form-owned do. Hit meshes, the particle layer and the form take it in
// both cases.
void ApplyMatrix(CBaseBack& back, bool followersOnly) {
    const qrnmath::Mat4f& matrix = back.ViewMatrix;
    for (SBackObject& record : back.Objects) {
        const bool take = followersOnly ? record.FollowsView != 0 : record.FormOwned == 0;
        if (take)
            if (auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(record.Object))
                geometry->SetWorldMatrix3D(matrix);
        if (record.HitMesh) record.HitMesh->SetWorldMatrix3D(matrix);
    }
    if (back.ParticleLayerA) back.ParticleLayerA->SetWorldMatrix3D(matrix);
    if (back.Form) {
        // The form gets only the shift and the scale: the matrix's X and Z scales become the
        // form's first and second, so 2 and 3 on the diagonal give {2, 3, 1}.
        back.Form->SetPositionZ3D(matrix.m[3][2]);
        back.Form->SetPositionX3D(matrix.m[3][0]);
        back.Form->SetScale({matrix.m[0][0], matrix.m[2][2], 1.0f});
    }
}

}  // namespace

void CBaseBack::ApplyViewMatrixToObjects() { ApplyMatrix(*this, false); }

void CBaseBack::ApplyZoomMatrix() { ApplyMatrix(*this, true); }

// Draws in list order, so later records come after earlier ones within a pass.
void CBaseBack::RenderObjects(int topPass) {
    for (SBackObject& record : Objects) {
        if (!record.Visible || !record.Object) continue;
        if (record.ZTest) SetZ(*this, 1);
        if (g_debugHideMode == 0 || record.State == 1) RenderObject(record, topPass);
        if (record.ZTest) SetZ(*this, 0);
    }
}

void CBaseBack::RenderObject(SBackObject& record, int topPass) {
    if (record.NameModel == L"hog_effect" && IsExpert(Player())) return;
    // Any nonzero topPass means the top pass, and a record is drawn in just one of the two.
    if ((topPass != 0) != IsTopPass(record.RenderPass)) return;
    if (record.CustomRender) {
        RenderCustomObject(record);
        return;
    }
    if (!record.Object) return;
    // TruncateModel takes precedence over TruncateAnim. Either is rendered before the object with
    // Z on, and Z is off again for the records that follow.
    if (record.TruncateModel) {
        SetZ(*this, 1);
        record.TruncateModel->RenderTruncateTexture();
        record.Object->Render();
        SetZ(*this, 0);
    } else if (record.TruncateAnim) {
        SetZ(*this, 1);
        record.TruncateAnim->RenderTruncateTexture();
        record.Object->Render();
        SetZ(*this, 0);
    } else {
        record.Object->Render();
    }
}

void CBaseBack::RenderCustomObject(SBackObject& record) {
    if (!record.Object) return;
    // A pass that is neither normal, top nor glow draws nothing here.
    if (record.RenderPass == kPassNormal || record.RenderPass == kPassTop)
        record.Object->Render();
    else if (IsGlowPass(record.RenderPass))
        RenderHighlighted(record.Object);
}

// Overwrites the alpha of hidden and form-owned records too.
void CBaseBack::SetAlphaAll(float alpha) {
    for (SBackObject& record : Objects)
        if (record.Object) record.Object->SetAlpha(alpha);
    if (ParticleLayerA) ParticleLayerA->SetAlpha(alpha);
    SetHighlightAlpha(alpha);
}

void CBaseBack::RefreshRender2D(int value) {
    for (SBackObject& record : Objects)
        if (record.Render2D && record.Object) record.Object->SetRender2D(value);
}

// Unlike RefreshRender2D, this does not ask for the record's Render2D flag.
void CBaseBack::SetRender2DAt(int index, int value) {
    if (SBackObject* record = RecordAt(index); record && record->Object) record->Object->SetRender2D(value);
}

void CBaseBack::PauseVideoObjects() {
    for (SBackObject& record : Objects)
        if (record.Video && record.Object) record.Object->Pause();
}

void CBaseBack::ResumeVideoObjects() {
    for (SBackObject& record : Objects)
        if (record.Video && record.Object) record.Object->UnPause();
}
