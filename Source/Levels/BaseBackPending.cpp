// CBaseBack: the operations whose bodies the scene's later work fills
// (loading, the action runner, interface modes and zoom, the frame, drawing,
// hidden-object play, saved state, sounds). Until then each does nothing
// and answers its neutral value (0, false, null, nothing), so that every
// slot exists for levels, regions and scripts to override.
#include "Levels/BaseBack.h"

int CBaseBack::Load(unsigned long /*flags*/) { return 0; }

int CBaseBack::UnLoad(unsigned long /*flags*/) { return 0; }

int CBaseBack::LoadFromXml(const std::wstring& /*path*/) { return 0; }

int CBaseBack::LoadAnimObjects(const std::wstring& /*animFile*/, const std::wstring& /*renderFile*/) {
    return 0;
}

int CBaseBack::LoadLogicInfo(TiXmlElement* /*info*/) { return 0; }

int CBaseBack::LoadStaticObjects(const std::wstring& /*renderFile*/) { return 0; }

int CBaseBack::LoadTriangleObjects(const std::wstring& /*triangleFile*/) { return 0; }

int CBaseBack::LoadPathObjects(const std::wstring& /*pathFile*/) { return 0; }

int CBaseBack::LoadFormObjects(const std::wstring& /*formFile*/, const std::wstring& /*renderFile*/,
                               const std::wstring& /*triangleFile*/) {
    return 0;
}

void CBaseBack::ResetObjects() {}

void CBaseBack::ResetAllGroups() {}

void CBaseBack::ApplyTaskStates(int /*show*/) {}

void CBaseBack::RestoreObjectStates() {}

void CBaseBack::ClearAlphaFades() {}

void CBaseBack::ClearSimpleEntryFlags(const std::wstring& /*kind*/, const SSimpleObjectInfo& /*entry*/) {}

void CBaseBack::ResetSimpleGroup(const std::wstring& /*kind*/) {}

void CBaseBack::HighlightByKind(const std::wstring& /*kind*/, const SSimpleObjectInfo& /*entry*/,
                                int /*show*/) {}

void CBaseBack::ApplySimpleGroupTasks(const std::wstring& /*kind*/, int /*show*/) {}

void CBaseBack::ClearComplexPieceFlags(const std::wstring& /*kind*/, const SComplexPieceInfo& /*piece*/) {}

void CBaseBack::ResetComplexGroup(const std::wstring& /*kind*/) {}

void CBaseBack::HighlightPushObject(const std::wstring& /*kind*/, const SComplexPieceInfo& /*piece*/) {}

void CBaseBack::ApplyComplexGroupTasks(const std::wstring& /*kind*/, int /*show*/) {}

int CBaseBack::RunActionIn(const std::wstring& /*scene*/, const std::wstring& /*name*/, int /*type*/,
                           const SActionStep* /*pattern*/, int /*mask*/) {
    return 0;
}

int CBaseBack::RunAction(const std::wstring& /*name*/, int /*type*/, const SActionStep* /*pattern*/,
                         int /*mask*/) {
    return 0;
}

int CBaseBack::ExecuteActionStep(SActionStep& /*step*/, int /*mode*/, int /*randomize*/) { return 0; }

int CBaseBack::RunIfBlock(SActionIfBlock& /*block*/, SActionInfo& /*action*/,
                          const std::wstring& /*branchName*/, int& /*result*/, int /*type*/,
                          const SActionStep* /*pattern*/, int /*mask*/) {
    return 0;
}

int CBaseBack::CheckCondition(const SActionCondition& /*condition*/, SActionInfo& /*action*/) { return 0; }

int CBaseBack::RunCountedIfBlock(SActionIfBlock& /*block*/, SActionInfo& /*action*/,
                                 const std::wstring& /*branchName*/, int& /*result*/, int /*type*/,
                                 const SActionStep* /*pattern*/, int /*mask*/) {
    return 0;
}

int CBaseBack::CheckIndexCondition(const SActionCondition& /*condition*/, SActionInfo& /*action*/) {
    return 0;
}

bool CBaseBack::IsLastPieceAt(const std::wstring& /*kind*/, const std::wstring& /*name*/, int /*index*/) {
    return false;
}

bool CBaseBack::HasComplexPieceAt(int /*index*/) { return false; }

bool CBaseBack::FindComplexPieceAt(int /*index*/, std::wstring& /*kind*/, SComplexObjectInfo*& entry,
                                   SComplexPieceInfo*& piece) {
    entry = nullptr;
    piece = nullptr;
    return false;
}

bool CBaseBack::HasComplexObject(const std::wstring& /*kind*/, const std::wstring& /*name*/) { return false; }

bool CBaseBack::FindComplexObject(const std::wstring& /*kind*/, const std::wstring& /*name*/,
                                  SComplexObjectInfo*& entry) {
    entry = nullptr;
    return false;
}

bool CBaseBack::HasSimpleObjectAt(int /*index*/) { return false; }

bool CBaseBack::FindSimpleObjectAt(int /*index*/, std::wstring& /*kind*/, SSimpleObjectInfo*& entry) {
    entry = nullptr;
    return false;
}

bool CBaseBack::HasSimpleObject(const std::wstring& /*kind*/, const std::wstring& /*name*/) { return false; }

bool CBaseBack::FindSimpleObject(const std::wstring& /*kind*/, const std::wstring& /*name*/,
                                 SSimpleObjectInfo*& entry) {
    entry = nullptr;
    return false;
}

int CBaseBack::RunMmActions(int /*index*/, const std::wstring& /*category*/, const std::wstring& /*kind*/,
                            const std::wstring& /*name*/) {
    return 0;
}

int CBaseBack::OnObjectClicked(int /*index*/, const std::wstring& /*category*/, const std::wstring& /*kind*/,
                               const std::wstring& /*name*/) {
    return 0;
}

int CBaseBack::ClickSimpleByKind(int /*index*/, const std::wstring& /*kind*/, const std::wstring& /*name*/) {
    return 0;
}

int CBaseBack::ClickComplexPiece(int /*index*/, const std::wstring& /*kind*/, const std::wstring& /*name*/) {
    return 0;
}

int CBaseBack::CanClickObject(int /*index*/, const std::wstring& /*category*/, const std::wstring& /*kind*/,
                              const std::wstring& /*name*/, const SActionStep* /*probe*/, int /*mask*/) {
    return 0;
}

int CBaseBack::CanClickSimple(int /*index*/, const std::wstring& /*kind*/, const std::wstring& /*name*/,
                              const SActionStep* /*probe*/, int /*mask*/) {
    return 0;
}

int CBaseBack::CanClickComplex(int /*index*/, const std::wstring& /*kind*/, const std::wstring& /*name*/,
                               const SActionStep* /*probe*/, int /*mask*/) {
    return 0;
}

int CBaseBack::OnClickSimpleObject(int /*index*/, int /*pressed*/) { return 0; }

int CBaseBack::OnClickComplexObject(int /*index*/, int /*pressed*/) { return 0; }

int CBaseBack::OnClickOtherObject(int /*index*/, int /*pressed*/) { return 0; }

int CBaseBack::OnClickObject(int /*index*/, int /*pressed*/, qrngame::CMouseCursor* /*cursor*/) { return 0; }

int CBaseBack::OnMouseOverObject(const std::wstring& /*kind*/, int /*index*/) { return 0; }

void CBaseBack::OnMouseOverPushObject(const std::wstring& /*kind*/) {}

void CBaseBack::ShowObjectParticles(int /*index*/) {}

int CBaseBack::UpdateAndPick(float /*dt*/, qrngame::CMouseCursor* /*cursor*/, int /*flags*/) { return 0; }

void CBaseBack::UpdateObjects(float /*dt*/) {}

void CBaseBack::ApplyViewMatrixToObjects() {}

void CBaseBack::RenderObjects(int /*topPass*/) {}

void CBaseBack::RenderObject(SBackObject& /*record*/, int /*topPass*/) {}

void CBaseBack::RenderCustomObject(SBackObject& /*record*/) {}

void CBaseBack::RefreshRender2D(int /*value*/) {}

void CBaseBack::SetRender2DAt(int /*index*/, int /*value*/) {}

void CBaseBack::SetAlphaAll(float /*alpha*/) {}

void CBaseBack::StartAlphaAction(int /*index*/, const std::wstring& /*text*/) {}

void CBaseBack::UpdateAlphaFades(float /*dt*/, float /*scale*/) {}

SBaseSaveInfo* CBaseBack::GetSaveInfo() { return nullptr; }

bool CBaseBack::HasSavedBack() { return false; }

bool CBaseBack::HasSavedObject(const std::wstring& /*name*/) { return false; }

bool CBaseBack::HasSavedObjectAt(int /*index*/) { return false; }

bool CBaseBack::StoreSavedObject(const SSaveInfoEntry& /*entry*/) { return false; }

bool CBaseBack::SetSavedVisible(const std::wstring& /*name*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedVisibleAt(int /*index*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedState(const std::wstring& /*name*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedStateAt(int /*index*/, int /*value*/) { return false; }

bool CBaseBack::SaveCurrentPosition(const std::wstring& /*name*/) { return false; }

bool CBaseBack::SetSavedPosition(const std::wstring& /*name*/, const qrnmath::Vec3f& /*position*/) {
    return false;
}

bool CBaseBack::SaveCurrentPositionAt(int /*index*/) { return false; }

bool CBaseBack::SetSavedPositionAt(int /*index*/, const qrnmath::Vec3f& /*position*/) { return false; }

bool CBaseBack::SetSavedOpen(const std::wstring& /*name*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedOpenAt(int /*index*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedUpdate(const std::wstring& /*name*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedUpdateAt(int /*index*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedRender2D(const std::wstring& /*name*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedRender2DAt(int /*index*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedTopRender(const std::wstring& /*name*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedTopRenderAt(int /*index*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedMark(const std::wstring& /*name*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedMarkAt(int /*index*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedInt(const std::wstring& /*name*/, int32_t /*value*/) { return false; }

bool CBaseBack::SetSavedIntAt(int /*index*/, int32_t /*value*/) { return false; }

bool CBaseBack::SetSavedFloat(const std::wstring& /*name*/, float /*value*/) { return false; }

bool CBaseBack::SetSavedFloatAt(int /*index*/, float /*value*/) { return false; }

bool CBaseBack::HasSavedEntry(SSaveInfoEntry& /*entry*/) { return false; }

bool CBaseBack::GetSavedVisible(const std::wstring& /*name*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedVisibleAt(int /*index*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedState(const std::wstring& /*name*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedStateAt(int /*index*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedPosition(const std::wstring& /*name*/, qrnmath::Vec3f& /*position*/) { return false; }

bool CBaseBack::GetSavedPositionAt(int /*index*/, qrnmath::Vec3f& /*position*/) { return false; }

bool CBaseBack::GetSavedOpen(const std::wstring& /*name*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedOpenAt(int /*index*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedUpdate(const std::wstring& /*name*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedUpdateAt(int /*index*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedRender2D(const std::wstring& /*name*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedRender2DAt(int /*index*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedTopRender(const std::wstring& /*name*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedTopRenderAt(int /*index*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedMark(const std::wstring& /*name*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedMarkAt(int /*index*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedInt(const std::wstring& /*name*/, int32_t& /*value*/) { return false; }

bool CBaseBack::GetSavedIntAt(int /*index*/, int32_t& /*value*/) { return false; }

bool CBaseBack::GetSavedFloat(const std::wstring& /*name*/, float& /*value*/) { return false; }

bool CBaseBack::GetSavedFloatAt(int /*index*/, float& /*value*/) { return false; }

bool CBaseBack::RemoveSavedObject(const std::wstring& /*name*/) { return false; }

bool CBaseBack::RemoveSavedObjectAt(int /*index*/) { return false; }

void CBaseBack::ClearSavedBack() {}

void CBaseBack::ClearSavedVisible(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedVisibleAt(int /*index*/) {}

void CBaseBack::ClearSavedState(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedStateAt(int /*index*/) {}

void CBaseBack::ClearSavedPosition(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedPositionAt(int /*index*/) {}

void CBaseBack::ClearSavedOpen(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedOpenAt(int /*index*/) {}

void CBaseBack::ClearSavedUpdate(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedUpdateAt(int /*index*/) {}

void CBaseBack::ClearSavedRender2D(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedRender2DAt(int /*index*/) {}

void CBaseBack::ClearSavedTopRender(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedTopRenderAt(int /*index*/) {}

void CBaseBack::ClearSavedMark(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedMarkAt(int /*index*/) {}

void CBaseBack::ClearSavedInt(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedIntAt(int /*index*/) {}

void CBaseBack::ClearSavedFloat(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedFloatAt(int /*index*/) {}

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

void CBaseBack::SetRevealAlpha(float /*alpha*/) {}

void CBaseBack::ApplyZoomMatrix() {}

void CBaseBack::AddRevealObject(const std::wstring& /*category*/, const std::wstring& /*kind*/,
                                const std::wstring& /*name*/) {}

void CBaseBack::UpdatePauseMode(float /*dt*/) {}

void CBaseBack::UpdateItemMenuMode(float /*dt*/, qrngame::CMouseCursor* /*cursor*/) {}

void CBaseBack::RenderItemMenuMode() {}

void CBaseBack::AddSelectionParticle(int /*key*/, int /*style*/) {}

void CBaseBack::RemoveSelectionParticle(int /*key*/, int /*flag*/) {}

void CBaseBack::UpdateSelectionParticles(float /*dt*/) {}

void CBaseBack::OnHogHover(int /*index*/) {}

void CBaseBack::AddHighlight(int /*key*/, int /*glowIndex*/) {}

void CBaseBack::HoldHighlight(int /*key*/) {}

void CBaseBack::HoldAllHighlights() {}

void CBaseBack::DropHighlight(int /*key*/) {}

void CBaseBack::FlashHighlight(int /*key*/) {}

void CBaseBack::UpdateHighlights(float /*dt*/) {}

void CBaseBack::RenderHighlighted(qrngame::CBaseObject* /*object*/) {}

void CBaseBack::SetHighlightAlpha(float /*alpha*/) {}

void CBaseBack::UpdateMiniGameMode(float /*dt*/, qrngame::CMouseCursor* /*cursor*/) {}

void CBaseBack::RenderMiniGame() {}

int CBaseBack::RunEndMiniAction(const std::wstring& /*name*/) { return 0; }

void CBaseBack::ShowTip(const std::wstring& /*text*/) {}

void CBaseBack::ShowTipText(const std::wstring& /*key*/, const std::wstring& /*group*/) {}

void CBaseBack::ShowTipDialog(const std::wstring& /*text*/) {}

void CBaseBack::ShowTipById(const std::wstring& /*name*/) {}

void CBaseBack::FadeInDarkScreen(float /*level*/) {}

void CBaseBack::FadeOutDarkScreen(float /*level*/) {}

void CBaseBack::UpdateDarkScreen(float /*dt*/) {}

void CBaseBack::RenderDarkScreen() {}

void CBaseBack::FadeInBlackout() {}

void CBaseBack::FadeOutBlackout() {}

void CBaseBack::UpdateBlackout(float /*dt*/) {}

void CBaseBack::RenderBlackout() {}

int CBaseBack::StartPathObject(const std::wstring& /*name*/, const std::wstring& /*action*/, int /*asMode*/) {
    return 0;
}

void CBaseBack::StopPathObjects(const std::wstring& /*name*/, int /*runAction*/) {}

void CBaseBack::FinishPathObjects(int /*flags*/) {}

void CBaseBack::UpdatePathObjects(float /*dt*/) {}

int CBaseBack::PollDebugKeys(std::wstring& /*command*/) { return 0; }

int CBaseBack::RunDebugKey(const std::wstring& /*command*/) { return 0; }

int CBaseBack::RunConsoleCommand(const std::wstring& /*command*/) { return 0; }

void CBaseBack::UpdateDebugKeys() {}

void CBaseBack::FinishPendingModes() {}

void CBaseBack::ShowHintAtObject(int /*index*/, qrngame::CBaseObject* /*follow*/, int /*slot*/) {}

void CBaseBack::UpdateAutoZoomOut(float /*dt*/) {}

bool CBaseBack::AddHintCandidate(const std::wstring& /*kind*/, const std::wstring& /*name*/,
                                 std::vector<int>& /*candidates*/, int /*index*/,
                                 const std::wstring& /*filterKind*/) {
    return false;
}

void CBaseBack::UpdateDelayedSteps(float /*dt*/) {}

void CBaseBack::FlushDelayedSteps() {}

int CBaseBack::ShowTutorialHint(const std::wstring& /*name*/) { return 0; }

void CBaseBack::HideTutorialHint(const std::wstring& /*name*/) {}

void CBaseBack::CancelTutorialHint() {}

void CBaseBack::UpdateTutorialHint(float /*dt*/, qrngame::CMouseCursor* /*cursor*/) {}

void CBaseBack::RenderTutorialHint() {}

bool CBaseBack::IsCursorOverInterface(qrngame::CMouseCursor* /*cursor*/) { return false; }

bool CBaseBack::IsObjectActionName(const std::wstring& /*action*/, const std::wstring& /*name1*/,
                                   const std::wstring& /*kind*/, const std::wstring& /*objectName*/,
                                   const std::wstring& /*hitMeshName*/) {
    return false;
}

int CBaseBack::CreateBack(const std::wstring& /*path*/) { return 0; }

int CBaseBack::ReInit() { return 0; }

bool CBaseBack::InitBack(CBaseEpisod* /*episode*/, CBaseBack* /*parent*/) { return false; }

bool CBaseBack::InitBackFromSave(CBaseEpisod* /*episode*/, CBaseBack* /*parent*/) { return false; }

int CBaseBack::StartBack(int /*flags*/) { return 0; }

void CBaseBack::RefreshObjectStates(int /*flags*/) {}

int CBaseBack::RunBackActionIn(const std::wstring& /*scene*/, const std::wstring& /*name*/, int /*type*/,
                               const SActionStep* /*pattern*/, int /*mask*/) {
    return 0;
}

int CBaseBack::RunBackAction(const std::wstring& /*name*/, int /*type*/, const SActionStep* /*pattern*/,
                             int /*mask*/) {
    return 0;
}

void CBaseBack::OpenSimpleObject(const std::wstring& /*kind*/, const std::wstring& /*name*/,
                                 const std::wstring& /*transition*/, int /*mark*/) {}

void CBaseBack::OpenComplexObject(const std::wstring& /*kind*/, const std::wstring& /*name*/,
                                  const std::wstring& /*transition*/, int /*mark*/) {}

void CBaseBack::CloseSimpleObject(const std::wstring& /*kind*/, const std::wstring& /*name*/) {}

void CBaseBack::CloseComplexObject(const std::wstring& /*kind*/, const std::wstring& /*name*/) {}

void CBaseBack::ApplyUpdateIn(const std::wstring& /*scene*/, const std::wstring& /*name*/, int /*value*/) {}

void CBaseBack::ApplyRender2DIn(const std::wstring& /*scene*/, const std::wstring& /*name*/, int /*value*/) {}

void CBaseBack::ApplyTopRenderIn(const std::wstring& /*scene*/, const std::wstring& /*name*/, int /*value*/) {
}

void CBaseBack::ApplyTopRender(const std::wstring& /*name*/, int /*value*/) {}

void CBaseBack::ApplyVisibleIn(const std::wstring& /*scene*/, const std::wstring& /*name*/, int /*value*/,
                               const std::wstring& /*transition*/, int /*reload*/) {}

void CBaseBack::ApplyOpenIn(const std::wstring& /*scene*/, const std::wstring& /*name*/, int /*value*/) {}

void CBaseBack::ApplyVisibleMaskIn(const std::wstring& /*scene*/, const std::wstring& /*prefix*/,
                                   int /*value*/, const std::wstring& /*transition*/, int /*reload*/,
                                   int /*first*/, int /*last*/) {}

void CBaseBack::ApplyVisibleMaskTriIn(const std::wstring& /*scene*/, const std::wstring& /*prefix*/,
                                      int /*value*/, int /*first*/, int /*last*/) {}

void CBaseBack::ShowSimpleWithCamera(const std::wstring& /*kind*/, const std::wstring& /*name*/,
                                     int /*visible*/, const std::wstring& /*transition*/, int /*reload*/) {}

void CBaseBack::ShowComplexWithCamera(const std::wstring& /*kind*/, const std::wstring& /*name*/,
                                      int /*visible*/, const std::wstring& /*transition*/, int /*reload*/) {}

bool CBaseBack::IsObjectUpdatedIn(const std::wstring& /*scene*/, const std::wstring& /*name*/) {
    return false;
}

bool CBaseBack::IsObjectVisibleIn(const std::wstring& /*scene*/, const std::wstring& /*name*/) {
    return false;
}

bool CBaseBack::IsObjectOpenIn(const std::wstring& /*scene*/, const std::wstring& /*name*/) { return false; }

void CBaseBack::CollectComplexPieces(const std::wstring& /*kind*/, SComplexTask& /*task*/) {}

void CBaseBack::MarkVisitedByName(const std::wstring& /*name*/) {}

void CBaseBack::MarkVisited() {}

void CBaseBack::DecEndByName(const std::wstring& /*name*/) {}

void CBaseBack::DecEnd() {}

void CBaseBack::QueueItemMenu(const std::wstring& /*name*/) {}

bool CBaseBack::IsComplexObjectActive(const std::wstring& /*kind*/, const std::wstring& /*name*/) {
    return false;
}

int CBaseBack::CountAvailableFindTasks(int /*all*/) { return 0; }

int CBaseBack::CountFindTasks() { return 0; }

int CBaseBack::CountPushTasks() { return 0; }

int CBaseBack::CountMouseTasks(int /*test*/) { return 0; }

bool CBaseBack::HasHintTarget() { return false; }

bool CBaseBack::CanClose() { return false; }

void CBaseBack::OnInventoryItem(const std::wstring& /*name*/) {}

void CBaseBack::CloseOnRequest(int /*flags*/) {}

void CBaseBack::EraseBackSave(const std::wstring& /*name*/) {}

void CBaseBack::EraseBackSave2(const std::wstring& /*name*/) {}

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

void CBaseBack::ReleaseMiniGame() {}

void CBaseBack::PauseVideoObjects() {}

void CBaseBack::ResumeVideoObjects() {}

void CBaseBack::UpdatePaused(float /*dt*/) {}

void CBaseBack::ResetPushGroups() {}
