// The item pop-up (see PredmetMenu.h).
#include "Interface/PredmetMenu.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "Common/GameRandom.h"
#include "Common/StoryView.h"
#include "Logic/LogicRecords.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/StaticObject3D.h"
#include "Shell/StoryLogic.h"

namespace {

// Runs the item pop-up as a small state machine. SetPredmet fills the window and starts it
// opening, Update steps AnimateWindow until it is shown, then waits for the button or a mouse
// release and starts it closing, and AnimateWindow ends it closed. Both animations share phase_,
// an angle eased by its sine, and PlaceItem keeps the model in step with the window's scale.
// LoadProperty has to come before SetPredmet, since it finds the labels and the item point the
// later steps use.
constexpr int kFail = static_cast<int32_t>(0x80004005u);  // E_FAIL
// Sine reaches 1 at this angle, so it marks the end of both animations.
constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;

}  // namespace

CPredmetMenu::CPredmetMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : qrngame::CGUIForm(core, parent) {}

CPredmetMenu::~CPredmetMenu() { itemModel_.reset(); }

int CPredmetMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = qrngame::CGUIForm::LoadProperty(element, index, flags);
    KorectOpornPoint2D({512.0f, 384.0f, 0.0f}, 1, 1);
    // A child that is missing or of another class leaves its pointer null, so the other methods
    // test each one before use.
    text_ = dynamic_cast<qrngame::CGUILabel*>(GetChild(L"Text"));
    ok_ = GetChild(L"BOk");
    count_ = dynamic_cast<qrngame::CGUILabel*>(GetChild(L"L_Item"));
    state_ = kShown;
    itemName_.clear();
    qrnmath::Mat4f place;
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    if (!render || render->GetMatrixTransform(place, L"Objects_found_window.qrnt", L"Object_place_T") < 0) {
        QRN_LOG_ERROR(L"Load transform for panel object (\"Object_place_T\" of \"Objects_found_window.qrnt\", form %s)",
                      GetFileName().c_str());
        return kFail;
    }
    itemPoint_ = place.GetTranslation();
    // A freshly loaded pop-up waits closed until the first item. Left
    // "shown" (0) it would count as visible and its update would never
    // answer closed, so a scene asking it before any item would wait in
    // its item-menu mode for good.
    state_ = kClosed;
    return result;
}

bool CPredmetMenu::SetPredmet(const std::wstring& name, int replaceFlag) {
    replaceFlag_ = replaceFlag;
    if (count_) {
        count_->SetText(std::wstring());
        count_->SetVisible(0);
    }
    const IStoryView* story = GetStoryView();
    // Without a story view this stays null, and the pop-up still opens, with no model and an empty
    // text.
    const SPredmetInfo* info = nullptr;
    if (story) {
        info = story->FindPushPredmet(name);
        if (!info) {
            QRN_LOG_ERROR(L"SetPredmet. No find logic push predmet. (%s)", name.c_str());
            return false;
        }
        if (info->Count > 1 && count_) {
            count_->SetText(info->Count);
            count_->SetVisible(1);
        }
    }
    // An item without a model shows its text and number only.
    itemModel_.reset();
    if (info && !info->Model.IsEmpty()) {
        itemModel_ = std::make_unique<qrngame::CStaticObject3D>(GetCore());
        itemModel_->GetMesh()->Clone(info->Model, 2);
        itemModel_->GetMesh()->SetAllSmooth(0);
    }
    itemName_ = name;
    if (text_) text_->SetText(info ? info->TextPanel : std::wstring());
    ClearState();
    state_ = kOpening;
    // This pose is the first value of the opening curve: with e = 0 AnimateWindow gives scale 0.5
    // and alpha 0, so the first frame does not jump.
    SetScale({0.5f, 0.5f, 1.0f});
    if (itemModel_) itemModel_->GetMesh()->SetAlphaAll(0.0f);
    SetAlpha(0.0f);
    PlaceItem(0.5f);
    phase_ = 0.0f;
    PlaySound(L"Otkrytie_okna");
    // A press kept from the previous item would otherwise let a release close this one.
    pressedWhileShown_ = false;
    return true;
}

void CPredmetMenu::PlaceItem(float scale) {
    if (!itemModel_) return;
    itemModel_->SetScale({scale, 1.0f, scale});
    itemModel_->SetPosition3D({scale * itemPoint_.x, itemPoint_.y, scale * (itemPoint_.z + 100.0f)});
}

int CPredmetMenu::AnimateWindow(float dt) {
    // The angle grows by 7 a second, so a quarter turn of about 1.571 takes some 0.22 seconds.
    const float step = 7.0f * dt;
    float scale = 1.0f;
    if (state_ == kOpening) {
        phase_ += step;
        float e = 1.0f;
        if (phase_ < kHalfPi) {
            e = std::sin(phase_);
        } else {
            // With e left at 1 the last frame lands exactly on full size and full opacity, however
            // far the step overshot.
            phase_ = kHalfPi;
            state_ = kShown;
            if (itemModel_) itemModel_->GetMesh()->SetAllSmooth(1);
            static const wchar_t* const kReceived[] = {L"Poluchenie_obekta1", L"Poluchenie_obekta2",
                                                      L"Poluchenie_obekta3", L"Poluchenie_obekta4"};
            // The argument has to stay equal to the number of names in the array.
            PlaySound(kReceived[RandIndex(4)]);
        }
        // Maps e from 0..1 to a scale of 0.5..1: e = 0.6 gives 0.6 + 0.2 = 0.8.
        scale = e + (1.0f - e) * 0.5f;
        if (itemModel_) itemModel_->GetMesh()->SetAlphaAll(e);
        SetAlpha(e);
    } else if (state_ == kClosing) {
        phase_ += step;
        float e = 1.0f;
        if (phase_ < kHalfPi) {
            e = std::sin(phase_);
        } else {
            state_ = kClosed;
            phase_ = kHalfPi;
        }
        // The same range run backwards: e = 0.6 gives 0.4 + 0.3 = 0.7, with an alpha of 1 - 0.36 =
        // 0.64.
        scale = (1.0f - e) + 0.5f * e;
        SetAlpha(1.0f - e * e);
    } else {
        return state_;
    }
    PlaceItem(scale);
    SetScale({scale, scale, 1.0f});
    SetPositionZ3D(100.0f * scale);
    return state_;
}

int CPredmetMenu::Update(float dt, qrngame::CMouseCursor* cursor) {
    // The form's own update is skipped while the window moves, so its button is not updated then.
    // The frame that finishes the closing already answers -2.
    if (state_ != kShown) {
        AnimateWindow(dt);
        return state_ == kClosed ? -2 : 0;
    }
    qrngame::CGUIForm::Update(dt, cursor);
    const qrncore::CInputSystem* input = GetCore() ? GetCore()->GetInput() : nullptr;
    // Only a press that came while the pop-up was shown counts: the click
    // that opened it must not close it.
    if (input && input->IsButton(0, 1)) pressedWhileShown_ = true;
    const bool okClicked = ok_ && (ok_->GetEvent() & 0x10) != 0;
    const bool released = pressedWhileShown_ && input && input->IsButton(0, 4);
    if (!okClicked && !released) return 0;
    phase_ = 0.0f;
    state_ = kClosing;
    // Closing starts from e = 0, which stands for scale 1 and alpha 1.
    SetScale({1.0f, 1.0f, 1.0f});
    SetAlpha(1.0f);
    if (itemModel_) itemModel_->GetMesh()->SetAllSmooth(0);
    PlaySound(L"Zakrytie_okna");
    return -1;
}

int CPredmetMenu::Render() {
    qrngame::CGUIForm::Render();
    // While it closes the window shrinks and fades alone.
    if (state_ != kClosing && itemModel_) itemModel_->Render();
    if (count_) count_->RenderAlways();
    return 0;
}

int CPredmetMenu::Release(int flags) { return qrngame::CGUIForm::Release(flags); }

long CPredmetMenu::ReInit() { return qrngame::CGUIForm::ReInit(); }

void CPredmetMenu::PlaySound(const std::wstring& name) {
    if (GetCore() && GetCore()->GetSound()) GetCore()->GetSound()->Play(name, 0.0f, 1);
}
