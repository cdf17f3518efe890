// Saved object values: the entry's presence bits, the store's lookup and
// creation rules, and the current player's accessors by back and region.
#include <gtest/gtest.h>

#include <functional>

#include "Save/UserInfo.h"

// Present records which values were set and Bits holds the values, each with its own masks: the
// four flags give 0x388 in one and 0x3C in the other. Mark is 0x200 in Present and Update is 0x04
// in Bits, so a mask of one word must not be used on the other.
TEST(SaveInfoEntry, PresenceAndValueBitsFollowTheirOwnNumberings) {
    SSaveInfoEntry e;
    e.SetUpdate(1);
    e.SetRender2D(1);
    e.SetTopRender(1);
    e.SetMark(1);
    EXPECT_EQ(e.Present, 0x008u | 0x080u | 0x100u | 0x200u);
    EXPECT_EQ(e.Bits, 0x04u | 0x08u | 0x10u | 0x20u);
    e.SetMark(0);
    EXPECT_EQ(e.Present & 0x200u, 0x200u);  // still present, value 0
    int flag = -1;
    EXPECT_TRUE(e.GetMark(flag));
    EXPECT_EQ(flag, 0);
    // 17 is 10001 in binary, so the low four bits give 1. The state sits in the top four bits of
    // Bits, which is why it is read back with a shift by 28.
    e.SetState(17);  // only the low four bits are kept
    int state = -1;
    EXPECT_TRUE(e.GetState(state));
    EXPECT_EQ(state, 1);
    EXPECT_EQ(e.Bits >> 28, 1u);
    // 15 sets all four state bits, so a clear that missed one of them would show.
    e.SetState(15);
    e.ClearState();
    EXPECT_EQ(e.Bits & 0xF0000000u, 0u);
    EXPECT_FALSE(e.GetState(state));
    e.ClearUpdate();
    EXPECT_EQ(e.Bits & 0x04u, 0u);
    int32_t value = 99;
    // On the entry itself a getter returns false for a value that was never set and leaves the
    // output alone, so the caller's 99 stays as its default.
    EXPECT_FALSE(e.GetInt(value));
    EXPECT_EQ(value, 99);
}

// An empty string and a null both count as no name. With the first name empty, the new entry takes
// the second one, and a lookup falls back to the second name when the first matches nothing.
TEST(BaseSaveInfo, EntriesAreFoundAndCreatedByEitherName) {
    SBaseSaveInfo store;
    EXPECT_FALSE(store.SetVisible(L"", nullptr, 1));  // neither name: nothing created
    EXPECT_FALSE(store.SetVisible(nullptr, L"", 1));
    EXPECT_TRUE(store.Entries.empty());
    EXPECT_TRUE(store.SetVisible(L"", L"hit_box", 1));
    ASSERT_EQ(store.Entries.size(), 1u);
    EXPECT_EQ(store.Entries[0].Name, L"hit_box");
    int flag = 0;
    EXPECT_TRUE(store.GetVisible(L"other_model", L"hit_box", flag));  // found through name2
    EXPECT_EQ(flag, 1);
    EXPECT_FALSE(store.HasEntry(L"HIT_BOX", nullptr));  // exact names

    // A getter on an entry without that value: true, output untouched.
    int32_t value = 7;
    // True means that the entry was found, not that it holds an int. This differs from the entry's
    // own getter, so a caller must give the output a default before asking.
    EXPECT_TRUE(store.GetInt(nullptr, L"hit_box", value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(store.GetInt(L"absent", nullptr, value));

    // Clearing the last value erases the entry; clearing one of two keeps it.
    store.SetInt(L"hit_box", nullptr, 5);
    // The int set just above keeps the entry alive here. Once it is cleared as well, no value is
    // left and the entry goes, so a store does not fill up with empty entries.
    store.ClearVisible(L"hit_box", nullptr);
    ASSERT_EQ(store.Entries.size(), 1u);
    EXPECT_TRUE(store.GetInt(L"hit_box", nullptr, value));
    EXPECT_EQ(value, 5);
    store.ClearInt(L"hit_box", nullptr);
    EXPECT_TRUE(store.Entries.empty());
}

// Whole entries are matched by the Name inside them, and the result of PutEntry tells a
// replacement from an append: false is not a failure.
TEST(BaseSaveInfo, PutGetAndRemoveWholeEntries) {
    SBaseSaveInfo store;
    store.SetVisible(L"lamp", nullptr, 1);
    store.SetInt(L"lamp", nullptr, 3);
    SSaveInfoEntry replacement;
    replacement.Name = L"lamp";
    // The new entry carries only a float, so if the put merged the two, the old visible and int
    // values would make the comparison below fail.
    replacement.SetFloat(2.5f);
    EXPECT_TRUE(store.PutEntry(replacement));  // replaced, other values gone
    SSaveInfoEntry out;
    // The name goes in as the key and the rest of the entry comes out. When nothing matches, the
    // passed entry keeps what it had, like the 11 below.
    out.Name = L"lamp";
    ASSERT_TRUE(store.GetEntry(out));
    EXPECT_EQ(out, replacement);
    replacement.Name = L"rope";
    EXPECT_FALSE(store.PutEntry(replacement));  // appended
    EXPECT_EQ(store.Entries.size(), 2u);
    SSaveInfoEntry missing;
    missing.Name = L"none";
    missing.Int = 11;
    EXPECT_FALSE(store.GetEntry(missing));
    EXPECT_EQ(missing.Int, 11);
    EXPECT_TRUE(store.RemoveEntry(nullptr, L"rope"));
    EXPECT_FALSE(store.RemoveEntry(nullptr, L"rope"));
}

// Even a getter that finds nothing, or a clear with nothing to clear, leaves an empty region store
// behind. Code that asks whether a region has a store must therefore ask before it reads values
// from it.
TEST(BackSaveInfo, RegionFormsAlwaysCreateTheRegionStore) {
    SBackSaveInfo save;
    int flag = 0;
    EXPECT_FALSE(save.GetRegionVisible(L"Reg_A", L"lid", nullptr, flag));
    EXPECT_EQ(save.Regions.count(L"Reg_A"), 1u);
    save.ClearRegionOpen(L"Reg_B", L"lid", nullptr);
    EXPECT_EQ(save.Regions.count(L"Reg_B"), 1u);
    EXPECT_TRUE(save.SetVisible(L"door", nullptr, 1));
    EXPECT_FALSE(save.HasRegionEntry(L"Reg_A", L"door", nullptr));  // own store is separate
    EXPECT_TRUE(save.Own.HasEntry(L"door", nullptr));
}

// The creation rules of the current player's accessors, one row per member
// kind: whether the back save and the region store exist afterwards, and
// the result, starting from (a) no back save and (b) a back save without
// the region.
TEST(SaveAccessors, CreationRules) {
    using Op = std::function<bool(SUserInfo&)>;
    // For example, GetRegionInt without a back save returns false and creates nothing, but with
    // the back present it creates the region. RemoveRegionEntry creates the back save even though
    // it has nothing to remove and returns false.
    struct Row {
        const char* what;
        bool createsBack;    // when the back save is missing
        // Operations that return nothing have a fixed result written into their lambda, so for
        // them this column checks nothing; only the creation columns do.
        bool resultNoBack;   // the result then
        bool regionCreated;  // when the back exists but the region is missing
        Op op;
    };
    // The lambdas in the table capture these by reference, so they must be declared before it and
    // live as long as it does. The getter for whole entries works on a copy of the shared entry,
    // so that no row can change it for the next.
    const std::wstring B = L"B", R = L"R";
    const wchar_t* O = L"obj";
    const qrnmath::Vec3f pos{1, 2, 3};
    int i = 0;
    float f = 0;
    qrnmath::Vec3f p;
    SSaveInfoEntry e;
    e.Name = O;
    // clang-format off
    const Row rows[] = {
        {"SetRegionInt",          true,  true,  true,  [&](SUserInfo& u) { return u.SetRegionInt(B, R, O, nullptr, 4); }},
        {"SetRegionPosition",     true,  true,  true,  [&](SUserInfo& u) { return u.SetRegionPosition(B, R, O, nullptr, pos); }},
        {"PutRegionEntry",        true,  false, true,  [&](SUserInfo& u) { return u.PutRegionEntry(B, R, e); }},
        {"RemoveRegionEntry",     true,  false, true,  [&](SUserInfo& u) { return u.RemoveRegionEntry(B, R, O, nullptr); }},
        {"GetOrCreateRegionSave", true,  true,  true,  [&](SUserInfo& u) { u.GetOrCreateRegionSave(B, R); return true; }},
        {"GetRegionInt",          false, false, true,  [&](SUserInfo& u) { return u.GetRegionInt(B, R, O, nullptr, i); }},
        {"GetRegionFloat",        false, false, true,  [&](SUserInfo& u) { return u.GetRegionFloat(B, R, O, nullptr, f); }},
        {"HasRegionEntry",        false, false, true,  [&](SUserInfo& u) { return u.HasRegionEntry(B, R, O, nullptr); }},
        {"GetRegionEntry",        false, false, true,  [&](SUserInfo& u) { auto c = e; return u.GetRegionEntry(B, R, c); }},
        {"ClearRegionPosition",   false, false, true,  [&](SUserInfo& u) { u.ClearRegionPosition(B, R, O, nullptr); return false; }},
        {"HasRegionSave",         false, false, false, [&](SUserInfo& u) { return u.HasRegionSave(B, R); }},
        {"RemoveRegionSave",      false, false, false, [&](SUserInfo& u) { u.RemoveRegionSave(B, R); return false; }},
        {"SetBackFloat",          true,  true,  false, [&](SUserInfo& u) { return u.SetBackFloat(B, O, nullptr, 1.5f); }},
        {"RemoveBackEntry",       true,  false, false, [&](SUserInfo& u) { return u.RemoveBackEntry(B, O, nullptr); }},
        {"GetBackPosition",       false, false, false, [&](SUserInfo& u) { return u.GetBackPosition(B, O, nullptr, p); }},
        {"HasBackEntry",          false, false, false, [&](SUserInfo& u) { return u.HasBackEntry(B, O, nullptr); }},
        {"ClearBackVisible",      false, false, false, [&](SUserInfo& u) { u.ClearBackVisible(B, O, nullptr); return false; }},
        {"HasBackSave",           false, false, false, [&](SUserInfo& u) { return u.HasBackSave(B); }},
    };
    // clang-format on
    for (const Row& row : rows) {
        // Each row starts from new profiles, so a store made by one operation cannot hide that
        // another fails to make it.
        SUserInfo noBack;
        EXPECT_EQ(row.op(noBack), row.resultNoBack) << row.what;
        EXPECT_EQ(noBack.HasBackSave(B), row.createsBack) << row.what;

        // A second profile is needed because the first may have gained its back save from the
        // operation itself. Here the back exists beforehand, so only the rule for the region is
        // measured.
        SUserInfo withBack;
        withBack.GetOrCreateBackSave(B);
        row.op(withBack);
        EXPECT_EQ(withBack.HasRegionSave(B, R), row.regionCreated) << row.what;
    }
}

// Both stores use the object name "door" with different values, 3 and 8, so a read that went to
// the wrong store would return the wrong number.
TEST(SaveAccessors, ValuesGoToTheRightStoreAndRemovalForgetsThem) {
    SUserInfo u;
    EXPECT_TRUE(u.SetBackInt(L"Back_01", L"door", nullptr, 3));
    EXPECT_TRUE(u.SetRegionInt(L"Back_01", L"Reg_A", L"door", nullptr, 8));
    int32_t value = 0;
    EXPECT_TRUE(u.GetBackInt(L"Back_01", L"door", nullptr, value));
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(u.GetRegionInt(L"Back_01", L"Reg_A", L"door", nullptr, value));
    EXPECT_EQ(value, 8);
    EXPECT_FALSE(u.GetBackInt(L"back_01", L"door", nullptr, value));  // exact back names

    SSaveInfoEntry lamp;
    lamp.Name = L"lamp";
    lamp.SetOpen(1);
    // The first put appends and returns false; the second finds the entry by name, replaces it and
    // returns true.
    EXPECT_FALSE(u.PutBackEntry(L"Back_01", lamp));
    EXPECT_TRUE(u.PutBackEntry(L"Back_01", lamp));
    SSaveInfoEntry out;
    out.Name = L"lamp";
    EXPECT_TRUE(u.GetBackEntry(L"Back_01", out));
    EXPECT_EQ(out, lamp);

    u.RemoveRegionSave(L"Back_01", L"Reg_A");
    EXPECT_FALSE(u.HasRegionSave(L"Back_01", L"Reg_A"));
    u.RemoveBackSave(L"Back_01");
    // Reading a value from a removed back save fails without creating it again, which is why the
    // check that it is gone still holds after this read.
    EXPECT_FALSE(u.GetBackInt(L"Back_01", L"door", nullptr, value));
    EXPECT_FALSE(u.HasBackSave(L"Back_01"));
}
