// The tutorial pop-up's queue, placement, fades and drawing (see HintMenu.h).
#include "Interface/HintMenu.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "QRNCore/RenderSystem.h"
#include "QRNGame/GUIMessageBox.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/InterfaceKoef.h"
#include "QRNGame/ModelAnimation3D.h"
#include "QRNGame/StaticObject3D.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// One bit of the result, so it is tested with & and may come together with others.
constexpr int kClosedFlag = 0x80;

// A zero vector is returned unchanged instead of being divided by its length.
qrnmath::Vec3f Normalised(const qrnmath::Vec3f& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? v * (1.0f / length) : v;
}

}  // namespace

// Has to come before Show. The name is cleared first, so after an unknown name Show finds it empty
// and returns 0 instead of repeating the previous hint.
int CHintMenu::SelectHint(const std::wstring& name) {
    building_.HintName.clear();
    if (!texts_.count(name)) return 0;
    building_.HintName = name;
    return 1;
}

std::wstring CHintMenu::GetCurrentHintName() { return building_.HintName; }

const std::wstring& CHintMenu::CurrentHintName() const { return building_.HintName; }

const SHintText* CHintMenu::FindHint(const std::wstring& name) const {
    const auto it = texts_.find(name);
    return it == texts_.end() ? nullptr : &it->second;
}

// Queues a copy of building_, which keeps its name for the next call. A result of 1 means queued,
// not visible: behind another request it waits until that one leaves. A null point becomes the
// default one.
int CHintMenu::Show(const qrnmath::Vec3f* point, int clearQueue, int withArrow, int autoPlace, float distance,
                    float fadeSpeed, int hSide, int vSide) {
    if (!box_ || building_.HintName.empty()) return 0;
    // Show's own Update call below turns 1 into 2, and the Update after that plays the sound.
    requestState_ = 1;
    if (clearQueue) queue_.clear();
    building_.Point = point ? *point : qrnmath::Vec3f{};
    building_.WithArrow = withArrow;
    building_.AutoPlace = autoPlace;
    building_.Distance = distance;
    building_.HSide = hSide;
    building_.VSide = vSide;
    // States: -1 waiting to be prepared, 0 fading in, 1 fully shown, 2 fading out.
    building_.State = -1;
    building_.Alpha = 0.0f;
    building_.FadeSpeed = fadeSpeed;
    queue_.push_back(building_);
    Update(0.0f, nullptr);
    return 1;
}

// Works on the front request alone and takes it through its states. The others wait, because all
// requests share one box. Returns the box's result while the hint is fully shown, the closed flag
// when the queue is empty and otherwise 0.
int CHintMenu::Update(float dt, qrngame::CMouseCursor* cursor) {
    if (queue_.empty()) {
        shown_ = arrowShown_ = 0;
        return kClosedFlag;
    }
    // The pop-up sound comes on the first frame after the request.
    if (requestState_ == 1) {
        requestState_ = 2;
    } else if (requestState_ == 2) {
        PlaySound(L"Poyavlenie_hinta");
        requestState_ = 0;
    }
    SHintRequest& front = queue_.front();
    if (front.State == -1) {
        // The box is filled only when the request reaches the front, since it may hold another
        // hint's text until then. A request that cannot be prepared or placed is dropped, and the
        // next one gets its turn at the next Update.
        if (!PrepareRequest(front)) {
            queue_.erase(queue_.begin());
            return 0;
        }
        if (front.AutoPlace) AutoPlace(front);
        if (!PlaceBox(front)) {
            queue_.erase(queue_.begin());
            return 0;
        }
        if (!front.OpenSound.empty()) PlaySound(front.OpenSound);
        // Without a fade speed the hint is opaque and takes input from the next Update on.
        if (front.FadeSpeed <= 0.0f) {
            front.State = 1;
            front.Alpha = 1.0f;
        } else {
            front.State = 0;
            front.Alpha = 0.0f;
        }
        SetAlphas(front.Alpha);
        return 0;
    }
    if (front.State == 0 || front.State == 2) {
        if (front.State == 0) {
            // The speed is alpha per second: at 2 the fade lasts half a second.
            front.Alpha += dt * front.FadeSpeed;
            if (front.Alpha >= 1.0f) {
                front.Alpha = 1.0f;
                front.State = 1;
            }
        } else {
            front.Alpha -= dt * front.FadeSpeed;
            if (front.Alpha <= 0.0f) {
                SetAlphas(0.0f);
                if (box_) box_->CloseBox();
                // front refers to the element erased here, so the method must return without
                // touching it again.
                queue_.erase(queue_.begin());
                return 0;
            }
        }
        SetAlphas(front.Alpha);
    }
    // During a fade-out shown_ is already 0, so the arrow stands still and the box takes no input.
    if (!shown_) return 0;
    if (arrowShown_) {
        if (arrowAnim_) arrowAnim_->Update(dt, nullptr);
        if (moveOn_) {
            movePhase_ += moveSpeed_ * dt;
            // Keeps the phase within 0 to 1, so it does not lose precision while the hint stays
            // open.
            movePhase_ -= std::floor(movePhase_);
            // s runs from 0 to 2, which moves the arrow between moveBase_ and moveBase_ plus
            // moveDelta_. At phase 0.25 it is at the requested point, at 0.75 it is furthest back.
            const float s = std::sin(2.0f * kPi * movePhase_) + 1.0f;
            const qrnmath::Vec3f at = moveBase_ + moveDirection_ * (0.5f * s * moveDelta_);
            if (arrowModel_) arrowModel_->SetPosition3D(at);
            if (arrowAnim_) arrowAnim_->SetPosition3D(at);
        }
    }
    // The box gets the cursor only once the fade-in is over.
    if (front.State != 1) return 0;
    const int result = box_ ? box_->UpdateBox(dt, cursor) : 0;
    if (result & kClosedFlag) {
        shown_ = 0;
        if (!front.CloseSound.empty()) PlaySound(front.CloseSound);
        if (front.FadeSpeed > 0.0f) front.State = 2;
    }
    return result;
}

// Loads the hint's text, buttons, check box and sounds into the shared box, which is cleared first
// so that nothing of the previous hint remains. Returns false without a box or when the name has
// no text.
bool CHintMenu::PrepareRequest(SHintRequest& request) {
    request.OpenSound.clear();
    request.CloseSound.clear();
    const SHintText* text = FindHint(request.HintName);
    if (!text || !box_) return false;
    box_->Clear();
    box_->SetText(text->Text, text->PerenosText, std::wstring(), text->MaxLenghtText, 1);
    box_->SetTitle(text->Title, text->PerenosTitle, std::wstring(), text->MaxLenghtTitle, 1);
    box_->SetButtonProperty(text->ButtonOk, text->ButtonCancel, text->ButtonClose);
    box_->SetCheckProperty(text->CheckBox, text->CheckText);
    request.OpenSound = text->SoundOpen;
    request.CloseSound = text->SoundClose;
    return true;
}

// Gives the arrow's turn about Y in steps of 45 degrees: sides 0 and 0 give -135, 2 and 8 give 45.
// A vSide other than 0 or 8 counts as the middle. For the centre or an unknown hSide it returns
// false and leaves the angle alone.
bool CHintMenu::ArrowAngle(int hSide, int vSide, float& angle) {
    const float quarter = kPi * 0.25f;
    switch (hSide) {
    case 0: angle = vSide == 0 ? -3.0f * quarter : vSide == 8 ? -quarter : -2.0f * quarter; return true;
    case 1:
        if (vSide == 0) angle = -kPi;
        else if (vSide == 8) angle = 0.0f;
        else return false;
        return true;
    case 2: angle = vSide == 0 ? 3.0f * quarter : vSide == 8 ? quarter : 2.0f * quarter; return true;
    default: return false;
    }
}

// The direction is not of unit length: a corner gives about 1.41, so PlaceBox normalises it before
// applying the distance. Returns false for the centre.
bool CHintMenu::BoxOffsetDirection(int hSide, int vSide, qrnmath::Vec3f& direction) {
    const float x = hSide == 0 ? -1.0f : hSide == 2 ? 1.0f : 0.0f;
    const float z = vSide == 0 ? 1.0f : vSide == 8 ? -1.0f : 0.0f;
    if (x == 0.0f && z == 0.0f) return false;
    direction = {x, 0.0f, z};
    return true;
}

// Turns a point with its origin in the middle and z upward into 2D coordinates from the top left:
// x 0, z 0 becomes 512, 384, and z 384 becomes y 0. The caller must have checked box_.
void CHintMenu::PlaceBoxAt(const qrnmath::Vec3f& point) {
    // The box is a 2D form: only x and z place it; its depth stays its own.
    box_->SetPosition2D({point.x + 512.0f, 384.0f - point.z, 0.0f});
}

// Places the box by the arrow's length when an arrow is wanted and available, otherwise by the
// requested distance. With both sides centred there is no direction, and the box goes right on the
// point.
bool CHintMenu::PlaceBox(const SHintRequest& request) {
    if (!box_) return false;
    movePhase_ = 0.0f;
    shown_ = arrowShown_ = 0;
    const qrnmath::Vec3f& point = request.Point;
    float angle = 0.0f;
    const bool hasArrow = arrowModel_ || arrowAnim_;
    if (request.WithArrow && hasArrow) {
        if (ArrowAngle(request.HSide, request.VSide, angle)) {
            arrowShown_ = 1;
            qrngame::CBaseGeometryObject* arrow = arrowModel_ ? static_cast<qrngame::CBaseGeometryObject*>(
                                                                    arrowModel_.get())
                                                              : arrowAnim_.get();
            if (!arrowModel_) arrowAnim_->PlayLoop(arrowAnimName_, true, false, 0.0f);
            arrow->SetPosition3D(point);
            arrow->SetAngleAxisY(angle);
            // Read from the arrow itself, so it must follow SetAngleAxisY. Both the swing and the
            // box's place are measured back from the point along this direction.
            const qrnmath::Vec3f u = Normalised(-arrow->GetDirection3D());
            moveBase_ = point - u * moveDelta_;
            moveDirection_ = u;
            PlaceBoxAt(point - u * arrowLength_);
        } else {
            PlaceBoxAt(point);
        }
    } else {
        qrnmath::Vec3f w;
        // For sides 0 and 0 a distance of 100 moves the box by about 70.7 in x and -70.7 in z.
        if (request.Distance != 0.0f && BoxOffsetDirection(request.HSide, request.VSide, w))
            PlaceBoxAt(point - Normalised(w) * request.Distance);
        else
            PlaceBoxAt(point);
    }
    box_->VisibleBox(request.HSide, request.VSide);
    shown_ = 1;
    return true;
}

// Never requested by the game itself: keeps the point on the screen and
// turns the box toward the larger room around it.
void CHintMenu::AutoPlace(SHintRequest& request) {
    if (!box_) return;
    // Only the width and height of the rectangle are used here; PlaceBox sets the final sides
    // afterwards.
    box_->VisibleBox(1, 4);
    const qrngame::SGUIRect rect = box_->GetRect2D();
    const float width = rect.Width(), height = rect.Height();
    qrnmath::Vec3f& p = request.Point;
    p.x = std::clamp(p.x, -512.0f, 512.0f);
    p.z = std::clamp(p.z, -384.0f, 384.0f);
    request.HSide = p.x < 0.0f ? 0 : 2;
    // With a height of 150, an arrow of 50 and z at -200 the lower end would be -400, past -384,
    // so the box goes above.
    const float room = height + arrowLength_;
    // Below the point when it fits there, else above.
    request.VSide = p.z - room >= -384.0f ? 0 : 8;
    // The order matters for a box too wide for either side: at x -100 and width 700 the first test
    // turns it to 2 and the second back to 0.
    if (request.HSide == 0 && p.x + width > 512.0f) request.HSide = 2;
    if (request.HSide == 2 && p.x - width < -512.0f) request.HSide = 0;
}

void CHintMenu::SetAlphas(float alpha) {
    if (box_) box_->SetAlpha(alpha);
    if (arrowAnim_) arrowAnim_->SetAlpha(arrowAnimName_, alpha);
    if (arrowModel_) arrowModel_->SetAlpha(alpha);
}

// With all set, the whole queue goes at once and the fade speed is ignored. Otherwise only the
// front request ends, and a positive speed replaces its own for a fade-out that Update finishes.
void CHintMenu::Hide(int all, float fadeSpeed) {
    if (all) {
        queue_.clear();
        if (box_) box_->CloseBox();
        shown_ = 0;
        return;
    }
    if (queue_.empty()) return;
    if (fadeSpeed > 0.0f) {
        queue_.front().FadeSpeed = fadeSpeed;
        queue_.front().State = 2;
    } else {
        queue_.erase(queue_.begin());
        if (box_) box_->CloseBox();
    }
    // Stops input at once, even if the pop-up is still fading.
    shown_ = 0;
}

void CHintMenu::Render() {
    if (queue_.empty() || !box_) return;
    // shown_ is 0 in a fade-out, so the state is what keeps the pop-up and its arrow drawn until
    // the alpha runs out.
    const bool fading = queue_.front().State == 2;
    if (shown_) {
        box_->Render();
    } else if (fading) {
        box_->RenderAlways();
    } else {
        return;
    }
    if (arrowShown_) {
        if (arrowModel_) arrowModel_->Render();
        if (arrowAnim_) arrowAnim_->Render();
    }
}

// Without a hint or a box the rectangle is empty but its factors are 1.
SRectF CHintMenu::GetRect() {
    SRectF empty;
    empty.factorX = empty.factorY = 1.0f;
    if (queue_.empty() || !box_) return empty;
    const qrngame::SGUIRect r = box_->GetRect2D();
    return SRectF(r.left, r.top, r.right, r.bottom);
}

// Goes by the queue and not by shown_. It is false when the box has no mouse position to give.
bool CHintMenu::HoldsPointer() const {
    if (queue_.empty() || !box_) return false;
    float x = 0.0f, y = 0.0f;
    return box_->GetMouse2D(x, y) && box_->HitTest(x, y);
}

bool CHintMenu::GetCheck() { return box_ && box_->GetCheck() != 0; }

// Without a core or a sound system the call does nothing.
void CHintMenu::PlaySound(const std::wstring& name) {
    if (core_ && core_->GetSound()) core_->GetSound()->Play(name, 0.0f, 1);
}
