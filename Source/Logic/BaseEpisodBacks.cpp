// CBaseEpisod: operations on the episode's backs, its tasks, counters and
// items. So far the completion tests and the Beg and End counters of a named
// back; the object steps forwarded to backs, the tasks and the inventory
// join here and answer their neutral value until then.
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Save/UserInfo.h"

bool CBaseEpisod::AllBacksComplete() {
    const SEpisodState& state = g_currentUser.EpisodState;
    for (CBaseBack* back : Backs)
        if (back && !state.IsBackEndDone(back->GetName())) return false;
    return true;
}

bool CBaseEpisod::IsEpisodeComplete() { return g_currentUser.EpisodState.End < 1 && AllBacksComplete(); }

void CBaseEpisod::MarkVisitedInBack(const std::wstring& back, const std::wstring& region) {
    if (CBaseBack* scene = back.empty() ? nullptr : FindBack(back)) scene->MarkVisitedByName(region);
}

void CBaseEpisod::DecEndInBack(const std::wstring& back, const std::wstring& region) {
    if (CBaseBack* scene = back.empty() ? nullptr : FindBack(back)) scene->DecEndByName(region);
}

void CBaseEpisod::ApplyUpdateInBack(const std::wstring&, const std::wstring&, const std::wstring&, int) {}
void CBaseEpisod::ApplyRender2DInBack(const std::wstring&, const std::wstring&, const std::wstring&, int) {}
void CBaseEpisod::ApplyTopRenderInBack(const std::wstring&, const std::wstring&, const std::wstring&, int) {}
void CBaseEpisod::ApplyVisibleInBack(const std::wstring&, const std::wstring&, const std::wstring&, int,
                                     const std::wstring&, int) {}
void CBaseEpisod::ApplyOpenInBack(const std::wstring&, const std::wstring&, const std::wstring&, int) {}
void CBaseEpisod::ApplyVisibleMaskInBack(const std::wstring&, const std::wstring&, const std::wstring&, int,
                                         const std::wstring&, int, int, int) {}
void CBaseEpisod::ApplyVisibleMaskTriInBack(const std::wstring&, const std::wstring&, const std::wstring&, int, int,
                                            int) {}

void CBaseEpisod::ShowSimpleTask(const std::wstring&, const std::wstring&, int, const std::wstring&, int) {}
void CBaseEpisod::ShowComplexTask(const std::wstring&, const std::wstring&, int, const std::wstring&, int) {}
void CBaseEpisod::SetSimpleTaskTextTips(const std::wstring&, const std::wstring&, const std::wstring&) {}
void CBaseEpisod::SetComplexTaskTextTips(const std::wstring&, const std::wstring&, const std::wstring&) {}
void CBaseEpisod::SetComplexPieceTextTips(const std::wstring&, const std::wstring&, int, const std::wstring&) {}
void CBaseEpisod::OpenSimpleTask(const std::wstring&, const std::wstring&, const std::wstring&, const std::wstring&,
                                 int) {}
void CBaseEpisod::OpenComplexTask(const std::wstring&, const std::wstring&, const std::wstring&, const std::wstring&,
                                  int) {}
void CBaseEpisod::DeleteSimpleTask(const std::wstring&, const std::wstring&) {}
void CBaseEpisod::DeleteComplexTask(const std::wstring&, const std::wstring&) {}

bool CBaseEpisod::DeleteSimpleTaskQuiet(const std::wstring&, const std::wstring&, qrngame::CBaseObject*) {
    return false;
}
bool CBaseEpisod::CollectComplexPiece(const std::wstring&, const std::wstring&, int, qrngame::CBaseObject*) {
    return false;
}
bool CBaseEpisod::OnFoundObject(const std::wstring&, const std::wstring&, int) { return false; }
bool CBaseEpisod::AddPredmet(const std::wstring&, const std::wstring&) { return false; }
void CBaseEpisod::ResetPredmetCounter(const std::wstring&) {}
void CBaseEpisod::OnInventoryItem(const std::wstring&) {}
bool CBaseEpisod::FindPanelPair(const std::wstring&, std::wstring&) { return false; }
bool CBaseEpisod::HasPanelActionPrefixed(const std::wstring&) { return false; }
bool CBaseEpisod::IsReplacedPredmet(const std::wstring&) { return false; }
void CBaseEpisod::UpdateHogItems(const std::wstring&, std::vector<SHogItem>) {}
void CBaseEpisod::GetHogItems(std::vector<SHogItem>& items, const std::wstring&) { items.clear(); }
bool CBaseEpisod::IsObjectOpenAny(const std::wstring&) { return false; }
