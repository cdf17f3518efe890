// The travel map over the demo's Map.xml: its locations, the opening and
// closing, the device's lights, the clicks and the check marks, what is
// drawn, and the route search with scenes.
#include <tinyxml.h>

#include <span>

#include "Shell/AppGlobals.h"
#include "Interface/Map.h"
#include "Interface/MapRoute.h"
#include "QRNCore/Utf.h"
#include "Levels/BaseLevel.h"
#include "Map/MapFixture.h"
#include "QRNGame/StaticObject3D.h"

using maptest::CMapEpisod;
using maptest::CProbeBack;
using maptest::MapFixture;

namespace {

// Points are in the interface space that PointAt takes: x runs right, z runs up, and the origin is
// the middle of the window. PointAt turns this one into window pixel 262, 534 (-250 + 512 and 384
// + 150).
const qrnmath::Vec3f kQuay{-250.0f, 0.0f, -150.0f};
const qrnmath::Vec3f kStreet{20.0f, 0.0f, 10.0f};
const qrnmath::Vec3f kGallery{260.0f, 0.0f, 190.0f};
// A point on the check mark that switches g_currentUser.MapShowLocations, not on a location.
const qrnmath::Vec3f kWorkCheck{-380.0f, 0.0f, -250.0f};

// A level at its demo path whose morph object waits to be found.
class CMorphLevel : public CBaseLevel {
public:
    CMorphLevel(qrngame::CGameCore* core, const std::wstring& file) : CBaseLevel(core) { SetName(file); }
    std::wstring GetScenePath() override { return L"Data\\Level\\" + GetName(); }
    bool HasActiveMorph() override { return true; }
};

// The scenes are owned by the unique_ptrs, while the episode holds plain pointers to them, so a
// test that replaces a scene must also replace its entry in episode.backs or episode.current.
class MapTest : public MapFixture {
public:
    // Built in SetUp and not with the fixture, because the base SetUp must first open the window,
    // load the texts and sounds and set the globals.
    std::unique_ptr<CMap> map;
    CMapEpisod episode;
    std::unique_ptr<CProbeBack> quay, street, loft, gallery;

    void SetUp() override {
        MapFixture::SetUp();
        map = std::make_unique<CMap>(&core);
        ASSERT_GE(map->Load(L"Data\\Interface\\Map.xml", 9), 0);
        quay = std::make_unique<CProbeBack>(&core, L"Back_1.xml", false);
        street = std::make_unique<CProbeBack>(&core, L"Back_3.xml", false);
        loft = std::make_unique<CProbeBack>(&core, L"Back_3_Hog.xml", false);
        gallery = std::make_unique<CProbeBack>(&core, L"Back_4.xml", false);
        episode.backs = {quay.get(), street.get(), loft.get(), gallery.get()};
        episode.current = street.get();
        // Back_4 is left out on purpose: the gallery starts locked, and tests that need it open
        // add it to this list.
        g_currentUser.MapLocations = {L"Back_1", L"Back_3", L"Back_3_Hog"};
        g_currentUser.MapCurrentLocation = L"Back_3";
        // Stage 2 is what the map itself stores once its tutorial has been shown, so openings in
        // the tests stay free of the pop-up unless a test sets the stage back to 0.
        g_currentUser.MapHintStage = 2;
    }

    // The reference points into the map's own list, so later refreshes show through it. Look the
    // location up again after a new Load.
    const SMapLocation& At(const std::wstring& name) {
        for (const SMapLocation& l : map->GetLocations())
            if (l.Name == name) return l;
        // Static, so that the reference returned for an unknown name outlives the call.
        static SMapLocation none;
        return none;
    }
    // Opens the map and runs its opening to the end.
    void OpenShown() {
        map->OpenFromScene(&episode);
        int frames = 0;
        // An opening of 4/3 s takes about 80 of these frames. The limit of 200 ends the loop if
        // the animation never reports its end, and the assertion on state 0 (shown and at rest)
        // then fails.
        while (!map->AnimateWindow(1.0f / 60.0f) && ++frames < 200) {}
        ASSERT_EQ(map->GetAnimState(), 0);
    }
    // A click (press, then release) at a point; the update's answers.
    std::pair<int, int> ClickAt(const qrnmath::Vec3f& point) {
        PointAt(point);
        // The move queued by PointAt is still waiting, so this one pump delivers the move and the
        // press together and the map sees the press at the new point.
        Input(1);
        const int pressed = map->Update(1.0f / 60.0f, &cursor);
        Input(0);
        // The map needs an update of its own for the press and another for the release, since a
        // location answers on the release. Travelling therefore gives the pair 0, 1.
        const int released = map->Update(1.0f / 60.0f, &cursor);
        return {pressed, released};
    }
    // Seconds of closing until AnimateWindow answers 1.
    float CloseSeconds() {
        // The step that finishes the closing is not added, so the result can be up to 0.01 s
        // short, which the callers' tolerance of 0.02 covers. The 5 s limit keeps a closing that
        // does not end from hanging the test.
        float t = 0.0f;
        while (!map->AnimateWindow(0.01f) && t < 5.0f) t += 0.01f;
        return t;
    }
};

}  // namespace

TEST_F(MapTest, DemoLocationsLoadInOrderWithTheirParts) {
    const auto& all = map->GetLocations();
    // The shown places first; then Greta's Workshop's rooms (the cellar's
    // work counting for the hall) and the mini-games waiting for items,
    // places of routes only: no parts.
    ASSERT_EQ(all.size(), 14u);
    // A view of the first five entries of the map's own list, not a copy. The size check above
    // must pass first, or the span would reach past the end.
    const std::span<const SMapLocation> locations(all.data(), 5);
    for (size_t n = 5; n < all.size(); ++n) {
        SCOPED_TRACE(std::string(all[n].Name.begin(), all[n].Name.end()));
        EXPECT_EQ(all[n].InMap, 0);
        EXPECT_EQ(all[n].Bonus, 1);
        EXPECT_FALSE(all[n].Marker || all[n].Trigger);
        EXPECT_FALSE(all[n].Neighbours.empty());
    }
    EXPECT_EQ(all[6].Name, L"Back_14");
    EXPECT_EQ(all[6].ParentBack, L"Back_45");
    EXPECT_EQ(locations[0].Name, L"Back_1");
    EXPECT_EQ(locations[0].Text, L"Amber Quay");
    EXPECT_EQ(locations[0].LevelPath, L"Data\\Level\\Back_1.xml");
    EXPECT_EQ(locations[0].OpenBackAction, L"Back_1");
    ASSERT_EQ(locations[1].Neighbours.size(), 2u);
    EXPECT_EQ(locations[1].Neighbours[1].Name, L"Back_4");
    EXPECT_EQ(locations[1].Neighbours[1].Portal, L"B3Back4");
    EXPECT_EQ(locations[2].ParentBack, L"Back_3");
    EXPECT_EQ(locations[4].Bonus, 1);
    for (const SMapLocation& l : locations) {
        SCOPED_TRACE(std::string(l.Name.begin(), l.Name.end()));
        EXPECT_TRUE(l.Marker && l.Lock && l.WorkGlow && l.CurrentGlow && l.WorkSign && l.HereSign && l.Trigger);
    }
    for (int part = 0; part < CMap::kDevicePartCount; ++part) EXPECT_NE(map->GetDevicePart(0, part), nullptr);
    // The two sides of the device differ: side 0 has every part, while side 1 has no glass, so
    // code that walks the parts of side 1 must expect a null.
    EXPECT_EQ(map->GetDevicePart(1, CMap::kGlass), nullptr);
}

TEST_F(MapTest, FormFaultsAreWarnedAndLeftOut) {
    // A Level without Name, a Sosed before ParentBack, a neighbour that is
    // no location, and more Level elements than the map holds.
    std::string xml = "<Form>"
                      "<Level AtionBackOpen='x'/>"
                      "<Level Name='A'><Sosed Name='B' Portal='PB'/><ParentBack Name='B'/>"
                      "<Sosed Name='Nowhere' Portal='PN'/></Level>";
    // With the nameless Level and A these make 1 + 1 + 105 = 107 elements, seven more than the 100
    // the map keeps. InMap 0 marks them as places of routes, which need no drawn parts.
    for (int i = 0; i < 105; ++i) xml += "<Level Name='L" + std::to_string(i) + "'><InMap Value='0'/></Level>";
    xml += "</Form>";
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    // Must exist before Load, since the warnings are written while the form is read.
    testsupport::LogCatcher log;
    CMap fresh(&core);
    fresh.Load(doc.RootElement(), 9);
    // The nameless Level takes no place in the list, so A comes first, yet it still counts in the
    // 107 of the warning below.
    ASSERT_EQ(fresh.GetLocations().size(), 100u);
    const SMapLocation& a = fresh.GetLocations()[0];
    EXPECT_EQ(a.Name, L"A");
    EXPECT_EQ(a.ParentBack, L"B");
    ASSERT_EQ(a.Neighbours.size(), 1u);
    // B is dropped because its Sosed stands before the ParentBack, but Nowhere stays in the list
    // although it is warned about, so a neighbour's name need not match a location.
    EXPECT_EQ(a.Neighbours[0].Name, L"Nowhere");
    EXPECT_EQ(log.Count(L"without a Name"), 1);
    EXPECT_EQ(log.Count(L"Sosed before its ParentBack"), 1);
    EXPECT_EQ(log.Count(L"neighbour Nowhere"), 1);
    EXPECT_EQ(log.Count(L"107 Level elements"), 1);
}

TEST_F(MapTest, OpeningRefreshesTheLocationsAndShowsTheTutorialOnce) {
    g_sceneHintMenu = &hints;
    g_currentUser.MapHintStage = 0;
    // Set before the opening, because the opening is what asks the scenes and stores their answers
    // in the locations.
    street->SetWork(true);
    map->OpenFromScene(&episode);
    EXPECT_TRUE(Playing(L"Perehod_na_kartu"));
    EXPECT_EQ(At(L"Back_1").Known, 1);
    EXPECT_EQ(At(L"Back_4").Known, 0);
    EXPECT_EQ(At(L"Back_3").IsCurrent, 1);
    EXPECT_EQ(At(L"Back_3").HasWork, 1);
    // Back_12 belongs to the bonus game, and the fixture plays game 1.
    EXPECT_EQ(At(L"Back_12").InCurrentGame, 0);
    EXPECT_EQ(g_currentUser.MapHintStage, 2);
    EXPECT_EQ(hints.calls, (std::vector<std::wstring>{L"SelectHint(HintMap)",
                                                      L"Show(0 0 78,1,0,0,0.000000,2.000000,1,4)"}));
    hints.calls.clear();
    // The stage is now 2, so a second opening must leave the pop-up alone.
    map->OpenFromScene(&episode);
    EXPECT_TRUE(hints.calls.empty());

    // The opening lasts 4/3 s.
    float t = 0.0f;
    while (!map->AnimateWindow(0.01f)) t += 0.01f;
    EXPECT_NEAR(t, 1.33f, 0.02f);
    EXPECT_FLOAT_EQ(map->GetMapAlpha(), 1.0f);
}

TEST_F(MapTest, LightsComeOnInTurnAndTheHalvesSlideApart) {
    map->OpenFromScene(&episode);
    // Read after the opening has started and before its first step, while the halves are still
    // together.
    const float restX = map->GetDevicePart(0, CMap::kHandle)->GetPosition3D().x;
    struct Step {
        float open;
        std::vector<int> lit;  // parts of the left side at alpha 1
    };
    // Each row gives a point of the opening and the complete set of parts lit by then. Parts not
    // listed must still be at alpha 0, so a light that comes on too early fails as well.
    const Step steps[] = {
        {0.27f, {}},
        {0.31f, {CMap::kRedButton, CMap::kGlass}},
        {0.39f, {CMap::kRedButton, CMap::kGlass, CMap::kUpperLight1, CMap::kUpperLight2, CMap::kBlue1}},
        {0.48f, {CMap::kRedButton, CMap::kGlass, CMap::kUpperLight1, CMap::kUpperLight2, CMap::kBlue1,
                 CMap::kBlue2, CMap::kBlue3, CMap::kBlue4, CMap::kRedLight}},
    };
    float open = 0.0f;
    for (const Step& step : steps) {
        // The opening value grows by 0.75 a second, so a difference in it is divided by 0.75 to
        // get the time to pass. From 0.27 to 0.31 that is 0.04 / 0.75, about 0.053 s.
        map->AnimateWindow((step.open - open) / 0.75f);
        open = step.open;
        SCOPED_TRACE(step.open);
        for (int part = CMap::kRedButton; part <= CMap::kRedLight; ++part) {
            const bool lit = std::find(step.lit.begin(), step.lit.end(), part) != step.lit.end();
            EXPECT_FLOAT_EQ(map->GetDevicePart(0, part)->GetAlpha(), lit ? 1.0f : 0.0f) << part;
        }
    }
    // From 0.48 the remaining 0.27 takes 0.36 s. By then both halves have moved 207.5 outward, the
    // left one to smaller x and the right one from 50 to 257.5.
    map->AnimateWindow((0.75f - open) / 0.75f);
    EXPECT_NEAR(map->GetDevicePart(0, CMap::kHandle)->GetPosition3D().x, restX - 207.5f, 0.5f);
    EXPECT_NEAR(map->GetDevicePart(1, CMap::kRedLight)->GetPosition3D().x, 50.0f + 207.5f, 0.5f);
}

TEST_F(MapTest, ClickOnAnotherLocationTravelsThere) {
    OpenShown();
    const auto [pressed, released] = ClickAt(kQuay);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(released, 1);
    // State -1 is closing. The travel is kept as a pending action meanwhile, and the scene changes
    // when RunPendingOpenBack is called.
    EXPECT_EQ(map->GetAnimState(), -1);
    EXPECT_EQ(map->GetPendingAction(), L"a_open_back_Back_1");
    EXPECT_TRUE(Playing(L"I_Zakrytie_karty"));
    EXPECT_TRUE(Playing(L"Perehod_na_sleduyuschii_bek"));
    EXPECT_TRUE(panel.Called(L"StopHintEffects()"));
    // Travelling closes the map faster than a click on the current location, which takes 2 s.
    EXPECT_NEAR(CloseSeconds(), 0.91f, 0.02f);
    EXPECT_EQ(map->RunPendingOpenBack(), 1);
    EXPECT_TRUE(episode.Called(L"RunAction(a_open_back_Back_1,0,null,-1)"));
    // The first call used the action up, so a repeated call answers 0 and cannot open the scene
    // twice.
    EXPECT_EQ(map->RunPendingOpenBack(), 0);
}

TEST_F(MapTest, ClickOnTheCurrentOrALockedLocation) {
    OpenShown();
    // Locked: no hover, no click.
    EXPECT_EQ(ClickAt(kGallery).second, 0);
    // A locked location keeps the resting value -1 even with the cursor on it, while an open one
    // climbs to 1.01.
    EXPECT_FLOAT_EQ(At(L"Back_4").Hover, -1.0f);
    // Current: the map closes with its sounds, slowly, and runs nothing.
    EXPECT_EQ(ClickAt(kStreet).second, 1);
    EXPECT_TRUE(map->GetPendingAction().empty());
    EXPECT_NEAR(CloseSeconds(), 2.0f, 0.02f);
    EXPECT_EQ(map->RunPendingOpenBack(), 0);
}

TEST_F(MapTest, ThePopUpBlocksTheControlsAndSpendsTheClickThatClosesIt) {
    // The fixture's stage of 2 keeps the opening from showing the tutorial, so the pop-up's state
    // comes from the answers set here alone.
    g_sceneHintMenu = &hints;
    OpenShown();
    hints.answers[L"IsShown"] = 1;
    // A press on the check mark is blocked.
    PointAt(kWorkCheck);
    Input(1);
    EXPECT_EQ(map->Update(0.016f, &cursor), 0);
    EXPECT_EQ(g_currentUser.MapShowLocations, 1);
    Input(0);
    map->Update(0.016f, &cursor);
    EXPECT_EQ(hints.Count(L"Hide"), 1);
    // The click that closes it over a location does not travel.
    hints.answers[L"IsShown"] = 1;
    hints.calls.clear();
    EXPECT_EQ(ClickAt(kQuay).second, 0);
    EXPECT_EQ(hints.Count(L"Hide"), 1);
    EXPECT_EQ(map->GetAnimState(), 0);
    EXPECT_TRUE(map->GetPendingAction().empty());
    // Nor does the click on its OK, which closes it by itself.
    PointAt(kQuay);
    Input(1);
    map->Update(0.016f, &cursor);
    Input(0);
    // Set between press and release, so the pop-up reports its own closing in the very update in
    // which the location would otherwise take the click.
    hints.answers[L"Update"] = 0x80;
    EXPECT_EQ(map->Update(0.016f, &cursor), 0);
    EXPECT_EQ(map->GetAnimState(), 0);
    EXPECT_TRUE(map->GetPendingAction().empty());
    // With nothing shown (the flag stands then too) a click travels.
    hints.answers[L"IsShown"] = 0;
    // The flag in Update's answer is not enough to swallow a click: the pop-up must also have been
    // shown. Without that check a standing flag would block all travel.
    EXPECT_EQ(ClickAt(kQuay).second, 1);
    hints.answers[L"Update"] = 0;
    // The click above left the map closing, and the check mark has to be tried on a map that is
    // fully shown.
    OpenShown();
    // Without the pop-up the check mark toggles on a press.
    hints.answers[L"IsShown"] = 0;
    PointAt(kWorkCheck);
    Input(1);
    map->Update(0.016f, &cursor);
    // The check mark acts on the press, unlike a location, so the value has already gone from 1 to
    // 0 before the button comes up.
    EXPECT_EQ(g_currentUser.MapShowLocations, 0);
    EXPECT_EQ(map->GetHoverFlag(0), 1);
    Input(0);
}

TEST_F(MapTest, WhatIsDrawnFollowsKnownWorkAndTheGame) {
    quay->SetWork(true);
    street->SetWork(true);
    OpenShown();
    auto frame = Drawn([&] { map->Render(); });
    EXPECT_EQ(Count(frame, L"Back_1"), 1);
    EXPECT_EQ(Count(frame, L"Back_4"), 0);
    // A location of this game that is not known yet is drawn as its lock in place of its picture,
    // while one of the other game is not drawn at all.
    EXPECT_EQ(Count(frame, L"Back_4_zamok"), 1);
    EXPECT_EQ(Count(frame, L"Back_12"), 0);
    EXPECT_EQ(Count(frame, L"Back_1_ef1"), 1);
    EXPECT_EQ(Count(frame, L"Back_1_vosklznak"), 1);
    EXPECT_EQ(Count(frame, L"Back_3_ef2"), 1);
    EXPECT_EQ(Count(frame, L"Back_3_vosklznak"), 1);
    EXPECT_EQ(Count(frame, L"Back_3_nogiBack"), 1);
    EXPECT_EQ(Count(frame, L"Galka_flashka"), 1);

    // Read at drawing time, so the next frame follows it with no refresh. It hides the signs of
    // work but leaves the mark of the current location.
    g_currentUser.MapShowLocations = 0;
    frame = Drawn([&] { map->Render(); });
    EXPECT_EQ(Count(frame, L"Back_1_ef1"), 0);
    EXPECT_EQ(Count(frame, L"Back_1_vosklznak"), 0);
    EXPECT_EQ(Count(frame, L"Back_3_vosklznak"), 0);
    EXPECT_EQ(Count(frame, L"Back_3_nogiBack"), 1);

    // The bonus game: its chart, only its places, no morph check mark.
    g_currentUser.CurrentGame = 2;
    g_currentUser.MapLocations.push_back(L"Back_12");
    // Unlike the check marks, the known and current-game flags are stored in the locations, so a
    // change of game or of MapLocations shows after a refresh.
    map->RefreshLocations(&episode);
    frame = Drawn([&] { map->Render(); });
    EXPECT_EQ(Count(frame, L"Back_12"), 1);
    EXPECT_EQ(Count(frame, L"Back_1"), 0);
    EXPECT_EQ(Count(frame, L"Galka_flashka"), 0);
    EXPECT_EQ(Count(frame, L"S_karta_back"), 1);
}

TEST_F(MapTest, AWaitingMorphIsMarkedAtItsKnownLocation) {
    CMorphLevel streetLevel(&core, L"Back_3.xml");
    CMorphLevel galleryLevel(&core, L"Back_4.xml");  // not known yet
    episode.backs = {quay.get(), &streetLevel, &galleryLevel};
    OpenShown();
    EXPECT_EQ(At(L"Back_3").HasMorph, 1);
    // Its level does answer that a morph waits, but the location is locked, and marking it would
    // give away a place the player has not reached.
    EXPECT_EQ(At(L"Back_4").HasMorph, 0);
    EXPECT_EQ(At(L"Back_1").HasMorph, 0);
    EXPECT_EQ(Count(Drawn([&] { map->Render(); }), L"Flashka"), 1);
    g_currentUser.MapShowFlashka = 0;
    EXPECT_EQ(Count(Drawn([&] { map->Render(); }), L"Flashka"), 0);
}

TEST_F(MapTest, HoveredNameShowsOnItsPlate) {
    OpenShown();
    PointAt(kQuay);
    // No button changes here; the call delivers the queued cursor move to the input before the
    // updates.
    Input();
    // 30 updates of 0.02 s give the hover 0.6 s, enough to reach its end value of 1.01.
    for (int i = 0; i < 30; ++i) map->Update(0.02f, &cursor);
    EXPECT_FLOAT_EQ(At(L"Back_1").Hover, 1.01f);
    const auto frame = Drawn([&] { map->Render(); });
    EXPECT_EQ(Count(frame, L"Lokaciya_name_back"), 1);
    EXPECT_EQ(Count(frame, L"Lokaciya_name_left"), 1);
}

TEST_F(MapTest, RouteFromTheSceneAndTheMapHint) {
    episode.current = quay.get();
    gallery->SetWork(true);
    // The search does not enter unknown locations, so the gallery must be known before its work
    // can be a goal.
    g_currentUser.MapLocations.push_back(L"Back_4");
    EXPECT_EQ(map->FindRoute(&episode), L"B1Back2");
    // Steps count the locations between start and goal: quay, street, gallery has one. A goal next
    // door gives 0, the same as no route, so HintLocation (-1 for none) is what tells these apart.
    EXPECT_EQ(map->LastRoute().RouteSteps, 1);
    EXPECT_EQ(map->LastRoute().HintLocation, 3);
    map->StartHint();
    EXPECT_FLOAT_EQ(map->GetHintTarget().x, kGallery.x);

    // From a scene that is not on the map nothing of the last search stays.
    CProbeBack elsewhere(&core, L"Back_21_MG13.xml", false);
    episode.current = &elsewhere;
    EXPECT_EQ(map->FindRoute(&episode), L"");
    EXPECT_EQ(map->LastRoute().RouteSteps, 0);
    EXPECT_EQ(map->LastRoute().HintLocation, -1);

    // The armed hint starts the panel's effect once the map is shown.
    episode.current = quay.get();
    // The search from elsewhere cleared the goal, so it has to be found again before the hint is
    // armed.
    map->FindRoute(&episode);
    OpenShown();
    map->StartHint();
    // The hint starts from the passing update and needs no cursor.
    map->Update(0.02f, nullptr);
    EXPECT_TRUE(panel.Called(L"ShowHintAtPoint(260.000000,0.000000,190.000000,null,0)"));
    EXPECT_EQ(map->GetHintState(), 2);
}

// Over the demo's map, from every scene and with work in every set of
// scenes: the route asked on the way answers as the search over every
// scene's answer did, and asks no scene beyond the goal.
TEST_F(MapTest, TheRouteAskedOnTheWayAnswersAsTheSearchOverEveryScene) {
    g_currentUser.MapLocations = {L"Back_1", L"Back_3", L"Back_3_Hog", L"Back_4"};
    const std::vector<CProbeBack*> scenes = {quay.get(), street.get(), loft.get(), gallery.get()};
    for (CProbeBack* from : scenes)
        for (unsigned mask = 0; mask < 16; ++mask) {
            // Bit i gives work to scene i, so mask 5 (binary 0101) means the quay and the loft.
            // Four starts with 16 masks make 64 cases.
            for (size_t i = 0; i < scenes.size(); ++i) scenes[i]->SetWork(((mask >> i) & 1) != 0);
            // Before: every location's answer first, then the search.
            map->RefreshLocations(&episode);
            // A copy of the locations with every work flag already filled in, so this search asks
            // no scene and serves as the reference.
            std::vector<SRouteNode> graph;
            for (const SMapLocation& l : map->GetLocations()) {
                SRouteNode node;
                node.Name = l.Name;
                node.ParentBack = l.ParentBack;
                node.Known = l.Known;
                node.HasWork = l.HasWork;
                node.Neighbours = l.Neighbours;
                graph.push_back(node);
            }
            SRouteResult before;
            const std::wstring portal = FindMapRoute(graph, FindRouteStart(graph, from->GetName()), before);
            // The refresh above asked the scenes too, so the counters restart here to count the
            // questions of FindRoute alone.
            for (CProbeBack* scene : scenes) scene->asked = 0;
            episode.current = from;
            SCOPED_TRACE(qrncore::WideToUtf8(from->GetName()) + " work mask " + std::to_string(mask));
            EXPECT_EQ(map->FindRoute(&episode), portal);
            EXPECT_EQ(map->LastRoute().RouteSteps, before.RouteSteps);
            EXPECT_EQ(map->LastRoute().HintLocation, before.HintLocation);
            int asked = 0;
            for (CProbeBack* scene : scenes) {
                EXPECT_LE(scene->asked, 1);
                asked += scene->asked;
            }
            // Zero steps alone could also mean that nothing was found, hence the check of
            // HintLocation. With the goal next to the start, at least one of the four scenes must
            // go unasked.
            if (before.HintLocation >= 0 && before.RouteSteps == 0) {
                EXPECT_LE(asked, 3) << "only the neighbours";
            }
        }
}

TEST_F(MapTest, SetCurrentLocationFollowsTheScenePath) {
    map->SetCurrentLocation(L"Data\\Level\\Back_4.xml");
    EXPECT_EQ(g_currentUser.MapCurrentLocation, L"Back_4");
    map->SetCurrentLocation(L"Data\\Level\\Back_21_MG13.xml");
    // This scene is not among the map's locations, so the last one that was stays current.
    EXPECT_EQ(g_currentUser.MapCurrentLocation, L"Back_4");
}
