// The rules of the hidden-object kinds: what the group name an entry is
// listed under (its kind) means for the cursor over it, how it enters play
// when its task opens, what a click needs, and which task counters count it.
// The click chain, the group operations and the counters read this one
// table instead of repeating the kind words; the click handlers keep what
// each kind does on a click.
//
// Kinds are compared exactly, with case: a group named "Find" is a kind of
// its own that no rule matches, so its objects stay inert.
#pragma once

#include <string>
#include <string_view>

// What a click on a simple entry needs in the player's hand.
enum class EHandNeed {
    None,       // nothing
    Empty,      // an empty hand
    NamedItem,  // the carried item named like the entry
    Nothing,    // the kind has no click of its own
};

struct SSimpleKindRule {
    std::wstring_view kind;
    int cursor = -1;                    // cursor kind on hover; -1 leaves it as it is
    bool cursorNeedsEmptyHand = false;  // the cursor only with an empty hand
    bool holdsGlow = false;             // hovering keeps the glow lit
    bool opens = false;                 // taken into play when its task opens
    int openVisible = 1;                // shown (1) or kept hidden (0) then
    bool openSetsMark = true;           // the open step's mark is set and saved
    bool openGlow = false;              // a glow entry on `ind_sel`
    int particleStyle = -1;             // selection particle style, -1 none
    bool resetsRegion = false;          // a reset builds the hit mesh's region
    EHandNeed clickNeeds = EHandNeed::Nothing;
    bool clickTestsDelAction = false;   // the click test asks the del-action
    bool closeCountsEnd = false;        // closing it in play counts down a region's End
    bool countsFind = false;            // CountFindTasks
    bool countsAvailableFind = false;   // CountAvailableFindTasks
    bool countsPush = false;            // CountPushTasks
    bool countsMouse = false;           // CountMouseTasks
};

struct SComplexKindRule {
    std::wstring_view kind;
    int cursor = -1;           // cursor kind on hover; -1 leaves it as it is
    bool holdsGlow = false;    // hovering keeps the piece's glow lit
    int openVisible = -1;      // pieces enter play shown (1) or hidden (0); -1 they stay out
    bool openGlow = false;     // glow entry and selection particle per piece
    bool resetsRegion = false;
    bool countsFind = false;
    bool countsAvailableFind = false;
    bool countsPush = false;
    // The hit mesh names of the pieces: prefix + Name + "_%.2d" ("TK_", "THK_").
    std::wstring_view pieceMeshPrefix;
};

// The rule of a kind, or null for a word that is no kind.
const SSimpleKindRule* FindSimpleKindRule(std::wstring_view kind);
const SComplexKindRule* FindComplexKindRule(std::wstring_view kind);

// prefix + name + "_" + the number in at least two digits ("_07", "_12", "_123").
std::wstring PieceMeshName(std::wstring_view prefix, const std::wstring& name, int number);
