// CBaseBack: the frame: interface modes, zoom, picking and drawing, fades and overlays, sounds, paths and
// developer keys. Until the scene's work on this fills them, these operations do nothing and answer their
// neutral value (0, false, null), so that every slot exists for levels, regions and scripts to override.
#include "Levels/BaseBack.h"

// A scene without path objects loads; the path file's reader fills this.
int CBaseBack::LoadPathObjects(const std::wstring& /*pathFile*/) { return 1; }

int CBaseBack::UpdateAndPick(float /*dt*/, qrngame::CMouseCursor* /*cursor*/, int /*flags*/) { return 0; }

void CBaseBack::UpdateObjects(float /*dt*/) {}

void CBaseBack::ApplyViewMatrixToObjects() {}

void CBaseBack::RenderObjects(int /*topPass*/) {}

void CBaseBack::RenderObject(SBackObject& /*record*/, int /*topPass*/) {}

void CBaseBack::RenderCustomObject(SBackObject& /*record*/) {}

void CBaseBack::RefreshRender2D(int /*value*/) {}

void CBaseBack::SetRender2DAt(int /*index*/, int /*value*/) {}

void CBaseBack::SetAlphaAll(float /*alpha*/) {}

void CBaseBack::QueueMode(int /*mode*/, int /*data*/) {}

void CBaseBack::FinishMode(int /*finishNow*/) {}

void CBaseBack::StartMode(int /*data*/) {}

void CBaseBack::CloseMode(int /*finishNow*/) {}

bool CBaseBack::ZoomToPoint(const qrnmath::Vec3f& /*point*/, float /*scale*/, float /*frameScale*/,
                            float /*speed*/, int /*frameShown*/) {
    return false;
}

bool CBaseBack::ZoomToObject(const std::wstring& /*name*/, float /*scale*/, float /*frameScale*/,
                             float /*speed*/, int /*frameShown*/) {
    return false;
}

bool CBaseBack::ZoomOut() { return false; }

void CBaseBack::UpdateZoom(float /*dt*/, int /*force*/) {}

void CBaseBack::PanZoomedView(const qrnmath::Vec3f& /*point*/) {}

void CBaseBack::RenderZoomFrame() {}

void CBaseBack::ApplyZoomMatrix() {}

void CBaseBack::UpdatePauseMode(float /*dt*/) {}

void CBaseBack::UpdateItemMenuMode(float /*dt*/, qrngame::CMouseCursor* /*cursor*/) {}

void CBaseBack::RenderItemMenuMode() {}

void CBaseBack::UpdateMiniGameMode(float /*dt*/, qrngame::CMouseCursor* /*cursor*/) {}

void CBaseBack::RenderMiniGame() {}

int CBaseBack::RunEndMiniAction(const std::wstring& /*name*/) { return 0; }

void CBaseBack::ShowTipDialog(const std::wstring& /*text*/) {}

int CBaseBack::StartPathObject(const std::wstring& /*name*/, const std::wstring& /*action*/, int /*asMode*/) {
    return 0;
}

void CBaseBack::StopPathObjects(const std::wstring& /*name*/, int /*runAction*/) {}

void CBaseBack::FinishPathObjects(int /*flags*/) {}

void CBaseBack::UpdatePathObjects(float /*dt*/) {}

int CBaseBack::PollDebugKeys(std::wstring& /*command*/) { return 0; }

int CBaseBack::RunDebugKey(const std::wstring& /*command*/) { return 0; }

void CBaseBack::UpdateDebugKeys() {}

void CBaseBack::FinishPendingModes() {}

void CBaseBack::UpdateAutoZoomOut(float /*dt*/) {}

int CBaseBack::ShowTutorialHint(const std::wstring& /*name*/) { return 0; }

void CBaseBack::HideTutorialHint(const std::wstring& /*name*/) {}

void CBaseBack::CancelTutorialHint() {}

void CBaseBack::UpdateTutorialHint(float /*dt*/, qrngame::CMouseCursor* /*cursor*/) {}

void CBaseBack::RenderTutorialHint() {}

void CBaseBack::QueueItemMenu(const std::wstring& /*name*/) {}

bool CBaseBack::CanClose() { return false; }

void CBaseBack::CloseOnRequest(int /*flags*/) {}

void CBaseBack::UpdateRandomSounds(float /*dt*/) {}

void CBaseBack::UpdateMusic(float /*dt*/) {}

void CBaseBack::UpdateSounds() {}

void CBaseBack::PlaySound(const std::wstring& /*name*/, float /*volume*/, float /*start*/, int /*loop*/) {}

void CBaseBack::PlayAmbientSound(const std::wstring& /*name*/, float /*volume*/, float /*a*/, int /*b*/,
                                 float /*c*/, float /*d*/) {}

void CBaseBack::PlayMusic(const std::wstring& /*name*/, float /*volume*/, float /*a*/, int /*b*/, float /*c*/,
                          float /*d*/) {}

void CBaseBack::ClearAmbientSounds() {}

void CBaseBack::ClearMusic() {}

void CBaseBack::StopAmbientSound(const std::wstring& /*name*/, float /*fade*/) {}

void CBaseBack::StopMusicTrack(const std::wstring& /*name*/, float /*fade*/) {}

void CBaseBack::PauseSounds() {}

void CBaseBack::ResumeSounds() {}

void CBaseBack::StopSounds() {}

void CBaseBack::AmbientSoundsActionA() {}

void CBaseBack::AmbientSoundsActionB() {}

void CBaseBack::HaltAmbientSounds() {}

void CBaseBack::HaltMusic() {}

void CBaseBack::StopAmbientSounds() {}

void CBaseBack::StopMusic() {}

void CBaseBack::PauseVideoObjects() {}

void CBaseBack::ResumeVideoObjects() {}

void CBaseBack::ResetPushGroups() {}
