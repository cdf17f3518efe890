/*
 * Plays a numbered set of models as an animation by showing one of them at a time. Loading turns
 * the settings into a speed in cycles per second and a pause in the same phase unit; Update moves
 * the signed phase, and Render asks GetDrawnFrame which model that phase selects. A slot of
 * frames_ may be null, so code that touches a frame has to test it first.
 */
#include "Objects/ROAnimModelLoop.h"

#include <algorithm>
#include <cmath>

#include "Objects/FrameCycle.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/StaticObject3D.h"

CROAnimModelLoop::CROAnimModelLoop(qrngame::CGameCore* core) : CSceneEffect(core) {}

int CROAnimModelLoop::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    const SModelEntry entry = ReadModelEntry(properties, sceneFile);
    ReadCappedCount(*this, properties, "CountKadr", kMaxFrames, count_);
    float perSecond = 0.0f;
    // Frames per second become cycles per second, which is why the count is read first: 24 a
    // second over 12 frames gives 2. A count of 0 gives speed 0 instead of a division by zero.
    if (ReadFloat(properties, "CountKadrSek", perSecond)) speed_ = count_ > 0 ? perSecond / static_cast<float>(count_) : 0.0f;
    ReadInt(properties, "Napr", direction_);
    direction_ = direction_ < 0 ? -1 : 1;
    ReadInt(properties, "Play", play_.state);
    play_.ReadInfinity(properties);
    ReadInt(properties, "Overlay", overlay_);
    // Pauses are kept in phase units: seconds times cycles per second, with
    // the direction's sign.
    const float toPhase = speed_ * static_cast<float>(direction_);
    if (ReadFloat(properties, "TimeStop", pause_)) pause_ *= toPhase;
    if (ReadFloat(properties, "TimeStop1", timeStop1_)) timeStop1_ *= toPhase;
    if (ReadFloat(properties, "TimeStop2", timeStop2_)) timeStop2_ *= toPhase;
    ReadFloat(properties, "Alpha", alpha_);
    ReadInt(properties, "StopRender", stopRender_);
    if (timeStop2_ > 0.1f) DrawPause();

    // A failed frame keeps its slot as null, so the frames after it stay on their own steps of the
    // cycle. A set of one is looked up by its plain name.
    for (int i = 1; i <= count_; ++i) {
        qrngame::CStaticObject3D* model =
            LoadOwnedModel(entry.file, count_ == 1 ? entry.name : NumberedName(entry.name, i), flags | 8);
        frames_[static_cast<size_t>(i - 1)] = model;
        if (!model) continue;
        model->SetRender2D(0);
        model->GetMesh()->SetAllSmooth(0);
    }
    phase_ = 0.0f;
    return 0;
}

void CROAnimModelLoop::DrawPause() { pause_ = RandomBetween(timeStop1_, timeStop2_); }

void CROAnimModelLoop::Play(int reverse) {
    play_.state = SLoopPlay::kPlaying;
    direction_ = reverse != 0 ? -1 : 1;
}

int CROAnimModelLoop::Pause() {
    play_.Pause();
    return 0;
}

// Rewinds to the start of the cycle, whereas Pause leaves phase_ where it is.
int CROAnimModelLoop::Stop(int flag) {
    play_.Stop(flag);
    phase_ = 0.0f;
    return 2;
}

int CROAnimModelLoop::Update(float dt, qrngame::CMouseCursor*) {
    if (!play_.Playing() || count_ <= 0) return 0;
    phase_ += speed_ * dt * static_cast<float>(direction_);
    // One cycle, then the pause, then the next cycle from its start.
    if (direction_ == 1 && phase_ > pause_ + 1.0f) {
        // The overshoot carries into the next cycle: with pause_ 0.5, phase 1.6 becomes 0.1. The
        // wrap needs the pause just served, so a new one is drawn only afterwards.
        phase_ = phase_ - pause_ - std::floor(phase_ - pause_);
        if (timeStop2_ > 0.1f) DrawPause();
    } else if (direction_ == -1 && phase_ < pause_ - 1.0f) {
        // The same wrap on negative numbers, with the sign turned for the floor: pause_ -0.5 and
        // phase -1.6 give back 1.1 and phase -0.1.
        const float back = -(phase_ - pause_);
        phase_ = -(back - std::floor(back));
        if (timeStop2_ > 0.1f) DrawPause();
    }
    return 0;
}

int CROAnimModelLoop::GetDrawnFrame() const {
    if (count_ <= 0) return -1;
    // In the pause: nothing, or the last frame held.
    if ((phase_ > 1.0f || phase_ < -1.0f) && stopRender_ == 0) return -1;
    const float phase = std::clamp(phase_, -1.0f, 1.0f);
    const int index = CycleFrameIndex(phase, direction_, count_);
    // A null frame is reported as -1 too, so Render can use the model without a test of its own.
    return frames_[static_cast<size_t>(index)] ? index : -1;
}

int CROAnimModelLoop::Render() {
    const int index = GetDrawnFrame();
    if (index < 0) return 0;
    qrngame::CStaticObject3D* model = frames_[static_cast<size_t>(index)];
    if (overlay_ != 0) {
        const float alpha = model->GetAlpha() * alpha_;
        model->RenderAsOverlay(alpha);
        return model->RenderAsOverlay(alpha);
    }
    return model->Render();
}

int CROAnimModelLoop::Release(int flags) {
    // The base owns the models, so the pointers are dropped before it releases them.
    frames_.fill(nullptr);
    pause_ = timeStop1_ = timeStop2_ = phase_ = 0.0f;
    count_ = stopRender_ = overlay_ = 0;
    speed_ = alpha_ = 1.0f;
    play_ = SLoopPlay{};
    direction_ = 1;
    return CSceneEffect::Release(flags);
}

void CROAnimModelLoop::SetAlpha(float alpha) {
    CSceneEffect::SetAlpha(alpha);
    for (qrngame::CStaticObject3D* model : frames_)
        if (model) model->GetMesh()->SetAlphaAll(alpha);
}

// The first loaded frame places the effect; the frames are drawn under the
// effect's matrix alone.
void CROAnimModelLoop::LoadTransformForMesh() {
    const qrnmath::Mat4f identity = qrnmath::Mat4f::Identity();
    qrngame::CStaticObject3D* first = nullptr;
    for (qrngame::CStaticObject3D* model : frames_) {
        if (!model) continue;
        model->SetLocationMatrix3D(identity);
        if (!first) first = model;
    }
    if (!first) return;
    first->LoadTransformForMesh();
    SetLocationMatrix3D(first->GetLocationMatrix3D());
    // The effect now holds this placement; left on the frame as well, it would count twice.
    first->SetLocationMatrix3D(identity);
}
