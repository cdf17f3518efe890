/*
 * Fills two constant rule tables, one for simple entries and one for complex ones, and answers a
 * kind word with a pointer to its row. Rows are made by setting fields over the struct defaults,
 * or by copying a finished row and changing what differs, so an edit to a copied row reaches its
 * copies too. The tables are filled during static initialization, so look kinds up only after
 * that.
 */
#include "Levels/HiddenKinds.h"

#include <array>

#include "QRNCore/WideFormat.h"

namespace {

// Keeps a view of the word, not a copy, so pass a string that outlives the table, as the literals
// here do.
SSimpleKindRule Simple(std::wstring_view kind) {
    SSimpleKindRule rule;
    rule.kind = kind;
    return rule;
}

std::array<SSimpleKindRule, 11> MakeSimpleRules() {
    SSimpleKindRule find = Simple(L"find");
    find.cursor = 2;
    find.cursorNeedsEmptyHand = true;
    find.opens = true;
    find.particleStyle = 1;
    find.resetsRegion = true;
    find.clickNeeds = EHandNeed::Empty;
    find.clickTestsDelAction = true;
    find.closeCountsEnd = true;
    find.countsFind = find.countsAvailableFind = true;

    // Copied once `find` is complete: a field set on `find` below this point would not reach it.
    SSimpleKindRule sfind = find;
    sfind.kind = L"sfind";
    sfind.clickTestsDelAction = false;
    sfind.countsFind = sfind.countsAvailableFind = false;

    SSimpleKindRule free = find;
    free.kind = L"free";
    free.particleStyle = -1;
    free.resetsRegion = false;

    SSimpleKindRule push = Simple(L"push");
    push.cursor = 1;
    push.holdsGlow = true;
    push.opens = true;
    push.openVisible = 0;
    push.openGlow = true;
    push.particleStyle = 1;
    push.resetsRegion = true;
    push.clickNeeds = EHandNeed::NamedItem;
    push.clickTestsDelAction = true;
    push.closeCountsEnd = true;
    push.countsPush = true;

    SSimpleKindRule spush = push;
    spush.kind = L"spush";
    spush.clickTestsDelAction = false;

    SSimpleKindRule mouse = Simple(L"mouse");
    mouse.cursor = 3;
    mouse.cursorNeedsEmptyHand = true;
    mouse.opens = true;
    mouse.particleStyle = 1;
    mouse.resetsRegion = true;
    mouse.clickNeeds = EHandNeed::Empty;
    mouse.clickTestsDelAction = true;
    mouse.closeCountsEnd = true;
    mouse.countsMouse = true;

    // `None` lets any hand click; the default `Nothing`, which `region` below keeps, means no
    // click at all.
    SSimpleKindRule hog = Simple(L"hog");
    hog.cursor = 5;
    hog.opens = true;
    hog.particleStyle = 0;
    hog.resetsRegion = true;
    hog.clickNeeds = EHandNeed::None;
    hog.closeCountsEnd = true;

    SSimpleKindRule click = Simple(L"click");
    click.opens = true;
    click.resetsRegion = true;
    click.clickNeeds = EHandNeed::Empty;
    click.clickTestsDelAction = true;

    SSimpleKindRule lupa = click;
    lupa.kind = L"lupa";
    lupa.resetsRegion = false;

    // Copies `click`, not `lupa`, so it still resets its region.
    SSimpleKindRule morph = click;
    morph.kind = L"morph";
    morph.cursor = 2;
    morph.cursorNeedsEmptyHand = true;
    morph.openSetsMark = false;
    morph.closeCountsEnd = true;

    SSimpleKindRule region = Simple(L"region");
    region.opens = true;
    region.openVisible = 0;
    region.particleStyle = 1;
    region.closeCountsEnd = true;

    return {find, sfind, free, push, spush, mouse, hog, click, lupa, morph, region};
}

std::array<SComplexKindRule, 3> MakeComplexRules() {
    SComplexKindRule find;
    find.kind = L"find";
    find.openVisible = 1;
    find.countsFind = find.countsAvailableFind = true;
    find.pieceMeshPrefix = L"TK_";

    // Keeps both find counters of the row above, while the simple hog counts in neither.
    SComplexKindRule hog = find;
    hog.kind = L"hog";
    hog.pieceMeshPrefix = L"THK_";

    SComplexKindRule push;
    push.kind = L"push";
    push.cursor = 1;
    push.holdsGlow = true;
    push.openVisible = 0;
    push.openGlow = true;
    push.resetsRegion = true;
    push.countsPush = true;
    return {find, hog, push};
}

const std::array<SSimpleKindRule, 11> kSimpleRules = MakeSimpleRules();
const std::array<SComplexKindRule, 3> kComplexRules = MakeComplexRules();

}  // namespace

// The result points into the constant table, so callers may keep it. An unknown word gives null,
// which they must test.
const SSimpleKindRule* FindSimpleKindRule(std::wstring_view kind) {
    for (const SSimpleKindRule& rule : kSimpleRules)
        if (rule.kind == kind) return &rule;
    return nullptr;
}

const SComplexKindRule* FindComplexKindRule(std::wstring_view kind) {
    for (const SComplexKindRule& rule : kComplexRules)
        if (rule.kind == kind) return &rule;
    return nullptr;
}

std::wstring PieceMeshName(std::wstring_view prefix, const std::wstring& name, int number) {
    return std::wstring(prefix) + name + qrncore::FormatWide(L"_%.2d", number);
}
