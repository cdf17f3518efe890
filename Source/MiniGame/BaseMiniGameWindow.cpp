// The frame's window: the darkening model, the buttons form and the
// tutorial pop-up, loaded, stepped and drawn.
#include "Common/CoreServices.h"
#include "Common/HintPopup.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/GUITypes.h"
#include "QRNGame/StaticObject3D.h"
#include "Save/UserInfo.h"

#include <algorithm>

namespace {

const wchar_t kWindowModelFile[] = L"minigame_window.QRNM";
const wchar_t kWindowModelName[] = L"Alpha_ekran";

bool Clicked(const qrngame::CGUIBaseObject* button) {
    return button && (button->GetEvent() & qrngame::GUI_EVENT_CLICK) != 0;
}

}  // namespace

long CBaseMiniGame::LoadWindow(const std::wstring& formFile) {
    delete windowModel_;
    windowModel_ = new qrngame::CStaticObject3D(GetCore());
    if (!windowModel_->LoadModel(kWindowModelFile, kWindowModelName, modelLoadFlags_ | 8, 0)) {
        delete windowModel_;
        windowModel_ = nullptr;
        QRN_LOG_ERROR(L"minigame fail load model %s (%s, mini-game %s)", kWindowModelName, kWindowModelFile,
                      GetName().c_str());
        return qrncore::E_FAIL;
    }
    qrnmath::Vec3f place = windowModel_->GetPosition3D();
    place.y += 250.0f;
    windowModel_->SetPosition3D(place);

    Release(0);
    form_.reset();
    if (formFile.empty()) {
        QRN_LOG_ERROR(L"MiniGame XML is NULL! (mini-game %s)", GetName().c_str());
        return 0;
    }
    form_ = std::make_unique<qrngame::CGUIForm>(GetCore());
    if (form_->Load(formFile, 3) < 0) {
        QRN_LOG_WARNING(L"Load custom MiniGameMenu %s (mini-game %s): the frame has no buttons", formFile.c_str(),
                        GetName().c_str());
        form_.reset();
        return 0;
    }
    qrnmath::Vec3f formPlace = form_->GetPosition3D();
    formPlace.y += 300.0f;
    form_->SetPosition3D(formPlace);
    // Anchored at the screen centre. A form has no world matrix of its own
    // to reset: it is placed by its position, anchor and scale alone, as
    // with the identity.
    form_->KorectOpornPoint2D({512.0f, 384.0f, 0.0f}, 1, 0);
    bClose_ = form_->GetChild(L"BClose");
    bSkip_ = form_->GetChild(L"BSkip");
    bHint_ = form_->GetChild(L"BHint");
    return 0;
}

void CBaseMiniGame::ShowTutorialHint() {
    IHintPopup* hints = Context().miniGameHints;
    if (!hints || !hints->SelectHint(GetName() + L"_Hint_01")) return;
    const qrnmath::Vec3f point{0.0f, 360.0f, 0.0f};
    hints->Show(&point, 1, 0, 0, 0.0f, 2.0f, 1, 4);
}

int CBaseMiniGame::UpdateWindow(float dt, qrngame::CMouseCursor* cursor) {
    if (!form_ && !done_) {
        // Nothing the player could close it with: it must not hold the scene.
        QRN_LOG_WARNING(L"Mini-game %s has no buttons form: it closes itself", GetName().c_str());
        Finish();
    }
    if (windowState_ == kStateCountdown) {
        if (countdown_ > 0.0f) {
            countdown_ -= dt;
        } else {
            windowState_ = kStateIdle;
            ShowTutorialHint();
        }
    } else if (windowState_ == kStateClosing) {
        if (countdown_ < 1.0f) countdown_ += dt;
        if (countdown_ >= 1.0f) windowState_ = kStateIdle;
    }
    if (windowModel_) windowModel_->SetAlpha(std::clamp(countdown_, 0.0f, 1.0f));
    if (form_) form_->Update(dt, cursor);
    if (IHintPopup* hints = Context().miniGameHints) {
        const int answer = hints->Update(dt, cursor);
        if ((answer & 0x80) && (answer & 0x20))
            if (SUserInfo* player = Context().player) player->TutorialHints = 0;
    }
    if (hintButton_ && Clicked(bHint_)) ShowTutorialHint();
    // Closing unsolved: the scene runs "close_mini_" + name once it is done.
    if (!done_ && (Clicked(bClose_) || Clicked(bSkip_))) Finish();
    return 0;
}

int CBaseMiniGame::RenderWindow() {
    if (auto* render = CoreRender(GetCore())) render->SetZEnable(0);
    if (form_) form_->Render();
    if (IHintPopup* hints = Context().miniGameHints) hints->Render();
    if (windowModel_) windowModel_->Render();
    return 0;
}
