// CBaseRegion: the hint search inside an open region, and the answer a level
// asks before it counts a "region" object as a candidate. The candidate
// lists are the level's (Levels/HintSearch.h); the order and the pointing
// are the region's own.
#include "Regions/BaseRegion.h"

#include "Levels/HintSearch.h"

int CBaseRegion::ShowRegionHint(int /*flag*/) {
    if (!ModeQueue.empty() && ModeQueue.front() == kBackModePause) return 0;
    CHintSearch search(*this);
    if (const THintCandidates found = search.FindAndFree(); !found.empty()) {
        search.Show(found[CHintSearch::Pick(found.size())].Index, 0);
        return 1;
    }
    const THintCandidates takes = search.Takeable(true);
    if (!takes.empty()) {
        const SHintCandidate& take = takes[CHintSearch::Pick(takes.size())];
        const THintCandidates places = search.Placeable();
        const SHintCandidate* place = nullptr;
        for (const SHintCandidate& candidate : places)
            if (candidate.Name == take.Name) place = &candidate;
        // Without a place for it yet, the item to take is shown alone.
        if (!place || search.CarriedItem() != take.Name) search.Show(take.Index, 0);
        if (place) search.Show(place->Index, 1);
        return 1;
    }
    if (CountMouseTasks(0) + CountAvailableFindTasks(1) + CountPushTasks() == 0) return -1;

    THintCandidates items = search.ItemsToUse(nullptr, -1);
    search.KeepKnownItems(items, false);
    if (search.ShowItemToUse(items, false)) return 1;
    items = search.ItemsToUse(&MiniGameProbe(), kMiniGameProbeMask);
    search.KeepKnownItems(items, false);
    if (search.ShowItemToUse(items, false)) return 1;
    if (const THintCandidates mouse = search.MouseWithText(); !mouse.empty()) {
        search.ShowWithTip(mouse[CHintSearch::Pick(mouse.size())]);
        return 1;
    }
    if (const THintCandidates mouse = search.MouseClickable(); !mouse.empty()) {
        search.Show(mouse[CHintSearch::Pick(mouse.size())].Index, 0);
        return 1;
    }
    return -1;
}

bool CBaseRegion::HasPossibleStep(const std::wstring& kind) {
    CHintSearch search(*this);
    if (kind == L"push") {
        THintCandidates items = search.ItemsToUse(nullptr, -1);
        search.KeepKnownItems(items, false);
        return !items.empty();
    }
    if (kind == L"spush") return !search.Placeable().empty();
    if (kind == L"mouse") return !search.MouseWithText().empty() || !search.MouseClickable().empty();
    return false;
}
