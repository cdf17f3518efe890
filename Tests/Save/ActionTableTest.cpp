// The action table: exact look-ups, prefixed and paired names, copying of
// run counts.
#include <gtest/gtest.h>

#include "QRNCore/Utf.h"
#include "Save/ActionTable.h"

namespace {

// Checks how an action table is searched by name and how run counts pass from one table into
// another. Actions sit at three levels, the episode's own, a back's and a back's region's, and the
// tests place names at each of them. MapOf builds maps where only the names matter, while Action
// gives its action a count and one step. The prefix and pair rules are first tried on single
// names, then over a whole table, where the order of the search decides the answer.
SActionMap MapOf(std::initializer_list<const wchar_t*> names) {
    SActionMap map;
    for (const wchar_t* name : names) {
        SActionInfo action;
        action.Name = name;
        // The key repeats the action's Name. emplace keeps the first of two equal names, so a
        // repeat in the list adds nothing.
        map.emplace(name, action);
    }
    return map;
}

SActionInfo Action(const std::wstring& name, int ref) {
    SActionInfo action;
    action.Name = name;
    action.Ref = ref;
    // One default step, so that the copy test can see the steps survive a change of count.
    action.Steps.resize(1);
    return action;
}

}  // namespace

TEST(ActionTable, LookupsAreExactAndHandOutTheStoredAction) {
    SActionTable table;
    table.Actions[L"a_Open"] = Action(L"a_Open", 2);
    table.Backs[L"Back_01"].Actions[L"click"] = Action(L"click", 1);
    table.Backs[L"Back_01"].Regions[L"Reg_A"][L"lid"] = Action(L"lid", 1);

    SActionInfo* found = nullptr;
    ASSERT_TRUE(table.FindAction(L"a_Open", found));
    // Writing through the pointer has to reach the table: a look-up that handed out a copy would
    // leave the stored count at 2.
    found->Ref = 0;
    EXPECT_EQ(table.Actions.at(L"a_Open").Ref, 0);
    EXPECT_FALSE(table.FindAction(L"A_OPEN", found));
    EXPECT_TRUE(table.FindBackAction(L"Back_01", L"click", found));
    EXPECT_FALSE(table.FindBackAction(L"Back_02", L"click", found));
    EXPECT_FALSE(table.FindBackAction(L"Back_01", L"Click", found));
    EXPECT_TRUE(table.FindRegionAction(L"Back_01", L"Reg_A", L"lid", found));
    EXPECT_EQ(found->Name, L"lid");
    EXPECT_FALSE(table.FindRegionAction(L"Back_01", L"Reg_B", L"lid", found));
    EXPECT_FALSE(table.FindRegionAction(L"Back_02", L"Reg_A", L"lid", found));
}

TEST(ActionTable, HasPrefixedAction) {
    struct Case {
        const wchar_t* name;
        const wchar_t* part;
        bool expected;
    };
    // The part has to stand as a whole piece, with "_" before it and "_" or the end of the name
    // after it. In gpanel_mc_Keyx_Key the first Key runs on into x and is passed over, and the
    // second ends the name and matches.
    const Case cases[] = {
        {L"gpanel_mc_Key_Box", L"Key", true},
        {L"gpanel_mc_Key_Box", L"Box", true},
        {L"GPANEL_MC_Key_Box", L"Box", true},   // the prefix ignores case
        {L"gpanel_mc_Key_Box", L"box", false},  // the part does not
        {L"gpanel_mc_Key_Box", L"", true},
        {L"gpanel_mcKey_x", L"Key", false},  // no "_" before the part
        {L"gpanel_mc_Keys_Box", L"Key", false},
        {L"gpanel_mc_Keyx_Key", L"Key", true},  // a later occurrence counts
        {L"gpanel_mc_AKey_Key_B", L"Key", true},
        {L"other_Key_Box", L"Key", false},
        {L"gpanel", L"", false},  // shorter than the prefix
    };
    for (const Case& c : cases)
        EXPECT_EQ(SActionTable::HasPrefixedAction(MapOf({c.name}), L"gpanel_mc", c.part),
                  c.expected)
            << qrncore::WideToUtf8(c.name) << " / " << qrncore::WideToUtf8(c.part);
}

TEST(ActionTable, FindPairedName) {
    struct Case {
        const wchar_t* name;
        const wchar_t* item;
        bool found;
        const wchar_t* other;
    };
    // Exactly two pieces may follow the prefix, and the item may be either of them; the other one
    // is handed back. The prefix again ignores case and the item does not.
    const Case cases[] = {
        {L"gpanel_mc_Key_Box", L"Key", true, L"Box"},
        {L"gpanel_mc_Key_Box", L"Box", true, L"Key"},
        {L"Gpanel_MC_Key_Box", L"Box", true, L"Key"},
        {L"gpanel_mc_Key_Box", L"key", false, L""},
        {L"gpanel_mc_Key_Box_Lid", L"Key", false, L""},  // three pieces never pair
        {L"gpanel_mc_Key_Box_", L"Key", false, L""},     // a trailing "_" is a third, empty piece
        {L"gpanel_mc_Key", L"Key", false, L""},
        {L"gpanel_mcKey_Box", L"Box", false, L""},  // one piece after the first "_"
    };
    for (const Case& c : cases) {
        // Starts non-empty so that a failed search is seen to clear it: the cases that find
        // nothing expect an empty string, not "stale".
        std::wstring other = L"stale";
        EXPECT_EQ(SActionTable::FindPairedName(MapOf({c.name}), L"gpanel_mc", c.item, other),
                  c.found)
            << qrncore::WideToUtf8(c.name);
        EXPECT_EQ(other, c.other) << qrncore::WideToUtf8(c.name);
    }
}

TEST(ActionTable, AnywhereSearchesEpisodeThenBacksThenRegions) {
    SActionTable table;
    table.Backs[L"Back_02"].Actions = MapOf({L"gpanel_mc_Rope_Hook"});
    // A back's regions are searched before the next back's own actions, so this region of Back_01
    // wins over the action placed directly in Back_02.
    table.Backs[L"Back_01"].Regions[L"Reg_A"] = MapOf({L"gpanel_mc_Rope_Oar"});
    std::wstring other;
    EXPECT_TRUE(table.FindPairedNameAnywhere(L"gpanel_mc", L"Rope", other));
    EXPECT_EQ(other, L"Oar");  // Back_01 comes before Back_02
    EXPECT_TRUE(table.HasPrefixedActionAnywhere(L"gpanel_mc", L"Hook"));
    EXPECT_FALSE(table.HasPrefixedActionAnywhere(L"gpanel_mc", L"Lamp"));
    // The episode's own actions come first: once Net is here, it hides both Oar and Hook from the
    // same search.
    table.Actions = MapOf({L"gpanel_mc_Rope_Net"});
    EXPECT_TRUE(table.FindPairedNameAnywhere(L"gpanel_mc", L"Rope", other));
    EXPECT_EQ(other, L"Net");
    EXPECT_FALSE(table.FindPairedNameAnywhere(L"gpanel_mc", L"Lamp", other));
    EXPECT_TRUE(other.empty());
}

TEST(ActionTable, CopyRefsFromTouchesOnlyCountsOfMatchingActions) {
    SActionTable built;
    built.Actions[L"a"] = Action(L"a", 1);
    built.Actions[L"only_built"] = Action(L"only_built", 4);
    built.Backs[L"Back_01"].Actions[L"b"] = Action(L"b", 1);
    built.Backs[L"Back_01"].Regions[L"Reg_A"][L"r"] = Action(L"r", 1);
    built.Backs[L"Back_02"].Actions[L"c"] = Action(L"c", 1);

    SActionTable saved;
    // The saved entries list no steps, so a copy of whole actions instead of counts would empty
    // the built ones.
    saved.Actions[L"a"] = SActionInfo{L"a", 7, 1, {}, {}};
    saved.Actions[L"only_saved"] = SActionInfo{L"only_saved", 9, 1, {}, {}};
    saved.Backs[L"Back_01"].Actions[L"b"] = SActionInfo{L"b", 3, 1, {}, {}};
    saved.Backs[L"Back_01"].Regions[L"Reg_A"][L"r"] = SActionInfo{L"r", 2, 1, {}, {}};

    // Counts go from saved into built where both hold the action at the same level: a goes from 1
    // to 7, b from 1 to 3 and r from 1 to 2. An action known to one side only is neither added nor
    // reset.
    built.CopyRefsFrom(saved);
    EXPECT_EQ(built.Actions.at(L"a").Ref, 7);
    EXPECT_EQ(built.Actions.at(L"a").Steps.size(), 1u);
    EXPECT_EQ(built.Actions.at(L"only_built").Ref, 4);
    EXPECT_EQ(built.Actions.count(L"only_saved"), 0u);
    EXPECT_EQ(built.Backs.at(L"Back_01").Actions.at(L"b").Ref, 3);
    EXPECT_EQ(built.Backs.at(L"Back_01").Regions.at(L"Reg_A").at(L"r").Ref, 2);
    EXPECT_EQ(built.Backs.at(L"Back_02").Actions.at(L"c").Ref, 1);  // back absent in saved
}
