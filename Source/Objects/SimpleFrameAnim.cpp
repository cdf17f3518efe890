/*
 * Plays a sequence of models as a flip book. The play calls set mode_ and position_, Update moves
 * position_ along by the mode, and UpdateFrameIndex turns it into the frameIndex_ that Render and
 * HitTest read. Placement setters write to the frame models rather than to the effect itself, so a
 * change of frame never makes the picture jump. frames_ holds plain pointers to models the base
 * owns, and hitFrames_ runs parallel to it, so the two are cleared together and before the base
 * releases its models.
 */
#include "Objects/SimpleFrameAnim.h"

#include <algorithm>

#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"

CSimpleFrameAnim::CSimpleFrameAnim(qrngame::CGameCore* core) : CSceneEffect(core) {}

// Defined here because the header only declares CTriangleObject3D, and the unique_ptrs in
// hitFrames_ need the complete type to delete it.
CSimpleFrameAnim::~CSimpleFrameAnim() = default;

std::map<std::wstring, qrncore::CTexture>& CSimpleFrameAnim::TextureTable() {
    // Built on first use and shared by all flip books.
    static std::map<std::wstring, qrncore::CTexture> table;
    return table;
}

// --- play ---------------------------------------------------------------

void CSimpleFrameAnim::Play() {
    // A repeated call during a forward run must not throw it back to the start. Once the run has
    // ended the mode is kStopped, so the next call plays it again.
    if (mode_ == kForward) return;
    mode_ = kForward;
    position_ = 0.0f;
}

void CSimpleFrameAnim::PlayBack() {
    if (mode_ == kBackward) return;
    mode_ = kBackward;
    position_ = 1.0f;
}

void CSimpleFrameAnim::PlayLoop() { mode_ = kLoop; }

void CSimpleFrameAnim::PlayLoopUpDown() { mode_ = kUpDown; }

// Unlike Play, leaves position_ alone, so a run stopped halfway goes on from there.
void CSimpleFrameAnim::Resume() { mode_ = kForward; }

void CSimpleFrameAnim::StopByType(int n) {
    if (n == 1) {
        StopAtEnd();
    } else if (n == 2) {
        StopAtStart();
    } else {
        mode_ = kStopped;
    }
}

void CSimpleFrameAnim::StopAtStart() {
    mode_ = kStopped;
    position_ = 0.0f;
    // Picks the frame at once, so the picture is right even if it is drawn before the next Update.
    UpdateFrameIndex();
}

void CSimpleFrameAnim::StopAtEnd() {
    mode_ = kStopped;
    position_ = 1.0f;
    UpdateFrameIndex();
}

void CSimpleFrameAnim::SetPlayPosition(float position) {
    // The mode stays as it is: a running play goes on from the new position.
    position_ = position;
    UpdateFrameIndex();
}

int CSimpleFrameAnim::Stop(int) {
    position_ = 0.0f;
    // startMode_ is below 0 when the effect's entry names no start mode; otherwise that mode is
    // taken up again instead of stopping.
    mode_ = startMode_ < 0 ? kStopped : startMode_;
    Update(0.0f, nullptr);
    return 0;
}

int CSimpleFrameAnim::Update(float dt, qrngame::CMouseCursor*) {
    // speed_ is the part of the whole run covered per unit of dt, whatever the number of frames:
    // at 0.66 a run takes about 1.5 units.
    const float step = speed_ * dt;
    switch (mode_) {
        case kForward:
            position_ += step;
            if (position_ > 1.0f) {
                position_ = 1.0f;
                mode_ = kStopped;
            }
            break;
        case kBackward:
            position_ -= step;
            if (position_ < 0.0f) {
                position_ = 0.0f;
                mode_ = kStopped;
            }
            break;
        case kLoop:
            // Passing the end gives a value below 0, which UpdateFrameIndex clamps: 1.2 becomes
            // -0.2 and then 0.
            position_ += step;
            // Starts again at the first frame; the overshoot is dropped.
            if (position_ > 1.0f) position_ = 1.0f - position_;
            break;
        case kUpDown:
            // The overshoot is reflected at either end, so the swing keeps its pace: 1.1 turns
            // into 0.9 heading down, -0.1 into 0.1 heading up.
            position_ += upDownForward_ ? step : -step;
            if (position_ > 1.0f) {
                position_ = 2.0f - position_;
                upDownForward_ = false;
            } else if (position_ < 0.0f) {
                position_ = -position_;
                upDownForward_ = true;
            }
            break;
        default: break;
    }
    UpdateFrameIndex();
    return 0;
}

void CSimpleFrameAnim::UpdateFrameIndex() {
    position_ = std::clamp(position_, 0.0f, 1.0f);
    if (!(position_ >= 0.0f)) position_ = 0.0f;  // NaN passes the clamp
    const int count = GetFrameCount();
    // Without frames the index is 0, which CurrentFrame still rejects because it is not below the
    // count.
    if (count == 0) {
        frameIndex_ = 0;
        return;
    }
    // The nearest frame: halves round up.
    const float c = position_ * static_cast<float>(count - 1);
    // With 5 frames, position 0.6 gives 2.4 and so frame 2, while 0.7 gives 2.8 and so frame 3.
    const int whole = static_cast<int>(c);
    frameIndex_ = std::min(whole + (c - static_cast<float>(whole) >= 0.5f ? 1 : 0), count - 1);
}

// --- drawing --------------------------------------------------------------

const CSimpleFrameAnim::SFrame* CSimpleFrameAnim::CurrentFrame() const {
    // ClearFrames leaves frameIndex_ alone, so an index from a longer sequence can still stand
    // here; callers must expect null.
    if (frameIndex_ < 0 || frameIndex_ >= GetFrameCount()) return nullptr;
    return &frames_[static_cast<size_t>(frameIndex_)];
}

int CSimpleFrameAnim::Render() {
    const SFrame* frame = CurrentFrame();
    if (!frame) return 0;
    return overlayAlpha_ > 0.0f ? frame->model->RenderAsOverlay(overlayAlpha_) : frame->model->Render();
}

void CSimpleFrameAnim::PrepareDraw() {
    for (const SFrame& frame : frames_) frame.model->PrepareDraw();
}

void CSimpleFrameAnim::RenderCurrentFrame(const std::wstring& textureName) {
    const SFrame* frame = CurrentFrame();
    if (!frame) return;
    // An unknown name adds an empty texture to the table. Entries of a std::map do not move when
    // others are added, so the address given to the mesh keeps pointing at the same entry.
    frame->model->GetMesh()->SetTexture(0, 0, &TextureTable()[textureName]);
    frame->model->Render();
}

int CSimpleFrameAnim::HitTest(qrnmath::Vec3f point) {
    // Checked against hitFrames_ itself, which stays empty for effects whose frames come from
    // Properties.
    if (frameIndex_ < 0 || frameIndex_ >= static_cast<int>(hitFrames_.size())) return 0;
    const auto& hit = hitFrames_[static_cast<size_t>(frameIndex_)];
    float height = 0.0f;
    return hit && hit->PickOrthoPointY(point, height) ? 1 : 0;
}

// --- device resources -------------------------------------------------------

int CSimpleFrameAnim::Load(unsigned long flags) {
    CSceneEffect::Load(flags);
    return 1;
}

int CSimpleFrameAnim::UnLoad(unsigned long flags) {
    CSceneEffect::UnLoad(flags);
    return 1;
}

int CSimpleFrameAnim::Release(int flags) {
    // Must come before the base's Release, which deletes the models that frames_ points to.
    ClearFrames();
    return CSceneEffect::Release(flags);
}

void CSimpleFrameAnim::ClearFrames() {
    for (const SFrame& frame : frames_) DeleteOwnedModel(frame.model);
    frames_.clear();
    hitFrames_.clear();
}

// --- placement: the frames (and their hit models) move as one ---------------

void CSimpleFrameAnim::SetAlpha(float alpha) {
    CSceneEffect::SetAlpha(alpha);
    for (const SFrame& frame : frames_) frame.model->SetAlpha(alpha);
}

void CSimpleFrameAnim::UpdateTempMatrix() {
    CSceneEffect::UpdateTempMatrix();
    // The hit models follow the drawn frames, so a click tests the pose on
    // screen.
    for (const auto& hit : hitFrames_)
        if (hit) hit->SetWorldMatrix3D(GetTempMatrix3D());
}

// The base first puts the stored scale back, and the mirror sign is then multiplied in. Without
// that reset, each call would flip a mirrored frame over again.
void CSimpleFrameAnim::LoadTransformForMesh() {
    CSceneEffect::LoadTransformForMesh();
    for (const SFrame& frame : frames_) {
        frame.model->SetScaleX(frame.model->GetScale().x * frame.baseScale[0]);
        frame.model->SetScaleZ(frame.model->GetScale().z * frame.baseScale[2]);
    }
}

void CSimpleFrameAnim::SetPosition3D(const qrnmath::Vec3f& position) {
    for (const SFrame& frame : frames_) frame.model->SetPosition3D(position);
    for (const auto& hit : hitFrames_)
        if (hit) hit->SetPosition3D(position);
}

void CSimpleFrameAnim::SetPositionX3D(float x) {
    for (const SFrame& frame : frames_) frame.model->SetPositionX3D(x);
    for (const auto& hit : hitFrames_)
        if (hit) hit->SetPositionX3D(x);
}

void CSimpleFrameAnim::SetDirection3D(const qrnmath::Vec3f& direction) {
    for (const SFrame& frame : frames_) frame.model->SetDirection3D(direction);
}

void CSimpleFrameAnim::SetUp3D(const qrnmath::Vec3f& up) {
    for (const SFrame& frame : frames_) frame.model->SetUp3D(up);
}

qrnmath::Vec3f CSimpleFrameAnim::GetPosition3D() const {
    // SetPosition3D gives all frames one position, so the first can answer for them; without
    // frames the origin is returned.
    return frames_.empty() ? qrnmath::Vec3f{0.0f, 0.0f, 0.0f} : frames_.front().model->GetPosition3D();
}

// Y is the depth of the top-down picture: only x and z scale, and a mirrored
// frame stays mirrored.
void CSimpleFrameAnim::SetScale(const qrnmath::Vec3f& scale) {
    // Works from baseScale, not from the current scale, so repeated calls do not add up: x 1.5
    // gives a mirrored frame -1.5 each time.
    for (const SFrame& frame : frames_) {
        frame.model->SetScaleX(scale.x * frame.baseScale[0]);
        frame.model->SetScaleZ(scale.z * frame.baseScale[2]);
    }
}

void CSimpleFrameAnim::SetFacing(float factor) { SetScale({factor, 1.0f, factor}); }

qrnmath::Vec3f CSimpleFrameAnim::GetScale() const {
    return frames_.empty() ? qrnmath::Vec3f{1.0f, 1.0f, 1.0f} : frames_.front().model->GetScale();
}
