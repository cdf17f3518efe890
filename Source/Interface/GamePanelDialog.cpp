// The game panel's dialog mode: the dialog track advanced every frame, its
// talk and end events reported to the running episode, subtitles, clicks
// that skip ahead, and the black bars with the skip button.
#include "Interface/DialogTrack.h"
#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "QRNCore/InputSystem.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/StaticObject3D.h"

namespace {

constexpr int kClicked = 0x10;
constexpr float kBarShift = 29.0f;

}  // namespace

void CGamePanel::LoadDialog(const std::wstring& dialog) {
    auto track = std::make_unique<CDialogTrack>(GetCore());
    // A file that fails leaves no track; the skip button still ends the dialog.
    if (track->Load(dialog))
        dialog_ = std::move(track);
    else
        dialog_.reset();
}

void CGamePanel::StartDialog() {
    if (dialog_) dialog_->SetActive(1);
}

int CGamePanel::UpdateDialogMode(float dt, qrngame::CMouseCursor* cursor) {
    if (dialog_) {
        dialog_->Update(dt);
        if (episode_) {
            if (dialog_->IsTalkStarted())
                episode_->RunActionInCurrentBack(L"a_dialog_start_talk", ERunType::Plain, nullptr, -1);
            if (dialog_->IsTalkStopped())
                episode_->RunActionInCurrentBack(L"a_dialog_stop_talk", ERunType::Plain, nullptr, -1);
            if (dialog_->GetEndState() == 1)
                episode_->RunActionInCurrentBack(L"a_dialog_end", ERunType::Plain, nullptr, -1);
        }
        if (lTextDialog_) {
            lTextDialog_->SetText(dialog_->GetCurrentText());
            lTextDialog_->SetAlpha(dialog_->GetTextFade());
        }
    }
    if (bSkipDialog_) {
        bSkipDialog_->Update(dt, cursor);
        if ((bSkipDialog_->GetEvent() & kClicked) && episode_) {
            if (dialog_) dialog_->Stop();
            episode_->RunActionInCurrentBack(L"a_dialog_end", ERunType::Plain, nullptr, -1);
        }
    }
    qrncore::CInputSystem* input = GetCore() ? GetCore()->GetInput() : nullptr;
    if (dialog_ && input && input->IsButton(0, 4)) dialog_->Skip();
    return 0;
}

void CGamePanel::RenderDialogMode() {
    if (dialogBarTop_) {
        const qrnmath::Vec3f own = dialogBarTop_->GetPosition3D();
        dialogBarTop_->SetPosition3D(own + qrnmath::Vec3f{0.0f, 0.0f, kBarShift});
        dialogBarTop_->Render();
        dialogBarTop_->SetPosition3D(own);
    }
    if (dialogBarBottom_) {
        const qrnmath::Vec3f own = dialogBarBottom_->GetPosition3D();
        dialogBarBottom_->SetPosition3D(own - qrnmath::Vec3f{0.0f, 0.0f, kBarShift});
        dialogBarBottom_->Render();
        dialogBarBottom_->SetPosition3D(own);
    }
    if (bSkipDialog_) bSkipDialog_->Render();
    // The subtitle is hidden in the form and drawn only here.
    if (lTextDialog_) lTextDialog_->RenderAlways();
}
