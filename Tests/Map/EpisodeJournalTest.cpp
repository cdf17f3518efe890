// The running episode showing the map and the diary over its scene: when it
// may open them, the scene's sounds paused and given back, the way back to
// the scene, a journey chosen on the map, and the location the map marks as
// the player's whenever a scene is entered.
#include "Interface/Dnevnik.h"
#include "Interface/Map.h"
#include "Interface/PlayWindows.h"
#include "Logic/BaseEpisod.h"
#include "Logic/StoryDoubles.h"
#include "Map/MapFixture.h"
#include "Shell/AppGlobals.h"

using maptest::MapFixture;

namespace {

// A scene of the episode at its demo path that records its sounds being
// paused and resumed.
class CSceneLevel : public testsupport::CFakeLevel {
public:
    explicit CSceneLevel(const std::wstring& file) : CFakeLevel(file) {}
    std::wstring GetScenePath() override { return L"Data\\Level\\" + GetName(); }
    void PauseSounds() override { Record(L"PauseSounds", L""); }
    void ResumeSounds() override { Record(L"ResumeSounds", L""); }
};

const qrnmath::Vec3f kQuayMarker{-250.0f, 0.0f, -150.0f};

class EpisodeJournal : public MapFixture {
public:
    std::unique_ptr<CMap> map;
    std::unique_ptr<CDnevnik> diary;
    CSceneLevel quay{L"Back_1.xml"};
    CSceneLevel street{L"Back_3.xml"};
    CBaseEpisod episode;
    // The windows' view over the map and the diary, in the episode's context.
    std::unique_ptr<CPlayWindows> windows;
    SGameContext context;

    // The windows the episode sees from now on (either may be missing).
    void UseWindows(CMap* shownMap, CDnevnik* shownDiary) {
        windows = std::make_unique<CPlayWindows>(shownMap, shownDiary, nullptr, nullptr);
        context.windows = windows.get();
        g_map = shownMap;
        g_dnevnik = shownDiary;
    }

    void SetUp() override {
        MapFixture::SetUp();
        map = std::make_unique<CMap>(&core);
        ASSERT_GE(map->Load(L"Data\\Interface\\Map.xml", 9), 0);
        diary = std::make_unique<CDnevnik>(&core);
        ASSERT_GE(diary->Load(L"Data\\Interface\\Dnevnik.xml", 9), 0);
        context.player = &g_currentUser;
        context.panel = &panel;
        UseWindows(map.get(), diary.get());
        episode.SetContext(&context);
        for (CSceneLevel* scene : {&quay, &street}) scene->SetContext(&context);

        SEpisodState& state = g_currentUser.EpisodState;
        state.End = 1;  // work left: the episode does not end under the test
        state.Progress[L"Back_1.xml"].End = 1;
        state.Progress[L"Back_3.xml"].End = 1;
        SActionInfo travel;
        travel.Name = L"a_open_back_Back_1";
        travel.Steps.push_back(testsupport::OpenLevel(L"Back_1.xml"));
        state.Actions.Actions[travel.Name] = travel;
        g_currentUser.MapLocations = {L"Back_1", L"Back_3"};
        g_currentUser.DiaryPages = {L"page_01"};

        // The player in Harbour Street.
        episode.Backs = {&quay, &street};
        episode.Back = &street;
        episode.Mode = episode.RequestedMode = kEpisodBack;
        g_currentUser.MapCurrentLocation = L"Back_3";
    }
    void TearDown() override {
        episode.Backs.clear();
        episode.Back = nullptr;
        episode.Mode = episode.RequestedMode = kEpisodNone;
        UseWindows(nullptr, nullptr);
        MapFixture::TearDown();
    }

    void Frame(float dt = 0.02f) {
        Input();
        episode.Update(dt, &cursor);
        episode.Render();
    }
    // Frames until the mode is `mode` (at most 20 s of play); the distinct
    // modes seen.
    std::vector<int> RunUntil(int mode) {
        std::vector<int> seen{episode.Mode};
        for (int i = 0; i < 1000 && episode.Mode != mode; ++i) {
            Frame();
            if (seen.back() != episode.Mode) seen.push_back(episode.Mode);
        }
        return seen;
    }
};

TEST_F(EpisodeJournal, WithoutItsWindowNeitherOpensNorPausesTheScene) {
    UseWindows(nullptr, nullptr);
    episode.OpenMap();
    episode.OpenDnevnik();
    episode.CloseMap();
    Frame();
    EXPECT_EQ(episode.Mode, kEpisodBack);
    EXPECT_EQ(street.Count(L"PauseSounds"), 0);
}

TEST_F(EpisodeJournal, DiaryAndMapPauseTheSceneAndCloseBackToIt) {
    struct Case {
        const char* what;
        void (CBaseEpisod::*open)();
        int shown;
        std::vector<int> modes;  // from the scene to the shown window, then back
    };
    const Case cases[] = {
        {"diary", &CBaseEpisod::OpenDnevnik, kEpisodDiary,
         {kEpisodBack, kEpisodDiaryOpening, kEpisodDiary, kEpisodDiaryClosing, kEpisodBack}},
        {"map", &CBaseEpisod::OpenMap, kEpisodMap,
         {kEpisodBack, kEpisodMapOpening, kEpisodMap, kEpisodMapClosing, kEpisodBack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        street.calls.clear();
        (episode.*c.open)();
        EXPECT_EQ(episode.Mode, kEpisodBack) << "applied at the end of the frame";
        EXPECT_EQ(street.Count(L"PauseSounds"), 1);
        std::vector<int> seen = RunUntil(c.shown);
        // The scene is drawn under the opening window, not under the shown one.
        const int drawnOpening = street.Count(L"Render");
        Frame();
        EXPECT_EQ(street.Count(L"Render"), drawnOpening);
        if (c.shown == kEpisodDiary)
            diary->RequestClose();
        else
            episode.CloseMap();  // at once
        if (episode.Mode != seen.back()) seen.push_back(episode.Mode);
        const std::vector<int> back = RunUntil(kEpisodBack);
        seen.insert(seen.end(), back.begin() + 1, back.end());
        EXPECT_EQ(seen, c.modes);
        EXPECT_EQ(street.Count(L"ResumeSounds"), 1);
        EXPECT_EQ(street.Count(L"PauseSounds"), 1);
    }
    // A close asked for outside the map changes nothing.
    episode.CloseMap();
    Frame();
    EXPECT_EQ(episode.Mode, kEpisodBack);
    EXPECT_EQ(street.Count(L"ResumeSounds"), 1);
}

TEST_F(EpisodeJournal, OneWindowClosesForTheOtherWithoutGivingTheSoundsBack) {
    episode.OpenMap();
    RunUntil(kEpisodMap);
    episode.CloseMap();
    map->OpenDiaryAfterClose = 1;  // as the panel's diary button does over the map
    EXPECT_EQ(RunUntil(kEpisodDiary),
              (std::vector<int>{kEpisodMapClosing, kEpisodDiaryOpening, kEpisodDiary}));
    diary->RequestClose();
    diary->OpenMapAfterClose = 1;  // as the panel's map button does over the diary
    EXPECT_EQ(RunUntil(kEpisodMap),
              (std::vector<int>{kEpisodDiary, kEpisodDiaryClosing, kEpisodMapOpening, kEpisodMap}));
    EXPECT_EQ(street.Count(L"ResumeSounds"), 0);
    EXPECT_EQ(street.Count(L"PauseSounds"), 3);  // each opening pauses; resuming is once
    episode.CloseMap();
    RunUntil(kEpisodBack);
    EXPECT_EQ(street.Count(L"ResumeSounds"), 1);
}

TEST_F(EpisodeJournal, AJourneyByTheMapEntersTheChosenSceneAndMarksIt) {
    episode.OpenMap();
    RunUntil(kEpisodMap);
    PointAt(kQuayMarker);
    Input(1);
    episode.Update(0.02f, &cursor);
    episode.Render();
    Input(0);
    episode.Update(0.02f, &cursor);
    episode.Render();
    EXPECT_EQ(episode.Mode, kEpisodMapClosing);
    EXPECT_EQ(map->GetPendingAction(), L"a_open_back_Back_1");

    const std::vector<int> seen = RunUntil(kEpisodBack);
    EXPECT_EQ(seen, (std::vector<int>{kEpisodMapClosing, kEpisodLeaveBack, kEpisodEnterBack, kEpisodBack}));
    EXPECT_EQ(episode.Back, &quay);
    EXPECT_TRUE(street.Called(L"UnLoad(3)"));
    EXPECT_TRUE(quay.Called(L"StartBack(1)"));
    EXPECT_EQ(g_currentUser.EpisodState.CurrentBack, L"Back_1.xml");
    EXPECT_EQ(g_currentUser.MapCurrentLocation, L"Back_1");
    EXPECT_TRUE(map->GetPendingAction().empty());
}

}  // namespace
