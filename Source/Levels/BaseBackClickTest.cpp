// CBaseBack: whether a press on an object would be accepted now, asked by
// the hint search and the task counters. It runs the click and del actions
// in the action runner's test mode only, and never asks the hand: nothing
// in the scene, the episode or the panel changes.
#include "Levels/BaseBack.h"
#include "Levels/HiddenKinds.h"
#include "Logic/BaseEpisod.h"

namespace {

// An answer of 0 means the press would be refused; the callers take any other value as consent.
int TestScene(CBaseBack& back, const std::wstring& name, const SActionStep* probe, int mask) {
    return back.RunBackAction(name, ERunType::Test, probe, mask);
}

// Uses Episod without checking it, so a caller must test the pointer first, as both callers below
// do.
int TestEpisode(CBaseBack& back, const std::wstring& name, const SActionStep* probe, int mask) {
    return back.Episod->RunAction(name, ERunType::Test, probe, mask);
}

}  // namespace

// Asks the same names in the same order as OnObjectClicked. A simple find named key is tested as
// mc_ plus its mesh name, then mc_find_key, mc_find and mc_simple, and a single 0 refuses it. Keep
// the two orders alike, or the answer here stops matching the real press.
int CBaseBack::CanClickObject(int index, const std::wstring& category, const std::wstring& kind,
                              const std::wstring& name, const SActionStep* probe, int mask) {
    const SBackObject* record = RecordAt(index);
    if (!Episod || !record || record->Update == 0) return 0;
    if (TestScene(*this, L"mc_" + record->TriangleModel, probe, mask) == 0) return 0;
    // Looked up again after the run, so that the checks below do not rest on a pointer taken
    // before it.
    record = RecordAt(index);
    if (!record || record->State != 1 || !record->Open) return 0;
    if (category.empty()) return 1;
    if (!kind.empty() && !name.empty()) {
        if (TestScene(*this, L"mc_" + kind + L"_" + name, probe, mask) == 0) return 0;
        if (TestScene(*this, L"mc_" + kind, probe, mask) == 0) return 0;
    }
    if (TestScene(*this, L"mc_" + category, probe, mask) == 0) return 0;
    if (kind.empty() || name.empty()) return 1;
    if (category == L"simple") return CanClickSimple(index, kind, name, probe, mask);
    if (category == L"complex") return CanClickComplex(index, kind, name, probe, mask);
    return 1;
}

int CBaseBack::CanClickSimple(int /*index*/, const std::wstring& kind, const std::wstring& name,
                              const SActionStep* probe, int mask) {
    const SSimpleKindRule* rule = FindSimpleKindRule(kind);
    // A kind with no rule, or whose rule leaves clickTestsDelAction unset, is accepted on its mc_
    // actions alone.
    if (!rule || !rule->clickTestsDelAction || !Episod) return 1;
    return TestEpisode(*this, L"del_" + kind + L"_" + name, probe, mask) == 0 ? 0 : 1;
}

int CBaseBack::CanClickComplex(int index, const std::wstring& kind, const std::wstring& name,
                               const SActionStep* probe, int mask) {
    // Other complex kinds, hog among them, need no more than the mc_ tests already passed.
    if ((kind != L"find" && kind != L"push") || !Episod) return 1;
    SComplexObjectInfo* entry = nullptr;
    if (!FindComplexObject(kind, name, entry)) return 1;
    const SComplexPieceInfo* piece = nullptr;
    for (const SComplexPieceInfo& active : entry->ActivePieces)
        if (active.ind == index) piece = &active;
    if (!piece) return 1;
    if (kind == L"find" && !Episod->OnFoundObject(kind, name, piece->num)) return 1;
    const SBackObject* record = RecordAt(index);
    if (!record) return 1;
    const bool last = IsLastPieceAt(kind, name, index);
    if (TestScene(*this, L"del_" + record->TriangleModel, probe, mask) == 0) return 0;
    if (TestEpisode(*this, L"del_" + kind + L"_" + name + L"_kus", probe, mask) == 0) return 0;
    // Tested for the last piece only: of three pieces, the first two ask just the mesh and _kus
    // actions, as in ClickComplexPiece.
    if (last && TestEpisode(*this, L"del_" + kind + L"_" + name, probe, mask) == 0) return 0;
    return 1;
}
