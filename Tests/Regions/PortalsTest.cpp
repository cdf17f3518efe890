// Portals of a level: the arrow cursor over those that have a hit mesh, and
// the walk through: the scene-change sound in turns, the camera toward the
// portal's "TPOC_" target unless zoomed, the normal cursor back.
#include <gtest/gtest.h>

#include "Levels/PortalSound.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "Regions/LevelFixture.h"
#include "Shell/AppGlobals.h"
#include "Support/SceneHarness.h"

using namespace leveltest;

// Opens the portal with a hit mesh twice and the one without once. The arrow list must then hold
// just the first record's index, and a single close must empty it.
TEST(Portals, OnlyPortalsWithAHitMeshShowTheArrowAndEachOnce) {
    SLevelWorld w;
    const int street = w.level.AddEntry(L"portal", L"B1Back2", true);
    w.level.AddEntry(L"portal", L"B1Nowhere", false);
    w.level.OpenSimpleObject(L"portal", L"B1Back2", L"", 0);
    w.level.OpenSimpleObject(L"portal", L"B1Back2", L"", 0);
    w.level.OpenSimpleObject(L"portal", L"B1Nowhere", L"", 0);
    EXPECT_EQ(w.level.PortalArrows, std::vector<int32_t>{street});
    const SBackObject& record = w.level.Objects[static_cast<size_t>(street)];
    EXPECT_EQ(record.Visible, 0) << "the model is the arrow, not part of the scene";
    EXPECT_EQ(record.Open, 1);
    EXPECT_EQ(record.State, 1);

    w.level.OnMouseOverObject(L"portal", street);
    EXPECT_TRUE(w.panel.Called(L"SetCursorKind(6,null,obj)"));
    w.level.CloseSimpleObject(L"portal", L"B1Back2");
    EXPECT_TRUE(w.level.PortalArrows.empty());
    // Drops the earlier arrow call, so that the count below sees only the hover made after the
    // close.
    w.panel.calls.clear();
    w.level.OnMouseOverObject(L"portal", street);
    EXPECT_EQ(w.panel.Count(L"SetCursorKind"), 0) << "no arrow, no change";

    // Index 0 is also the portal's record here, so the kind passed in picks the cursor, and a
    // region gets its own without an object.
    w.level.OnMouseOverObject(L"region", 0);
    EXPECT_TRUE(w.panel.Called(L"SetCursorKind(5,null,null)"));
}

TEST(Portals, WalkingThroughPlaysTheSoundsInTurnAndMovesTheCamera) {
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    testsupport::DemoData data;
    ASSERT_TRUE(testsupport::LoadDemoSounds(&core));
    qrngame::CGameSoundSystem* const sound = core.GetSound();
    // The toggle is a global that carries over from row to row. Starting at 1, the leaving clicks
    // play the name ending in 2, then the plain one, and so on in turn, so adding, removing or
    // moving a row changes the sounds expected after it.
    g_portalSoundToggle = 1;

    struct SClick {
        const char* what;
        std::wstring kind, name;
        bool leaving, zoomed;
        std::wstring sound;   // empty: none
        bool camera;
    };
    // Direction follows the z of the portal's hit mesh: 10 and -200 count as forward, -250 as
    // backward. The hog entry sits at the default position and also sounds forward.
    const SClick clicks[] = {
        {"forward, first change of the run", L"portal", L"B1Back2", true, false, L"Perehod_na_sleduyuschii_bek2", true},
        {"backward, the plain variant", L"portal", L"B1Back0", true, false, L"Perehod_na_predyduschii_bek", false},
        {"at -200 still forward", L"portal", L"B1Edge", true, false, L"Perehod_na_sleduyuschii_bek2", false},
        {"zoomed: sound, no camera", L"portal", L"B1Back2", true, true, L"Perehod_na_sleduyuschii_bek", false},
        {"a hidden-object door: sound, no target", L"hog", L"Loft", true, false, L"Perehod_na_sleduyuschii_bek2", false},
        {"a click that does not leave", L"portal", L"B1Back2", false, false, L"", false},
    };
    for (const SClick& c : clicks) {
        // A new world for each row resets the zoom and the recorded calls. The core and its sound
        // system are shared, which is why the sound events are cleared by hand before the click.
        SLevelWorld w(&core);
        w.level.AddEntry(L"portal", L"B1Back2", true, {0.0f, 0.0f, 10.0f});
        w.level.AddEntry(L"portal", L"B1Back0", true, {0.0f, 0.0f, -250.0f});
        w.level.AddEntry(L"portal", L"B1Edge", true, {0.0f, 0.0f, -200.0f});
        w.level.AddEntry(L"hog", L"Loft", true);
        const int target = w.level.AddObject(L"", L"TPOC_B1Back2", true, {300.0f, 0.0f, 100.0f});
        // Links the portal's record index to the target's. Only B1Back2 gets a link, so only its
        // clicks can move the camera.
        w.level.PortalTargets.emplace(w.level.GetObjectIndex(L"B1Back2"), target);
        if (c.zoomed) w.level.ZoomState = 2;
        w.episode.answers[L"IsLeaving"] = c.leaving ? 1 : 0;
        w.episode.answers[L"RunAction"] = 1;
        sound->ClearEvents();

        w.level.OnObjectClicked(w.level.GetObjectIndex(c.name), L"simple", c.kind, c.name);

        // Keeps the start events alone and compares the whole list, so a second sound in one click
        // fails as well as a missing one.
        std::vector<std::wstring> started;
        for (const qrngame::SoundEvent& e : sound->GetEvents())
            if (e.kind == qrngame::SoundEventKind::Start) started.push_back(e.name);
        EXPECT_EQ(started, c.sound.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.sound})
            << c.what;
        EXPECT_EQ(w.episode.Called(L"RunAction(beg_camera_portal_B1Back2,0,null,-1)"), c.camera) << c.what;
        if (c.camera) {
            EXPECT_EQ(w.level.ZoomState, 1) << "zooming toward the target";
        }
        // The cursor goes back on each click that leaves, even when zoomed or without a camera
        // target.
        EXPECT_EQ(w.panel.Called(L"SetCursorKind(0,null,null)"), c.leaving) << c.what;
    }
}
