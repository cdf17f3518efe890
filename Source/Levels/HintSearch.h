// The hint button's search over one scene's hidden-object tables and the
// live episode state: the lists of candidates each stage collects, and the
// pick and the pointing that follow. Levels (ShowHint, HasHintTarget) and
// regions (ShowRegionHint, HasPossibleStep) put the stages in their own
// orders. Nothing is kept between presses: every call rebuilds its lists.
// A list is built inside a lookup memo (Save/LookupMemo.h), as building it
// runs only tests and queries.
//
// Terms, for an entry of kind K named N: open, the live state holds its
// task with State 1; clickable, a press would be accepted now
// (CanClickObject); held, the player has a counter named N; known, the
// story's push items hold an item named N; carried, the item on the cursor.
#pragma once

#include <string>
#include <vector>

class CBaseBack;
struct SActionStep;

struct SHintCandidate {
    int Index = -1;     // the record the hint points at
    std::wstring Name;  // the entry's name
    std::wstring Text;  // its task's text (tip), where a stage keeps it
};
using THintCandidates = std::vector<SHintCandidate>;

class CHintSearch {
public:
    explicit CHintSearch(CBaseBack& back) : back_(back) {}
    const CBaseBack& Back() const { return back_; }

    // Complex find and hog pieces, then simple find and free entries: every
    // open, clickable one (a complex entry weighs one per matching piece).
    THintCandidates FindAndFree();
    // Open simple hog entries (no click test).
    THintCandidates OpenHog();
    // Open sfind entries that are clickable, or (with `carriedCounts`) whose
    // item is carried.
    THintCandidates Takeable(bool carriedCounts);
    // Open, clickable spush entries.
    THintCandidates Placeable();
    // Open "region" entries the scene accepts as candidates for the filter
    // kind (AddHintCandidate), keeping their texts.
    THintCandidates Regions(const std::wstring& filterKind);
    // Open "region" entries whose task has a text.
    THintCandidates RegionsWithText();
    // Open mouse entries whose task has a text.
    THintCandidates MouseWithText();
    // Open, clickable mouse entries.
    THintCandidates MouseClickable();
    // Held, open, clickable simple push entries, then the first clickable
    // matching piece of each held, open complex push entry. `probe` (with
    // its mask) asks for a press that runs a mini-game; null for any press.
    THintCandidates ItemsToUse(const SActionStep* probe, int mask);
    // Drops candidates whose item is not known (or has no tip key).
    void KeepKnownItems(THintCandidates& candidates, bool needTipKey) const;

    // The carried item's name; empty when nothing is carried.
    std::wstring CarriedItem() const;
    // k of n by the game's pick (the last for a draw of exactly 1).
    static size_t Pick(size_t count);
    // Points hint slot `slot` at a record; slot 0 becomes the scene's hint
    // target.
    void Show(int index, int slot);
    // Shows the object and, when the candidate keeps a text, its tip.
    void ShowWithTip(const SHintCandidate& candidate);
    // Stage 3 of a level: an item to take and the place it goes. 1 shown.
    int ShowPair();
    // An item to use: with the carried one preferred (`carriedWins`), the
    // object in slot 0 when its item is in hand, else in slot 1 with the
    // item in the strip. 1 shown, 0 no candidate.
    int ShowItemToUse(THintCandidates candidates, bool carriedWins);

private:
    bool IsOpenSimple(const std::wstring& kind, const std::wstring& name, std::wstring* text = nullptr) const;
    bool IsClickable(int index, const wchar_t* category, const std::wstring& kind, const std::wstring& name,
                     const SActionStep* probe = nullptr, int mask = -1) const;
    void AddClickablePieces(const std::wstring& kind, THintCandidates& out, bool firstOnly, bool heldOnly,
                            const SActionStep* probe, int mask);
    void AddOpenSimple(const std::wstring& kind, THintCandidates& out, bool clickable, bool needText,
                       bool heldOnly, const SActionStep* probe, int mask);

    CBaseBack& back_;
};

// The step a mini-game probe compares with (Run MiniGame), and its mask.
const SActionStep& MiniGameProbe();
constexpr int kMiniGameProbeMask = 3;
