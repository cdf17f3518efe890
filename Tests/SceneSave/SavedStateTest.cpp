// The saved state of a scene's objects: where a level and a region keep their values, every value kind by
// index and by name, restoring the entries into the records, the TopRender step, and what is refused: indexes
// outside the scene, names the scene does not have and keys the profile cannot hold.
#include <functional>

#include "Shell/AppGlobals.h"
#include "SceneSaveFixture.h"
#include "Save/ProfileFile.h"
#include "Support/LogCatcher.h"

using scenesave::CTestBack;
using scenesave::SceneSaveTest;

// A region's values live in its parent's back save under its own name; a
// level that happens to have the region's name sees none of them.
TEST_F(SceneSaveTest, RegionSavesUnderItsParentAndALevelOfTheSameNameDoesNotSeeIt) {
    region.Add(L"Coin", L"");
    CTestBack sameName(L"Crate.xml");
    sameName.Add(L"Coin", L"");

    EXPECT_TRUE(region.SetSavedVisible(L"Coin", 0));
    int visible = 7;
    EXPECT_FALSE(sameName.GetSavedVisible(L"Coin", visible));
    EXPECT_EQ(visible, 7);
    EXPECT_FALSE(g_currentUser.HasBackSave(L"Crate.xml"));
    ASSERT_TRUE(g_currentUser.HasRegionSave(L"Quay.xml", L"Crate.xml"));
    EXPECT_TRUE(g_currentUser.GetRegionVisible(L"Quay.xml", L"Crate.xml", L"Coin", nullptr, visible));
    EXPECT_EQ(visible, 0);
    EXPECT_TRUE(region.GetSavedVisible(L"Coin", visible));

    // And the other way round: the level's own value stays out of the region.
    EXPECT_TRUE(sameName.SetSavedInt(L"Coin", 5));
    int32_t value = 0;
    EXPECT_TRUE(region.GetSavedInt(L"Coin", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(region.HasSavedBack());
    EXPECT_TRUE(sameName.HasSavedBack());
}

// ClearSavedBack of a region removes its store inside the parent; EraseBackSave
// removes the back save under the region's own name and leaves that store.
TEST_F(SceneSaveTest, ClearSavedBackAndEraseBackSaveOfARegion) {
    region.Add(L"Coin", L"");
    region.SetSavedVisible(L"Coin", 1);
    g_currentUser.SetBackVisible(L"Crate.xml", L"Coin", nullptr, 1);

    region.EraseBackSave(L"ignored");
    EXPECT_FALSE(g_currentUser.HasBackSave(L"Crate.xml"));
    EXPECT_TRUE(region.HasSavedObject(L"Coin"));

    g_currentUser.SetBackVisible(L"Crate.xml", L"Coin", nullptr, 1);
    region.EraseBackSave2(L"");
    EXPECT_FALSE(g_currentUser.HasBackSave(L"Crate.xml"));

    region.ClearSavedBack();
    EXPECT_FALSE(region.HasSavedBack());
    EXPECT_TRUE(g_currentUser.HasBackSave(L"Quay.xml"));

    level.Add(L"Gull", L"");
    level.SetSavedVisible(L"Gull", 0);
    level.ClearSavedBack();
    EXPECT_FALSE(g_currentUser.HasBackSave(L"Quay.xml"));
}

// Every value kind, in a level and in a region: set by name, read by index,
// cleared by index (the entry, holding nothing more, goes), read by name.
TEST_F(SceneSaveTest, EveryValueKindSetsGetsAndClearsByIndexAndByName) {
    struct Kind {
        const char* name;
        std::function<bool(CBaseBack&, const std::wstring&)> set;
        std::function<bool(CBaseBack&, int)> getMatches;
        std::function<void(CBaseBack&, int)> clear;
    };
    const qrnmath::Vec3f spot{1.0f, -2.0f, 3.5f};
    const Kind kinds[] = {
        {"Visible", [](CBaseBack& b, const std::wstring& n) { return b.SetSavedVisible(n, 1); },
         [](CBaseBack& b, int i) { int v = 9; return b.GetSavedVisibleAt(i, v) && v == 1; },
         [](CBaseBack& b, int i) { b.ClearSavedVisibleAt(i); }},
        {"State", [](CBaseBack& b, const std::wstring& n) { return b.SetSavedState(n, 3); },
         [](CBaseBack& b, int i) { int v = 9; return b.GetSavedStateAt(i, v) && v == 3; },
         [](CBaseBack& b, int i) { b.ClearSavedStateAt(i); }},
        {"Open", [](CBaseBack& b, const std::wstring& n) { return b.SetSavedOpen(n, 1); },
         [](CBaseBack& b, int i) { int v = 9; return b.GetSavedOpenAt(i, v) && v == 1; },
         [](CBaseBack& b, int i) { b.ClearSavedOpenAt(i); }},
        {"Update", [](CBaseBack& b, const std::wstring& n) { return b.SetSavedUpdate(n, 0); },
         [](CBaseBack& b, int i) { int v = 9; return b.GetSavedUpdateAt(i, v) && v == 0; },
         [](CBaseBack& b, int i) { b.ClearSavedUpdateAt(i); }},
        {"Render2D", [](CBaseBack& b, const std::wstring& n) { return b.SetSavedRender2D(n, 1); },
         [](CBaseBack& b, int i) { int v = 9; return b.GetSavedRender2DAt(i, v) && v == 1; },
         [](CBaseBack& b, int i) { b.ClearSavedRender2DAt(i); }},
        {"TopRender", [](CBaseBack& b, const std::wstring& n) { return b.SetSavedTopRender(n, 1); },
         [](CBaseBack& b, int i) { int v = 9; return b.GetSavedTopRenderAt(i, v) && v == 1; },
         [](CBaseBack& b, int i) { b.ClearSavedTopRenderAt(i); }},
        {"Mark", [](CBaseBack& b, const std::wstring& n) { return b.SetSavedMark(n, 1); },
         [](CBaseBack& b, int i) { int v = 9; return b.GetSavedMarkAt(i, v) && v == 1; },
         [](CBaseBack& b, int i) { b.ClearSavedMarkAt(i); }},
        {"Int", [](CBaseBack& b, const std::wstring& n) { return b.SetSavedInt(n, -40); },
         [](CBaseBack& b, int i) { int32_t v = 9; return b.GetSavedIntAt(i, v) && v == -40; },
         [](CBaseBack& b, int i) { b.ClearSavedIntAt(i); }},
        {"Float", [](CBaseBack& b, const std::wstring& n) { return b.SetSavedFloat(n, 0.25f); },
         [](CBaseBack& b, int i) { float v = 9; return b.GetSavedFloatAt(i, v) && v == 0.25f; },
         [](CBaseBack& b, int i) { b.ClearSavedFloatAt(i); }},
        {"Position", [&](CBaseBack& b, const std::wstring& n) { return b.SetSavedPosition(n, spot); },
         [&](CBaseBack& b, int i) { qrnmath::Vec3f v; return b.GetSavedPositionAt(i, v) && v == spot; },
         [](CBaseBack& b, int i) { b.ClearSavedPositionAt(i); }},
    };
    for (CTestBack* scene : {&level, &region}) {
        const int index = scene->Add(L"Plank", L"T_Plank");
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(kind.name) + (scene == &region ? " in the region" : " in the level"));
            // By TriangleModel: the entry is still the object's, named by its NameModel.
            EXPECT_TRUE(kind.set(*scene, L"T_Plank"));
            EXPECT_TRUE(kind.getMatches(*scene, index));
            EXPECT_TRUE(scene->HasSavedObjectAt(index));
            kind.clear(*scene, index);
            EXPECT_FALSE(scene->HasSavedObject(L"Plank"));
        }
    }
    EXPECT_EQ(g_currentUser.BackSaves.size(), 1u);
    EXPECT_TRUE(g_currentUser.BackSaves.at(L"Quay.xml").Own.Entries.empty());
}

// Whole entries: stored, copied out, removed; by-name clearers, getters of
// the other kinds and SaveCurrentPosition go through the same resolution.
TEST_F(SceneSaveTest, WholeEntriesAreStoredCopiedAndRemoved) {
    const int coin = level.Add(L"Coin", L"T_Coin");
    SSaveInfoEntry entry;
    entry.Name = L"Coin";
    entry.SetVisible(0);
    entry.SetInt(12);
    EXPECT_FALSE(level.StoreSavedObject(entry));  // appended
    entry.SetInt(13);
    EXPECT_TRUE(level.StoreSavedObject(entry));   // replaced

    SSaveInfoEntry copy;
    copy.Name = L"Coin";
    EXPECT_TRUE(level.HasSavedEntry(copy));
    EXPECT_EQ(copy, entry);
    SSaveInfoEntry missing;
    missing.Name = L"Gull";
    EXPECT_FALSE(level.HasSavedEntry(missing));

    level.ClearSavedInt(L"T_Coin");
    int32_t value = 5;
    EXPECT_TRUE(level.GetSavedInt(L"Coin", value));
    EXPECT_EQ(value, 5);  // the entry lacks the value: the output is left alone
    EXPECT_TRUE(level.RemoveSavedObject(L"T_Coin"));
    EXPECT_FALSE(level.HasSavedObjectAt(coin));
    EXPECT_FALSE(level.RemoveSavedObjectAt(coin));
}

TEST_F(SceneSaveTest, NamesTheSceneDoesNotHaveDoNothing) {
    level.Add(L"Coin", L"");
    int flag = 4;
    int32_t number = 4;
    float real = 4.0f;
    qrnmath::Vec3f where{4.0f, 4.0f, 4.0f};
    EXPECT_FALSE(level.SetSavedVisible(L"coin", 1));  // names keep their case
    EXPECT_FALSE(level.SaveCurrentPosition(L"Gull"));
    EXPECT_FALSE(level.GetSavedVisible(L"Gull", flag));
    EXPECT_FALSE(level.GetSavedInt(L"Gull", number));
    EXPECT_FALSE(level.GetSavedFloat(L"Gull", real));
    EXPECT_FALSE(level.GetSavedPosition(L"Gull", where));
    EXPECT_FALSE(level.HasSavedObject(L"Gull"));
    EXPECT_FALSE(level.RemoveSavedObject(L"Gull"));
    level.ClearSavedVisible(L"Gull");
    EXPECT_EQ(flag, 4);
    EXPECT_EQ(number, 4);
    EXPECT_EQ(real, 4.0f);
    EXPECT_EQ(where, (qrnmath::Vec3f{4.0f, 4.0f, 4.0f}));
    EXPECT_TRUE(g_currentUser.BackSaves.empty());
}

// Indexes come from scripts' arithmetic too: one outside the objects
// touches nothing and answers false.
TEST_F(SceneSaveTest, IndexesOutsideTheObjectsTouchNothing) {
    region.Add(L"Coin", L"");
    for (const int index : {-1, 1, 1000}) {
        SCOPED_TRACE(index);
        int flag = 4;
        qrnmath::Vec3f where;
        EXPECT_FALSE(region.SetSavedVisibleAt(index, 1));
        EXPECT_FALSE(region.SetSavedPositionAt(index, where));
        EXPECT_FALSE(region.SaveCurrentPositionAt(index));
        EXPECT_FALSE(region.GetSavedMarkAt(index, flag));
        EXPECT_FALSE(region.HasSavedObjectAt(index));
        EXPECT_FALSE(region.RemoveSavedObjectAt(index));
        region.ClearSavedFloatAt(index);
        EXPECT_EQ(flag, 4);
    }
    EXPECT_TRUE(g_currentUser.BackSaves.empty());
}

TEST_F(SceneSaveTest, CurrentPositionIsTheDrawablesElseTheHitMeshesElseTheOrigin) {
    const int both = level.Add(L"Both", L"T_Both", true, true);
    const int meshOnly = level.Add(L"", L"T_Mesh", false, true);
    const int neither = level.Add(L"Neither", L"");
    level.Drawable(both)->SetPosition3D(1.0f, 2.0f, 3.0f);
    level.Mesh(both)->SetPosition3D(9.0f, 9.0f, 9.0f);
    level.Mesh(meshOnly)->SetPosition3D(4.0f, 5.0f, 6.0f);

    const struct {
        int index;
        qrnmath::Vec3f expected;
    } cases[] = {{both, {1.0f, 2.0f, 3.0f}}, {meshOnly, {4.0f, 5.0f, 6.0f}}, {neither, {0.0f, 0.0f, 0.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_TRUE(level.SaveCurrentPositionAt(c.index));
        qrnmath::Vec3f saved{7.0f, 7.0f, 7.0f};
        EXPECT_TRUE(level.GetSavedPositionAt(c.index, saved));
        EXPECT_EQ(saved, c.expected);
    }
}

// ---- Restoring ------------------------------------------------------------------------------

// The key of an entry found by NameModel moves the drawable only; one found
// by TriangleModel (an object without a NameModel entry) the hit mesh too.
TEST_F(SceneSaveTest, RestoreMovesTheHitMeshOnlyForEntriesFoundByTriangleModel) {
    const int byName = level.Add(L"Plank", L"T_Plank", true, true);
    const int byTriangle = level.Add(L"Rope", L"T_Rope", true, true);
    const qrnmath::Vec3f moved{5.0f, 0.0f, -3.0f};
    g_currentUser.SetBackPosition(L"Quay.xml", L"Plank", nullptr, moved);
    g_currentUser.SetBackPosition(L"Quay.xml", L"T_Rope", nullptr, moved);

    level.RestoreObjectStates();
    EXPECT_EQ(level.Drawable(byName)->GetPosition3D(), moved);
    EXPECT_EQ(level.Mesh(byName)->GetPosition3D(), (qrnmath::Vec3f{}));
    EXPECT_EQ(level.Drawable(byTriangle)->GetPosition3D(), moved);
    EXPECT_EQ(level.Mesh(byTriangle)->GetPosition3D(), moved);
}

TEST_F(SceneSaveTest, RestoreAppliesWhatIsPresentAndSkipsUnknownObjects) {
    const int plank = level.Add(L"Plank", L"", true);
    const int coin = level.Add(L"Coin", L"T_Coin");
    level.Objects[static_cast<size_t>(plank)].RenderPass = 1;
    g_currentUser.SetBackVisible(L"Quay.xml", L"Plank", nullptr, 0);
    g_currentUser.SetBackOpen(L"Quay.xml", L"Plank", nullptr, 0);
    g_currentUser.SetBackState(L"Quay.xml", L"Plank", nullptr, 3);
    g_currentUser.SetBackUpdate(L"Quay.xml", L"Plank", nullptr, 0);
    g_currentUser.SetBackRender2D(L"Quay.xml", L"Plank", nullptr, 0);
    g_currentUser.SetBackTopRender(L"Quay.xml", L"Plank", nullptr, 1);
    g_currentUser.SetBackMark(L"Quay.xml", L"Plank", nullptr, 1);
    // Zeros of TopRender and Mark change nothing; an object the scene lost is skipped.
    g_currentUser.SetBackTopRender(L"Quay.xml", L"T_Coin", nullptr, 0);
    g_currentUser.SetBackMark(L"Quay.xml", L"T_Coin", nullptr, 0);
    g_currentUser.SetBackVisible(L"Quay.xml", L"Lost", nullptr, 0);
    level.Objects[static_cast<size_t>(coin)].RenderPass = 2;
    level.Objects[static_cast<size_t>(coin)].Mark = 1;

    level.RestoreObjectStates();
    const SBackObject& p = level.Objects[static_cast<size_t>(plank)];
    EXPECT_EQ(p.Visible, 0);
    EXPECT_EQ(p.Open, 0);
    EXPECT_EQ(p.State, 3);
    EXPECT_EQ(p.Update, 0);
    EXPECT_EQ(p.Render2D, 0);
    EXPECT_EQ(level.Drawable(plank)->GetRender2D(), 0);
    EXPECT_EQ(p.RenderPass, 3);  // the glow pass kept, in the top pass
    EXPECT_EQ(p.Mark, 1);
    const SBackObject& c = level.Objects[static_cast<size_t>(coin)];
    EXPECT_EQ(c.RenderPass, 2);
    EXPECT_EQ(c.Mark, 1);
    EXPECT_EQ(c.Visible, 1);
}

TEST_F(SceneSaveTest, StartingAnUnsavedSceneLeavesAnEmptyStore) {
    EXPECT_FALSE(region.HasSavedBack());
    region.RestoreObjectStates();
    EXPECT_TRUE(region.HasSavedBack());
    ASSERT_NE(region.GetSaveInfo(), nullptr);
    EXPECT_TRUE(region.GetSaveInfo()->Entries.empty());
    EXPECT_EQ(level.GetSaveInfo(), &g_currentUser.BackSaves.at(L"Quay.xml").Own);
}

// ---- The TopRender step ----------------------------------------------------------------------

// A value other than 0 puts the object into the top pass and 0 takes it out,
// glow kept either way; a restore of the saved value agrees with the live
// scene.
TEST_F(SceneSaveTest, TopRenderMovesBetweenPassesAndTheRestoreAgrees) {
    const struct {
        int start;
        int value;
        int expected;
    } cases[] = {{0, 1, 2}, {1, 1, 3}, {2, 1, 2}, {3, 1, 3}, {0, 7, 2},
                 {0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {3, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pass " << c.start << ", value " << c.value);
        g_currentUser.BackSaves.clear();
        CTestBack scene(L"Quay.xml");
        const int plank = scene.Add(L"Plank", L"T_Plank");
        SBackObject& record = scene.Objects[static_cast<size_t>(plank)];
        record.RenderPass = c.start;
        scene.ApplyTopRender(L"T_Plank", c.value);
        EXPECT_EQ(record.RenderPass, c.expected);
        int saved = -1;
        EXPECT_TRUE(scene.GetSavedTopRender(L"Plank", saved));
        EXPECT_EQ(saved, c.value != 0 ? 1 : 0);

        // Entering again: the pass the data gives (kept through resets), then the saved state.
        const int live = record.RenderPass;
        record.RenderPass = c.start & 1;
        scene.RestoreObjectStates();
        if (c.value != 0) EXPECT_EQ(record.RenderPass, live);
        else EXPECT_EQ(record.RenderPass, c.start & 1);
    }
}

// ---- Keys the profile cannot hold ------------------------------------------------------------

TEST_F(SceneSaveTest, KeysTooLongForTheProfileAreNotStoredAndTheProfileStillSaves) {
    testsupport::LogCatcher log;
    // 15 characters outside the basic plane are 30 UTF-16 units: one more
    // than a scene key holds, though only 15 wide characters here.
    const std::wstring wideName(15, L'\U0001F41A');
    CTestBack longLevel(wideName);
    longLevel.Add(L"Coin", L"");
    CTestBack longRegion(std::wstring(30, L'r'));
    longRegion.ParentBack = &level;
    longRegion.Add(L"Coin", L"");
    const int longObject = level.Add(std::wstring(50, L'o'), L"T_Long");
    const int fine = level.Add(L"Coin", L"");

    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_FALSE(longLevel.SetSavedVisible(L"Coin", 0));
        EXPECT_FALSE(longRegion.SetSavedVisible(L"Coin", 0));
        int flag = 0;
        EXPECT_FALSE(longRegion.GetSavedVisible(L"Coin", flag));  // would make the region's store
        EXPECT_EQ(longRegion.GetSaveInfo(), nullptr);
        longRegion.RestoreObjectStates();
        EXPECT_FALSE(level.SetSavedVisibleAt(longObject, 0));
        SSaveInfoEntry entry;
        entry.Name = std::wstring(50, L'e');
        entry.SetVisible(1);
        EXPECT_FALSE(level.StoreSavedObject(entry));
    }
    EXPECT_TRUE(level.SetSavedVisibleAt(fine, 0));

    EXPECT_EQ(log.CountProblems(), 4) << "one line per name";
    EXPECT_EQ(log.CountProblems(L"30 UTF-16 units"), 2);
    EXPECT_EQ(log.CountProblems(L"50 UTF-16 units"), 2);
    EXPECT_EQ(g_currentUser.BackSaves.size(), 1u);
    EXPECT_TRUE(g_currentUser.BackSaves.at(L"Quay.xml").Regions.empty());
    CBinaryWriter writer;
    EXPECT_TRUE(WriteProfile(g_currentUser, writer));
}
