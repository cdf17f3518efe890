// CBaseLevel: the level's frame. The update runs the level's own work in a
// fixed order, with the open region driven in the middle of it; drawing puts
// the region between the level's two passes (over the panel when the level
// draws it itself), and the overlay clip and the carried item last.
#include "Levels/BaseLevel.h"

#include "Common/StoryView.h"
#include "Logic/BaseEpisod.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNGame/DialogManager.h"
#include "QRNGame/ParticleSystem.h"
#include "Regions/BaseRegion.h"
#include "Roliki/BaseRolik.h"
#include "Save/UserInfo.h"

namespace {

// The episode's fade before a clip: the overlay clip waits meanwhile.
constexpr int kEpisodePreClipFade = 10;

bool MiniGameBusy(const CBaseBack& back) {
    return !back.ModeQueue.empty() && back.ModeQueue.front() == kBackModeMiniGame && back.MiniGame &&
           back.MiniGame->IsBusy();
}

// The clip fading over the scene (the story's), unless it waits.
CBaseRolik* ShownOverlayClip(const IStoryView* story, CBaseEpisod* episode) {
    CBaseRolik* clip = OverlayClipOf(story);
    return clip && !(episode && episode->GetMode() == kEpisodePreClipFade) ? clip : nullptr;
}

// Whether the scene's tutorial pop-up stands over the panel's tip or story
// line: the line then waits under it, its time stopped and not drawn, so
// that it is read in full once the pop-up has gone.
bool PopUpCoversLine(CBaseBack& back, const qrngame::CDialogManager& dialogs) {
    qrngame::SGUIRect line;
    if (!back.IsTutorialHintShown() || !back.TutorialHintWindow || !dialogs.GetShownRect(line)) return false;
    const SRectF box = back.TutorialHintWindow->GetRect();
    return box.x1 < line.right && line.left < box.x2 && box.y1 < line.bottom && line.top < box.y2;
}

}  // namespace

int CBaseLevel::UpdatePicking(float dt, qrngame::CMouseCursor* cursor) { return UpdateAndPick(dt, cursor, 0); }

int CBaseLevel::UpdateLevel(float dt, qrngame::CMouseCursor* /*cursor*/) {
    if (CBaseRolik* clip = ShownOverlayClip(Story(), Episod)) {
        const float hide = clip->TimeToHide > 0.0f ? clip->TimeToHide : 1.0f;
        OverlayClipAlpha -= OverlayClipAlpha > 0.0f ? dt / hide : dt * 0.5f;
        clip->Update(dt, nullptr);
        if (OverlayClipAlpha < -1.0f) {
            clip->UnLoad(3);
            Story()->SetOverlayClip(nullptr);
        }
    }
    if (ParticleLayerB) ParticleLayerB->Update(dt, nullptr);
    if (ParticleLayerA) ParticleLayerA->Update(dt, nullptr);
    return 0;
}

int CBaseLevel::Update(float dt, qrngame::CMouseCursor* cursor) {
    if (MiniGameBusy(*this)) {
        UpdateMiniGameMode(dt, cursor);
        UpdateDebugKeys();
        return 0;
    }
    if (IsRegionOpen() && ActiveRegion && ActiveRegion->IsModalBusy()) {
        UpdateOpenRegion(dt, cursor);
        return 0;
    }
    ResetCursor();
    UpdateDelayedSteps(dt);
    UpdateSelectionParticles(dt);
    UpdatePicking(dt, cursor);
    UpdateLevel(dt, cursor);
    UpdateZoom(dt, 0);
    UpdateAlphaFades(dt, 1.0f);
    UpdateHook(dt);
    UpdatePauseMode(dt);
    UpdatePathObjects(dt);
    UpdateDarkScreen(dt);
    UpdateMiniGameMode(dt, cursor);
    UpdateOpenRegion(dt, cursor);
    UpdateAutoZoomOut(dt);
    UpdateBlackout(dt);
    UpdateHighlights(dt);
    UpdateRandomSounds(dt);
    UpdateMusic(dt);
    UpdateSounds();
    UpdateTutorialHint(dt, cursor);
    UpdateItemMenuMode(dt, cursor);
    // An overlay clip holds the panel still.
    if (Panel() && !OverlayClipOf(Story())) Panel()->Update(dt, cursor);
    if (qrngame::CDialogManager* dialogs = PanelDialogs(); dialogs && !PopUpCoversLine(*this, *dialogs))
        dialogs->Update(dt, cursor);
    UpdateDebugKeys();
    return 0;
}

int CBaseLevel::Render() {
    if (MiniGameBusy(*this)) {
        RenderMiniGame();
        return 0;
    }
    if (IsRegionOpen() && ActiveRegion && ActiveRegion->IsModalBusy()) {
        RenderOpenRegion();
        return 0;
    }
    RenderObjects(0);
    if (HintEffectRunning && Panel()) HintEffectRunning = Panel()->RenderHintEffect(ViewMatrix) ? 1 : 0;
    if (!IsExpert(Player())) {
        if (ParticleLayerA) ParticleLayerA->Render();
        if (ParticleLayerB) ParticleLayerB->Render();
    }
    RenderDarkScreen();
    RenderZoomFrame();
    RenderOpenRegion();
    if (Panel() && !SuppressInterface) Panel()->Render();
    RenderObjects(1);
    RenderItemMenuMode();
    DrawOpenRegionFromParent();
    if (qrngame::CDialogManager* dialogs = PanelDialogs(); dialogs && !PopUpCoversLine(*this, *dialogs))
        dialogs->Render();
    RenderTutorialHint();
    RenderBlackout();
    if (!SuppressInterface) RenderTransition();
    RenderMiniGame();
    return 0;
}

void CBaseLevel::RenderTransition() {
    if (CBaseRolik* clip = ShownOverlayClip(Story(), Episod)) {
        clip->SetAlpha(OverlayClipAlpha);
        clip->Render();
        clip->SetAlpha(1.0f);
    }
    const bool miniGameFront = !ModeQueue.empty() && ModeQueue.front() == kBackModeMiniGame;
    if (Panel() && !miniGameFront) Panel()->RenderCursorItem();
}

int CBaseLevel::RenderWithoutInterface() {
    SuppressInterface = 1;
    Render();
    SuppressInterface = 0;
    return 0;
}

int CBaseLevel::RenderObjectsAndPanel() {
    RenderObjects(0);
    if (Panel()) Panel()->Render();
    return 0;
}

int CBaseLevel::UpdateObjects3D(float dt, qrngame::CMouseCursor* /*cursor*/) {
    UpdateObjects(dt);
    return 0;
}

int CBaseLevel::UpdateNoPicking(float dt, qrngame::CMouseCursor* cursor) {
    UpdateObjects(dt);
    UpdateLevel(dt, nullptr);
    UpdateZoom(dt, 1);
    if (Panel()) Panel()->UpdateInScene(dt, cursor);
    return 0;
}
