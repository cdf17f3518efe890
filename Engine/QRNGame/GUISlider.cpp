/*
 * Holds one number in a range and converts it to and from a thumb position along a horizontal
 * track. Load, SetRange and mouse input all store the value through SetValue, whose Snap keeps it
 * in the range and on the step. UpdateSelf maps the mouse to a value and RenderSelf maps the value
 * back to a place, both using ThumbWidth, so the thumb stays under the cursor.
 */
#include "QRNGame/GUISlider.h"

#include "QRNCore/InputSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/StaticObject3D.h"

#include <algorithm>
#include <cmath>

namespace qrngame {

CGUISlider::CGUISlider(CGameCore* core, CGUIBaseObject* parent) : CGUIBaseObject(core, parent) {}

CGUISlider::~CGUISlider() = default;

long CGUISlider::Load(TiXmlElement* element, unsigned long flags) {
    const long result = CGUIBaseObject::Load(element, flags);
    if (result < 0) return result;
    float minValue = min_, maxValue = max_;
    ReadAttribute(element, "Min", minValue);
    ReadAttribute(element, "Max", maxValue);
    ReadAttribute(element, "Step", step_);
    // Settled before SetRange and SetValue, which both snap to it; a step of 0 turns stepping off.
    if (step_ < 0.0f) step_ = 0.0f;
    SetRange(minValue, maxValue);
    // Taken from min_ after SetRange has ordered the limits, so an element without Value starts at
    // the lowest one.
    float value = min_;
    ReadAttribute(element, "Value", value);
    SetValue(value);
    ReadAttribute(element, "ThumbWidth", thumbWidth_);
    ReadAttribute(element, "ColorFill", fillColor_);
    ReadAttribute(element, "ColorThumb", thumbColor_);
    thumbPicture_ = LoadNamedPicture(element, "NameModelThumb", flags);
    return 0;
}

int CGUISlider::Load(unsigned long flags) {
    if (thumbPicture_) thumbPicture_->Load(flags);
    return CGUIBaseObject::Load(flags);
}

int CGUISlider::UnLoad(unsigned long flags) {
    if (thumbPicture_) thumbPicture_->UnLoad(flags);
    return CGUIBaseObject::UnLoad(flags);
}

int CGUISlider::Release(int flags) {
    thumbPicture_.reset();
    return CGUIBaseObject::Release(flags);
}

void CGUISlider::SetRange(float minValue, float maxValue) {
    // A reversed range is read the right way round.
    min_ = std::min(minValue, maxValue);
    max_ = std::max(minValue, maxValue);
    // Brings the present value into the new range: 8 becomes 5 when the range shrinks to 0..5
    // without a step. No change event is raised.
    SetValue(value_);
}

float CGUISlider::Snap(float value) const {
    // NaN would pass through the clamp, so it is replaced first; infinities also become the
    // minimum.
    if (!std::isfinite(value)) value = min_;
    value = std::clamp(value, min_, max_);
    // Steps count from min_, and the end may be a shorter step: in 0..10 with step 4, 9 becomes 8,
    // while 10 rounds up to 12 and is cut to 10.
    if (step_ > 0.0f) value = std::min(max_, min_ + std::round((value - min_) / step_) * step_);
    return value;
}

void CGUISlider::SetValue(float value) { value_ = Snap(value); }

// An empty range gives 0 instead of dividing by zero.
float CGUISlider::Fraction() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

float CGUISlider::ThumbWidth() const {
    const SGUIRect& r = GetLayoutRect();
    return std::min(r.Width(), thumbWidth_ > 0.0f ? thumbWidth_ : r.Height());
}

void CGUISlider::UpdateSelf(float dt) {
    CGUIBaseObject::UpdateSelf(dt);
    // A held drag goes on outside the track, where the fraction is clamped; the release frame
    // still takes the last mouse position.
    if (!(GetEvent() & (GUI_EVENT_PRESSED | GUI_EVENT_HELD | GUI_EVENT_RELEASED))) return;
    float mx = 0.0f, my = 0.0f;
    if (!GetMouse2D(mx, my)) return;
    float lx = 0.0f, ly = 0.0f;
    if (!GetWorldTransform().Invert(mx, my, lx, ly)) return;
    // The thumb's centre follows the mouse along the track.
    const SGUIRect& r = GetLayoutRect();
    const float half = ThumbWidth() * 0.5f;
    const float span = r.Width() - 2.0f * half;
    // On a track 200 wide with a thumb of 20, the centre travels 180: a press at 100 gives 90 /
    // 180 = 0.5. A thumb filling the track leaves no travel and gives the minimum.
    const float fraction = span > 0.0f ? std::clamp((lx - r.left - half) / span, 0.0f, 1.0f) : 0.0f;
    const float old = value_;
    SetValue(min_ + fraction * (max_ - min_));
    // Compared after snapping, so moving within one step reports no change.
    if (value_ != old) AddEvent(GUI_EVENT_CHANGED);
}

void CGUISlider::RenderSelf() {
    const float alpha = GetAlphaInTree();
    const SGUIRect& r = GetLayoutRect();
    const SGUITransform place = GetWorldTransform();
    DrawBackground(r, alpha);
    DrawPicture(alpha);
    const float thumb = ThumbWidth();
    const float thumbLeft = r.left + Fraction() * (r.Width() - thumb);
    if (thumbPicture_) {
        // The thumb model stands where the model file puts it for the
        // lowest value and slides from there.
        DrawOwnPicture(thumbPicture_.get(), alpha, thumbLeft - r.left);
        return;
    }
    if (!HasPicture()) {
        // Leaves a bar of 30% of the height, running to the thumb's centre; the thumb is drawn
        // afterwards and covers its end.
        const float inset = r.Height() * 0.35f;
        GuiDrawRect(GetCore(), {r.left, r.top + inset, thumbLeft + thumb * 0.5f, r.bottom - inset}, place, fillColor_,
                    alpha);
    }
    GuiDrawRect(GetCore(), {thumbLeft, r.top, thumbLeft + thumb, r.bottom}, place, thumbColor_, alpha);
}

}  // namespace qrngame
