// CBaseBack: the hidden-object entries by kind and name or by object index,
// the pieces of complex entries, and the camera-reveal list. Lookups go
// through the kinds in their map order and each list in file order; the
// first match wins. An index that is no record's finds nothing.
#include "Levels/BaseBack.h"
#include "Save/UserInfo.h"

// The match is exact, case included. On success the entry points into SimpleInfo itself, so
// changes through it reach the scene, and it must not be kept once that list changes; on failure
// it is null.
bool CBaseBack::FindSimpleObject(const std::wstring& kind, const std::wstring& name, SSimpleObjectInfo*& entry) {
    entry = nullptr;
    // Using find rather than the index operator keeps a question about an unknown kind from adding
    // an empty list to the map.
    const auto it = SimpleInfo.find(kind);
    if (it == SimpleInfo.end()) return false;
    for (SSimpleObjectInfo& info : it->second)
        if (info.Name == name) {
            entry = &info;
            return true;
        }
    return false;
}

bool CBaseBack::HasSimpleObject(const std::wstring& kind, const std::wstring& name) {
    SSimpleObjectInfo* entry = nullptr;
    return FindSimpleObject(kind, name, entry);
}

bool CBaseBack::FindComplexObject(const std::wstring& kind, const std::wstring& name, SComplexObjectInfo*& entry) {
    entry = nullptr;
    const auto it = ComplexInfo.find(kind);
    if (it == ComplexInfo.end()) return false;
    for (SComplexObjectInfo& info : it->second)
        if (info.Name == name) {
            entry = &info;
            return true;
        }
    return false;
}

bool CBaseBack::HasComplexObject(const std::wstring& kind, const std::wstring& name) {
    SComplexObjectInfo* entry = nullptr;
    return FindComplexObject(kind, name, entry);
}

// The kind comes back as a pointer to the map's own key, which spares HasSimpleObjectAt a string
// copy. FindSimpleObjectAt makes the copy for callers that need to keep it.
bool CBaseBack::SimpleObjectAt(int index, const std::wstring*& kind, SSimpleObjectInfo*& entry) {
    kind = nullptr;
    entry = nullptr;
    // Without this test, a question for -1 could match an entry whose own index is -1.
    if (!RecordAt(index)) return false;
    for (auto& [group, list] : SimpleInfo)
        for (SSimpleObjectInfo& info : list)
            if (info.ind == index) {
                kind = &group;
                entry = &info;
                return true;
            }
    return false;
}

// On failure the caller's kind keeps its old text, so the result or the null entry must be checked
// before kind is used.
bool CBaseBack::FindSimpleObjectAt(int index, std::wstring& kind, SSimpleObjectInfo*& entry) {
    const std::wstring* group = nullptr;
    if (!SimpleObjectAt(index, group, entry)) return false;
    kind = *group;
    return true;
}

bool CBaseBack::HasSimpleObjectAt(int index) {
    const std::wstring* kind = nullptr;
    SSimpleObjectInfo* entry = nullptr;
    return SimpleObjectAt(index, kind, entry);
}

// Only ActivePieces is searched, so a piece that stands in Pieces alone is not found. As in the
// simple lookup, kind is written only on a match.
bool CBaseBack::FindComplexPieceAt(int index, std::wstring& kind, SComplexObjectInfo*& entry,
                                   SComplexPieceInfo*& piece) {
    entry = nullptr;
    piece = nullptr;
    if (!RecordAt(index)) return false;
    for (auto& [group, list] : ComplexInfo)
        for (SComplexObjectInfo& info : list)
            for (SComplexPieceInfo& active : info.ActivePieces)
                if (active.ind == index) {
                    kind = group;
                    entry = &info;
                    piece = &active;
                    return true;
                }
    return false;
}

bool CBaseBack::HasComplexPieceAt(int index) {
    std::wstring kind;
    SComplexObjectInfo* entry = nullptr;
    SComplexPieceInfo* piece = nullptr;
    return FindComplexPieceAt(index, kind, entry, piece);
}

// One active piece whose record has State 1 is enough: with states 0, 1 and 0 the answer is true.
// An unknown entry, or one without active pieces, gives false.
bool CBaseBack::IsComplexObjectActive(const std::wstring& kind, const std::wstring& name) {
    SComplexObjectInfo* entry = nullptr;
    if (!FindComplexObject(kind, name, entry)) return false;
    for (const SComplexPieceInfo& piece : entry->ActivePieces)
        if (const SBackObject* record = RecordAt(piece.ind); record && record->State == 1) return true;
    return false;
}

bool CBaseBack::IsLastPieceAt(const std::wstring& kind, const std::wstring& name, int index) {
    SComplexObjectInfo* entry = nullptr;
    if (!FindComplexObject(kind, name, entry)) return false;
    // The object index is first turned into the piece's number, because the player's episode state
    // knows pieces by number and not by scene index. An index outside the active pieces answers
    // false.
    for (const SComplexPieceInfo& piece : entry->ActivePieces)
        if (piece.ind == index) return Player().EpisodState.IsLastComplexPiece(kind, name, piece.num);
    return false;
}

// Pieces are appended to whatever the task already holds, so calling this twice for one task would
// list each piece twice. It takes the full Pieces list, not ActivePieces, and marks each piece as
// still to be collected; an entry this scene lacks leaves the task unchanged.
void CBaseBack::CollectComplexPieces(const std::wstring& kind, SComplexTask& task) {
    SComplexObjectInfo* entry = nullptr;
    if (!FindComplexObject(kind, task.Name, entry)) return;
    for (const SComplexPieceInfo& piece : entry->Pieces) {
        SComplexTaskPiece added;
        added.Id = piece.num;
        added.Active = 1;
        task.Pieces.push_back(added);
    }
}

// ---- The camera-reveal list ------------------------------------------------------------------

namespace {

// The pointer leads into the Objects vector and is good only until that vector is resized.
SBackObject* RecordOf(CBaseBack& back, int index) {
    return index >= 0 && index < static_cast<int>(back.Objects.size()) ? &back.Objects[static_cast<size_t>(index)]
                                                                         : nullptr;
}

// The objects a listed triple makes transparent while the camera moves.
template <class F>
void ForRevealObjects(CBaseBack& back, const SRevealObject& reveal, F&& apply) {
    // Names are resolved anew on each call, so a drawable replaced in the meantime is still
    // reached. A name that is not found, a record without a drawable or a category other than
    // these three applies to nothing.
    if (reveal.Category == L"simple") {
        SSimpleObjectInfo* entry = nullptr;
        if (back.FindSimpleObject(reveal.Kind, reveal.Name, entry))
            if (SBackObject* record = RecordOf(back, entry->ind); record && record->Object) apply(*record->Object);
    } else if (reveal.Category == L"complex") {
        SComplexObjectInfo* entry = nullptr;
        if (!back.FindComplexObject(reveal.Kind, reveal.Name, entry)) return;
        // Pieces must also be Visible, a test the other two categories do not make. A piece hidden
        // when its triple is added therefore misses the first zero alpha, but takes part in later
        // calls once it is visible.
        for (const SComplexPieceInfo& piece : entry->ActivePieces)
            if (SBackObject* record = RecordOf(back, piece.ind); record && record->Visible && record->Object)
                apply(*record->Object);
    } else if (reveal.Category == L"object") {
        // An "object" triple is found by model name alone; its Kind is not looked at.
        const auto it = back.NameModelIndex.find(reveal.Name);
        if (it == back.NameModelIndex.end()) return;
        if (SBackObject* record = RecordOf(back, it->second); record && record->Object) apply(*record->Object);
    }
}

}  // namespace

void CBaseBack::AddRevealObject(const std::wstring& category, const std::wstring& kind, const std::wstring& name) {
    const SRevealObject reveal{category, kind, name};
    // A triple already listed returns before the alpha is touched, so adding it again in the
    // middle of a reveal does not throw its objects back to fully transparent.
    for (const SRevealObject& listed : RevealObjects)
        if (listed == reveal) return;
    RevealObjects.push_back(reveal);
    ForRevealObjects(*this, reveal, [](qrngame::CBaseObject& object) { object.SetAlpha(0.0f); });
}

// The value is passed on as given, without clamping, and the list stays filled afterwards, so each
// further call reaches the same triples.
void CBaseBack::SetRevealAlpha(float alpha) {
    for (const SRevealObject& reveal : RevealObjects)
        ForRevealObjects(*this, reveal, [alpha](qrngame::CBaseObject& object) { object.SetAlpha(alpha); });
}
