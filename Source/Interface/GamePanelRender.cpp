// Drawing the game panel: the strip's layers shifted by the slide, the
// buttons, the items in their places and those flying in.
#include <algorithm>

#include "Shell/AppGlobals.h"
#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Interface/PredmetMenu.h"
#include "Logic/BaseEpisod.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/StaticObject3D.h"
#include "Save/UserInfo.h"

// Moves the child just for this draw and puts it back, so its layout position stays intact. A
// negative alpha means the child keeps its own; an alpha that is given stays set on it afterwards.
void CGamePanel::RenderAt(qrngame::CGUIBaseObject* child, const qrnmath::Vec3f& point, float alpha) {
    if (!child) return;
    const qrnmath::Vec3f own = child->GetPosition3D();
    child->SetPosition3D(point);
    if (alpha >= 0.0f) child->SetAlpha(alpha);
    child->Render();
    child->SetPosition3D(own);
}

// The slide is added on Z: 0 when the strip is open, kSlideClosed when it is closed.
void CGamePanel::RenderShifted(qrngame::CGUIBaseObject* child, float alpha) {
    if (child) RenderAt(child, child->GetPosition3D() + qrnmath::Vec3f{0.0f, 0.0f, slideOffset_}, alpha);
}

// The strip's title ("Inventory", or the hidden-object count or the task's
// title) stands in one place: the title that leaves fades out over the
// first half of the push fade's change and the one that comes in over the
// second, so that the two are never drawn over each other.
float CGamePanel::TitleAlpha(float shown) { return std::clamp(2.0f * shown - 1.0f, 0.0f, 1.0f); }

// Picks the further open of two states, the diary's own and the flash's. Frame 15 stands for fully
// open.
int CGamePanel::DiaryFrameIndex(float openValue, float flash) {
    // The factor 1.5 opens the picture early: a value of 0.5 gives 11, and from about 0.63 on the
    // result is 15.
    int k = std::min(15, static_cast<int>(openValue * 15.99f * 1.5f));
    // The flash runs up to 5: it opens below 0.5, holds frame 15 and closes after 4.5. At 0.25 and
    // again at 4.75 it gives frame 7.
    if (flash > 0.01f) {
        if (flash < 0.5f)
            k = std::max(k, static_cast<int>(2.0f * flash * 15.99f));
        else if (flash > 4.5f)
            k = std::max(k, static_cast<int>(2.0f * (5.0f - flash) * 15.99f));
        else
            k = 15;
    }
    return k;
}

// Its condition is the reverse of the one under which Render draws the closed diary button, so the
// two never appear together. Change both or neither. Without an episode neither is drawn.
void CGamePanel::RenderDiaryAnimation(int display) {
    if (!episode_ || !(display == 7 || display == 8 || display == 9 || diaryFlash_ > 0.01f)) return;
    const int k = DiaryFrameIndex(g_dnevnik ? g_dnevnik->GetOpenValue() : 0.0f, diaryFlash_);
    // At frame 15 the diary is open and its close button takes the place of the picture.
    if (k < 15) {
        if (diaryFrames_[static_cast<size_t>(k)]) diaryFrames_[static_cast<size_t>(k)]->Render();
    } else if (bDnevnikClose_) {
        bDnevnikClose_->Render();
    }
}

// Dialog mode replaces the whole panel and returns early. Otherwise the strip's layers are drawn
// with the slide added, while the sides and most buttons stay fixed.
int CGamePanel::Render() {
    if (mode_ == kModeDialog) {
        RenderDialogMode();
        return 0;
    }
    const qrnmath::Vec3f shift{0.0f, 0.0f, slideOffset_};
    RenderShifted(podlojkaNiz_);
    if (returningModel_) {
        returningModel_->SetPosition3D(ReturnFlightPoint());
        returningModel_->Render();
    }
    if (mode_ != kModeHog) RenderInventory();
    if (leftSide_) leftSide_->Render();
    if (rightSide_) rightSide_->Render();
    if ((mode_ == kModePush || mode_ == kModeHog) && hintDis_) hintDis_->Render();
    RenderShifted(verh_);
    // With pushFade_ at 0.75 this title has alpha 0.5 and the other title 0; at 0.5 both are
    // invisible.
    RenderAt(lInventory_, homeInventory_ + shift, TitleAlpha(pushFade_));
    if (mode_ == kModeHog || mode_ == kModeMiniGame) RenderShifted(podlojka_, 1.0f - pushFade_);
    if (mode_ == kModeMiniGame) RenderAt(lTextMiniGame_, homeTextMiniGame_ + shift, 1.0f - pushFade_);
    if (mode_ == kModeHog) RenderHogList();
    const int display = episode_ ? episode_->GetMode() : 0;
    if (bDnevnik_ && episode_ && display != 7 && display != 8 && display != 9 && diaryFlash_ <= 0.01f)
        bDnevnik_->Render();
    if (g_currentUser.MapUnlocked) {
        if (bMap_) bMap_->Render();
    } else if (zaglushkaMap_) {
        zaglushkaMap_->Render();
    }
    if (mode_ == kModePush || mode_ == kModeHog) {
        RenderHintButton();
        // Drawn at the inventory title's home and not at its own, since both titles share that one
        // place. The mini-game's tips below do the same.
        if (mode_ == kModeHog) RenderAt(lOstalos_, homeInventory_ + shift, TitleAlpha(1.0f - pushFade_));
    } else if (mode_ == kModeMiniGame) {
        RenderAt(lTipsMiniGame_, homeInventory_ + shift, TitleAlpha(1.0f - pushFade_));
        if (skipDis_) skipDis_->Render();
        RenderHintButton();
    }
    RenderShifted(bRight_);
    RenderShifted(bLeft_);
    RenderDiaryAnimation(display);
    if (bMenu_) bMenu_->Render();
    if (bStrategy_) bStrategy_->Render();
    // bloknot_ decides for the group: without it the selected close button and the second effect
    // are left out too.
    if (diaryFlash_ > 0.01f && bloknot_) {
        if (dnevnikCloseSel_) dnevnikCloseSel_->Render();
        bloknot_->Render();
        if (bloknot2_) bloknot2_->Render();
    }
    RenderGlint();
    RenderFoundNameFlights();
    // The hint's sparks, placed by the scene's RenderHintEffect.
    for (auto& effect : hintEffects_)
        if (effect) effect->Render();
    RenderFlyingItems();
    return 0;
}

// Returns false without a menu or an episode. The second argument tells the menu whether the
// episode treats the item as replaced.
bool CGamePanel::ShowItemMenu(const std::wstring& item) {
    if (!predmetMenu_ || !episode_) return false;
    return predmetMenu_->SetPredmet(item, episode_->IsReplacedPredmet(item) ? 1 : 0);
}

// Gives -2 when there is no menu, otherwise the menu's own result.
int CGamePanel::UpdateItemMenu(float dt, qrngame::CMouseCursor* cursor) {
    return predmetMenu_ ? predmetMenu_->Update(dt, cursor) : -2;
}

void CGamePanel::RenderItemMenu() {
    if (predmetMenu_) predmetMenu_->Render();
}
