// The entry window's flight: in from its start point, the content fading
// in, the content fading out, and out toward its end point.
#include <algorithm>

#include "Interface/DataWindow.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/StaticObject3D.h"

// Moves the window through its states, one step per call: 1 flies in, 2 fades the content in and
// ends at rest, -2 fades it out and -1 flies out and hides the window. Each state leaves
// `progress_` at the value the next one starts from, so the order can't be changed freely. The
// flights derive a pose from progress and pass it to Pose, which sets the frame parts, while the
// title, text, picture and close button get one common alpha.
void CDataWindow::SetContentAlpha(float alpha) {
    // The close button comes and goes with the content.
    for (qrngame::CBaseObject* part : {static_cast<qrngame::CBaseObject*>(title_),
                                       static_cast<qrngame::CBaseObject*>(text_),
                                       static_cast<qrngame::CBaseObject*>(close_),
                                       static_cast<qrngame::CBaseObject*>(picture_.get())})
        if (part) part->SetAlpha(alpha);
}

void CDataWindow::AnimateWindow(float dt) {
    if (state_ == 1) {
        SetContentAlpha(0.0f);
        progress_ += dt;
        if (progress_ >= 1.0f) {
            progress_ = 1.0f;
            state_ = 2;
        }
        // The ramps overlap on purpose of order: r is full at progress 0.125, w at 0.4, and s
        // starts only at 0.5, so the frame arrives before its halves move. At 0.25, w is 0.625,
        // the scale 0.6625 and the centre 0.375 of the start point.
        const float w = std::clamp(2.5f * progress_, 0.0f, 1.0f);
        const float s = std::clamp((progress_ - 0.5f) * 2.0f, 0.0f, 1.0f);
        const float r = std::min(1.0f, 8.0f * progress_);
        Pose(w, s, r, 0.1f + 0.9f * w, {(1.0f - w) * start_.x, 0.0f, (1.0f - w) * start_.z});
    } else if (state_ == 2) {
        // Counts down from the 1 the flight ended on, three times as fast, so alpha is one minus
        // progress.
        progress_ -= 3.0f * dt;
        if (progress_ <= 0.0f) {
            progress_ = 0.0f;
            state_ = 0;
        }
        SetContentAlpha(1.0f - progress_);
    } else if (state_ == -2) {
        progress_ -= 3.0f * dt;
        if (progress_ <= 0.0f) {
            // The flight out counts up, so it needs this exact 0.
            progress_ = 0.0f;
            state_ = -1;
        }
        SetContentAlpha(progress_);
    } else if (state_ == -1) {
        SetContentAlpha(0.0f);
        progress_ += dt;
        const float p = std::min(progress_, 1.0f);
        // Runs the opening in reverse: the halves are done at 0.5, the travel starts at 0.6 and
        // the frame fades from 0.875. At 0.8, w is 0.5, so the window is halfway to its end point
        // at scale 0.55.
        const float w = std::clamp((p - 0.6f) * 2.5f, 0.0f, 1.0f);
        const float s = std::clamp(1.0f - 2.0f * p, 0.0f, 1.0f);
        const float r = std::min(1.0f, 8.0f * (1.0f - p));
        Pose(w, s, r, 1.0f - 0.9f * w, {w * end_.x, 0.0f, w * end_.z});
        if (progress_ >= 1.0f) {
            progress_ = 1.0f;
            state_ = 0;
            SetVisible(0);
            // Matches the Load(2) in OpenWindow. The part objects are kept, but the picture is
            // destroyed because each opening loads the one for its entry.
            UnLoad(2);
            for (auto& part : parts_)
                if (part) part->UnLoad(2);
            if (shade_) shade_->UnLoad(2);
            picture_.reset();
            flying_ = nullptr;
        }
    }
}

void CDataWindow::Pose(float, float s, float r, float scale, const qrnmath::Vec3f& centre) {
    centre_ = centre;
    // How far the halves are shifted apart from each other along z: 223 at full scale with s 0,
    // nothing with s 1. Multiplying by the scale keeps the shift in proportion to the shrunken
    // parts, 22.3 at scale 0.1.
    const float spread = 223.0f * (1.0f - s) * scale;
    const auto place = [&](int part, float y, float dz, float alpha) {
        qrngame::CStaticObject3D* p = parts_[part].get();
        if (!p) return;
        p->SetPosition3D({centre.x, y, centre.z + dz});
        p->SetScale({scale, 1.0f, scale});
        p->SetAlpha(alpha);
    };
    place(kInside, 800.0f, 0.0f, r);
    // Multiplying blink by r lets the lamps and stripes fade with the frame.
    place(kStripes, 805.0f, 0.0f, blink_ * r);
    place(kTopShade, 810.0f, -spread, r);
    place(kTopBar, 810.0f, -spread, r);
    place(kTopLamps, 810.0f, -spread, blink_ * r);
    place(kBottomShade, 810.0f, spread, r);
    place(kBottomBar, 810.0f, spread, r);
    place(kBottomLamps, 810.0f, spread, blink_ * r);
    if (shade_) shade_->SetAlpha(0.5f * r);
    if (flying_) {
        // Only geometry objects can be moved along; another kind merely fades.
        if (auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(flying_))
            geometry->SetPosition3D({centre.x, 810.0f, centre.z});
        flying_->SetAlpha(1.0f - r);
        // Once nearly invisible the object is dropped, so the window neither draws nor moves it
        // again.
        if (1.0f - r < 0.01f) flying_ = nullptr;
    }
}
