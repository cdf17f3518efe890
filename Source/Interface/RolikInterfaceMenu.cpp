// The clip overlay (see RolikInterfaceMenu.h).
#include "Interface/RolikInterfaceMenu.h"

#include <algorithm>

#include "Common/StoryView.h"
#include "QRNCore/Log.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GUITypes.h"
#include "QRNGame/StaticObject3D.h"
#include "Shell/StoryLogic.h"

// Draws the bars, subtitle, skip button and black cover over a clip, with one number, fade_,
// behind most of what changes. Start sets it to 1 and Update lowers it to 0; BeginFadeOut restarts
// it at 0 and Update then raises it with no upper limit. Render turns the value into cover
// opacity, button opacity and bar distance, so SetFade alone is enough to change the picture.
CRolikInterfaceMenu::CRolikInterfaceMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : qrngame::CGUIForm(core, parent) {}

CRolikInterfaceMenu::~CRolikInterfaceMenu() = default;

long CRolikInterfaceMenu::Load(const std::wstring& fileName, unsigned long flags) {
    const long result = qrngame::CGUIForm::Load(fileName, flags);
    skip_ = GetChild(L"BSkip");
    text_ = dynamic_cast<qrngame::CGUILabel*>(GetChild(L"LText"));
    cover_.reset();
    auto cover = std::make_unique<qrngame::CStaticObject3D>(GetCore());
    // cover_ is filled only after a successful load, so a null test is all Render needs.
    if (cover->LoadModel(kRolikCoverFile, kRolikCoverModel, 11, 0) > 0) {
        cover_ = std::move(cover);
    } else {
        QRN_LOG_ERROR(L"RolikInterfaceMenu: no model %s in %s; clips end without the black cover", kRolikCoverModel,
                      kRolikCoverFile);
    }
    return result;
}

int CRolikInterfaceMenu::Release(int flags) {
    // With these cleared, a later SetText or SetSkipShown finds null and leaves the released form
    // alone.
    skip_ = nullptr;
    text_ = nullptr;
    if (cover_) cover_->Release(flags);
    cover_.reset();
    return qrngame::CGUIForm::Release(flags);
}

void CRolikInterfaceMenu::Start() {
    if (skip_) skip_->SetAlpha(1.0f);
    fade_ = 1.0f;
    SetSkipShown(true);
    fadingOut_ = 0;
    SetText(L"");
}

void CRolikInterfaceMenu::SetSkipShown(bool shown) {
    skipEnabled_ = shown ? 1 : 0;
    if (skip_) skip_->SetVisible(skipEnabled_);
}

bool CRolikInterfaceMenu::IsSkipHeld() const {
    // As the button's last update left it: pressed on it, or held since.
    return skip_ && skipEnabled_ && (skip_->GetEvent() & (qrngame::GUI_EVENT_PRESSED | qrngame::GUI_EVENT_HELD));
}

void CRolikInterfaceMenu::SetText(const wchar_t* text) {
    if (text_) text_->SetText(text ? text : L"");
}

void CRolikInterfaceMenu::SetTextAlpha(float alpha) {
    if (!text_) return;
    text_->SetAlpha(alpha);
    text_->Update(0.0f, nullptr);
}

void CRolikInterfaceMenu::BeginFadeOut() {
    // A second call would set fade_ back to 0 and make the picture bright again halfway through
    // the fade.
    if (fadingOut_) return;
    fadingOut_ = 1;
    fade_ = 0.0f;
}

int CRolikInterfaceMenu::Update(float dt, qrngame::CMouseCursor* cursor) {
    // The form is not updated during the fade out, so a second skip click is not reported.
    if (fadingOut_) {
        fade_ += dt / fadeOutDuration_;
        return 0;
    }
    fade_ = std::max(0.0f, fade_ - 2.0f * dt);
    qrngame::CGUIForm::Update(dt, cursor);
    if (skip_ && skipEnabled_ && (skip_->GetEvent() & qrngame::GUI_EVENT_CLICK)) {
        BeginFadeOut();
        return 1;
    }
    return 0;
}

int CRolikInterfaceMenu::Render() {
    float offset = barOffset_;
    if (fade_ > 3.0f) {
        // At fade 4 q is 0.5 and each bar moves 128 units further; at 3 nothing is added, and from
        // 5 on the full 256.
        const float q = std::max(0.0f, (5.0f - fade_) * 0.5f);
        offset += (1.0f - q) * 256.0f;
    }
    // A fade of 1.5 draws the button at half opacity, and 2 or more hides it. The alpha goes back
    // to 1 after the draw.
    if (skip_ && fade_ > 1.0f) skip_->SetAlpha(std::max(0.0f, 2.0f - fade_));
    // The bars move from their form places and go back after the draw.
    qrngame::CGUIBaseObject* top = GetChild(L"Back1");
    qrngame::CGUIBaseObject* bottom = GetChild(L"Back2");
    const qrnmath::Vec3f topPlace = top ? top->GetPosition3D() : qrnmath::Vec3f{};
    const qrnmath::Vec3f bottomPlace = bottom ? bottom->GetPosition3D() : qrnmath::Vec3f{};
    if (top) top->SetPosition3D({topPlace.x, topPlace.y, topPlace.z + offset});
    if (bottom) bottom->SetPosition3D({bottomPlace.x, bottomPlace.y, bottomPlace.z - offset});
    qrngame::CGUIForm::Render();
    if (top) top->SetPosition3D(topPlace);
    if (bottom) bottom->SetPosition3D(bottomPlace);
    if (skip_) skip_->SetAlpha(1.0f);
    // Over a scene the clip fades out by its own alpha: no black cover.
    const IStoryView* story = GetStoryView();
    if (cover_ && fade_ > 0.01f && !(story && story->OverlayClip())) {
        // fade_ runs past 1 while fading out, so the opacity is capped.
        cover_->SetAlpha(std::min(fade_, 1.0f));
        cover_->Render();
    }
    return 0;
}
