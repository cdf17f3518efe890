// CBaseBack: hidden-object play: kinds and cursors, clicks, groups and tasks, highlights, tips and hint
// search. Until the scene's work on this fills them, these operations do nothing and answer their neutral
// value (0, false, null), so that every slot exists for levels, regions and scripts to override.
#include "Levels/BaseBack.h"

void CBaseBack::ResetAllGroups() {}

void CBaseBack::ApplyTaskStates(int /*show*/) {}

void CBaseBack::ClearSimpleEntryFlags(const std::wstring& /*kind*/, const SSimpleObjectInfo& /*entry*/) {}

void CBaseBack::ResetSimpleGroup(const std::wstring& /*kind*/) {}

void CBaseBack::HighlightByKind(const std::wstring& /*kind*/, const SSimpleObjectInfo& /*entry*/,
                                int /*show*/) {}

void CBaseBack::ApplySimpleGroupTasks(const std::wstring& /*kind*/, int /*show*/) {}

void CBaseBack::ClearComplexPieceFlags(const std::wstring& /*kind*/, const SComplexPieceInfo& /*piece*/) {}

void CBaseBack::ResetComplexGroup(const std::wstring& /*kind*/) {}

void CBaseBack::HighlightPushObject(const std::wstring& /*kind*/, const SComplexPieceInfo& /*piece*/) {}

void CBaseBack::ApplyComplexGroupTasks(const std::wstring& /*kind*/, int /*show*/) {}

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

void CBaseBack::SetRevealAlpha(float /*alpha*/) {}

void CBaseBack::AddRevealObject(const std::wstring& /*category*/, const std::wstring& /*kind*/,
                                const std::wstring& /*name*/) {}

void CBaseBack::AddSelectionParticle(int /*key*/, int /*style*/) {}

void CBaseBack::RemoveSelectionParticle(int /*key*/, int /*flag*/) {}

void CBaseBack::UpdateSelectionParticles(float /*dt*/) {}

void CBaseBack::AddHighlight(int /*key*/, int /*glowIndex*/) {}

void CBaseBack::HoldHighlight(int /*key*/) {}

void CBaseBack::HoldAllHighlights() {}

void CBaseBack::DropHighlight(int /*key*/) {}

void CBaseBack::FlashHighlight(int /*key*/) {}

void CBaseBack::UpdateHighlights(float /*dt*/) {}

void CBaseBack::RenderHighlighted(qrngame::CBaseObject* /*object*/) {}

void CBaseBack::SetHighlightAlpha(float /*alpha*/) {}

void CBaseBack::ShowTip(const std::wstring& /*text*/) {}

void CBaseBack::ShowTipText(const std::wstring& /*key*/, const std::wstring& /*group*/) {}

void CBaseBack::ShowTipById(const std::wstring& /*name*/) {}

bool CBaseBack::AddHintCandidate(const std::wstring& /*kind*/, const std::wstring& /*name*/,
                                 std::vector<int>& /*candidates*/, int /*index*/,
                                 const std::wstring& /*filterKind*/) {
    return false;
}


bool CBaseBack::IsObjectActionName(const std::wstring& /*action*/, const std::wstring& /*name1*/,
                                   const std::wstring& /*kind*/, const std::wstring& /*objectName*/,
                                   const std::wstring& /*hitMeshName*/) {
    return false;
}

void CBaseBack::OpenSimpleObject(const std::wstring& /*kind*/, const std::wstring& /*name*/,
                                 const std::wstring& /*transition*/, int /*mark*/) {}

void CBaseBack::OpenComplexObject(const std::wstring& /*kind*/, const std::wstring& /*name*/,
                                  const std::wstring& /*transition*/, int /*mark*/) {}

void CBaseBack::CloseSimpleObject(const std::wstring& /*kind*/, const std::wstring& /*name*/) {}

void CBaseBack::CloseComplexObject(const std::wstring& /*kind*/, const std::wstring& /*name*/) {}

void CBaseBack::CollectComplexPieces(const std::wstring& /*kind*/, SComplexTask& /*task*/) {}

bool CBaseBack::IsComplexObjectActive(const std::wstring& /*kind*/, const std::wstring& /*name*/) {
    return false;
}

int CBaseBack::CountAvailableFindTasks(int /*all*/) { return 0; }

int CBaseBack::CountFindTasks() { return 0; }

int CBaseBack::CountPushTasks() { return 0; }

int CBaseBack::CountMouseTasks(int /*test*/) { return 0; }
