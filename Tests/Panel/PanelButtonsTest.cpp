// The panel's buttons and what each reports to the episode, the tutorial
// gate in front of them, the sliding strip and its sounds, and the modes.
#include "PanelTestSupport.h"

#include "Interface/Dnevnik.h"
#include "Interface/Map.h"
#include "QRNGame/GUILabel.h"
#include "Shell/AppGlobals.h"

namespace paneltest {
namespace {

// Two separate pop-ups stand behind the globals that the panel asks: the scene's and the panel's
// own. SetUp points the globals at this fixture's members for each test and unlocks the map, so
// that by default every button can react.
class PanelButtons : public PanelTest {
protected:
    CHintMenu sceneHints{&core};
    CHintMenu panelHints{&core};

    void SetUp() override {
        PanelTest::SetUp();
        ASSERT_EQ(sceneHints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
        ASSERT_EQ(panelHints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
        // A name only the tests use, for the panel's own pop-up.
        g_sceneHintMenu = &sceneHints;
        g_panelHintMenu = &panelHints;
        g_currentUser.MapUnlocked = 1;
        // The recording episode gives these as return values: the hint button is allowed, and a
        // hint was shown.
        episode.answers[L"OnHintButton"] = 1;
        episode.answers[L"ShowHint"] = 1;
    }
    // The assertions end only this helper, not the calling test; the failure is still recorded.
    static void ShowTutorial(CHintMenu& menu, const wchar_t* name) {
        const qrnmath::Vec3f point{0.0f, 0.0f, 100.0f};
        ASSERT_EQ(menu.SelectHint(name), 1) << qrncore::WideToUtf8(name);
        ASSERT_EQ(menu.Show(&point, 1, 1, 0, 0.0f, 2.0f, 1, 8), 1);
        ASSERT_TRUE(menu.IsShown());
    }
};

// The reaction must match the recorded call letter for letter, brackets included.
struct SButton {
    const wchar_t* name;
    float x, y;
    const wchar_t* reaction;  // the episode's call it makes
};
// A charge held at its limit (60) + 1: the hint or skip is ready.
constexpr float kCharged = 61.0f;

// Positions are in screen pixels: diary and map at the bottom left, menu and hint at the bottom
// right.
const SButton kDiary{L"diary", 42, 722, L"OpenDnevnik()"};
const SButton kMap{L"map", 110, 722, L"OpenMap()"};
const SButton kMenu{L"menu", 914, 722, L"RequestPauseMenu()"};
const SButton kHint{L"hint", 982, 722, L"ShowHint()"};

TEST_F(PanelButtons, ATutorialBlocksEveryButtonButTheOneItExplains) {
    // A scene pop-up frees only the button it explains, and HintLeyka explains none. The panel's
    // own pop-up blocks all four, even when the scene's would free one, as the last case shows.
    struct Case {
        const wchar_t* scenePopUp;  // shown hint name, or null
        const wchar_t* panelPopUp;
        std::vector<const wchar_t*> working;  // buttons that react
        const wchar_t* endAction;             // run by the explained button's click
    } cases[] = {
        {nullptr, nullptr, {L"diary", L"map", L"menu", L"hint"}, nullptr},
        {L"HintLeyka", nullptr, {}, nullptr},
        {L"HintDnevnik", nullptr, {L"diary"}, L"a_end_HintDnevnik"},
        {L"HintKarta", nullptr, {L"map"}, L"a_end_HintKarta"},
        {L"HintHint", nullptr, {L"hint"}, L"a_end_HintHint"},
        {L"HintHintHOG", nullptr, {L"hint"}, L"a_end_HintHintHOG"},
        {nullptr, L"HintPortal", {}, nullptr},
        {L"HintHint", L"HintPortal", {}, nullptr},
    };
    for (const Case& c : cases) {
        const std::string what = qrncore::WideToUtf8(std::wstring(c.scenePopUp ? c.scenePopUp : L"-") + L"/" +
                                                     (c.panelPopUp ? c.panelPopUp : L"-"));
        // Drops what the case before left behind, so that each case has only its own pop-ups.
        sceneHints.Hide(1, 0.0f);
        panelHints.Hide(1, 0.0f);
        if (c.scenePopUp) ShowTutorial(sceneHints, c.scenePopUp);
        if (c.panelPopUp) ShowTutorial(panelHints, c.panelPopUp);
        // The recorded end action does not hide the pop-up, so it stands for all four clicks and
        // the buttons after the explained one must still be blocked.
        for (const SButton& button : {kDiary, kMap, kMenu, kHint}) {
            episode.calls.clear();
            g_currentUser.HintTimer = kCharged;  // the hint is ready for each click
            Click(button.x, button.y);
            // Compares the text, since equal literals need not share an address.
            const bool works = std::find_if(c.working.begin(), c.working.end(), [&](const wchar_t* name) {
                                   return std::wstring(name) == button.name;
                               }) != c.working.end();
            EXPECT_EQ(episode.Called(button.reaction), works) << what << " " << qrncore::WideToUtf8(button.name);
            if (works && c.endAction) {
                EXPECT_TRUE(episode.Called(std::wstring(L"RunAction(") + c.endAction + L",0,null,-1)")) << what;
            }
        }
        // The hint button is drawn dimmed while it is blocked.
        const bool hintWorks = std::find_if(c.working.begin(), c.working.end(), [](const wchar_t* name) {
                                   return std::wstring(name) == L"hint";
                               }) != c.working.end();
        // The value follows the hint button alone: under HintDnevnik the diary button works, yet
        // this is 0.
        EXPECT_EQ(panel->GetButtonsEnabled(), hintWorks ? 1 : 0) << what;
    }
}

// An episode whose item take ends the tutorial pop-up, as a story action may.
class CTakeEndsTutorial : public testsupport::CRecordingEpisod {
public:
    // Null until the test sets it, so actions run while the strip is prepared do not end the
    // pop-up.
    CHintMenu* tutorial = nullptr;
    bool ended = false;
    // Hides the pop-up in the middle of the panel's frame, on the take of any item, and then lets
    // the base record the action and answer as usual.
    int RunAction(const std::wstring& action, ERunType type, const SActionStep* pattern, int mask) override {
        if (tutorial && action.starts_with(L"gpanel_in_cursor_")) {
            tutorial->Hide(1, 0.0f);
            ended = true;
        }
        return CRecordingEpisod::RunAction(action, type, pattern, mask);
    }
};

TEST_F(PanelButtons, TheGateIsTheOneStandingWhenTheFrameBegins) {
    CTakeEndsTutorial story;
    story.answers = episode.answers;
    panel->SetEpisode(&story);
    ASSERT_TRUE(panel->AddItem(L"OilCan"));
    OpenStrip();
    ShowTutorial(sceneHints, L"HintLeyka");
    // Set last, when the item is in the strip and the pop-up is up, so only the click below can
    // end it.
    story.tutorial = &sceneHints;
    // The frame whose item click ends the pop-up still keeps the buttons
    // blocked; the next frame frees them.
    MoveTo(PlaceX(0), kPlaceY);
    Button(qrncore::MOUSE_LEFT, true);
    Frame();
    // The take may come with the press or with the release. The release frame is run only if the
    // press did not do it, so the check below always follows the very frame that ended the pop-up.
    if (!story.ended) {
        Button(qrncore::MOUSE_LEFT, false);
        Frame();
    }
    ASSERT_TRUE(story.ended);
    EXPECT_FALSE(sceneHints.IsShown());
    // The pop-up is already gone, but the gate was read at the start of this frame, so the buttons
    // are still blocked.
    EXPECT_EQ(panel->GetButtonsEnabled(), 0);
    Button(qrncore::MOUSE_LEFT, false);
    Frame();
    EXPECT_EQ(panel->GetButtonsEnabled(), 1);
    // The panel belongs to the fixture and outlives the local story, so it gets the fixture's
    // episode back.
    panel->SetEpisode(&episode);
}

TEST_F(PanelButtons, TheLockedMapNeitherReactsNorShowsAndTheButtonsWaitForAnEpisode) {
    g_currentUser.MapUnlocked = 0;
    Click(kMap.x, kMap.y);
    EXPECT_FALSE(episode.Called(L"OpenMap()"));
    panel->Render();

    g_currentUser.MapUnlocked = 1;
    // Without an episode the clicks have nobody to report to and must do nothing; drawing must
    // also work.
    panel->SetEpisode(nullptr);
    Click(kMenu.x, kMenu.y);
    Click(kMap.x, kMap.y);
    EXPECT_FALSE(episode.Called(L"RequestPauseMenu()"));
    EXPECT_FALSE(episode.Called(L"OpenMap()"));
    panel->Render();

    // Over the map the map button closes it again.
    panel->SetEpisode(&episode);
    // Mode 13 is the map on display, where the same button asks to close instead of open.
    episode.answers[L"GetMode"] = 13;
    Click(kMap.x, kMap.y);
    EXPECT_TRUE(episode.Called(L"CloseMap()"));
}

// From one window to the other the panel does not open the second directly. It asks the shown one
// to close and sets that window's flag, which tells it to open the other afterwards: the map over
// the diary sets the diary's flag to 1, the diary over the map sets the map's.
TEST_F(PanelButtons, DiaryAndMapButtonsOverTheWindowsCloseOneToOpenTheOther) {
    CMap map(&core);
    CDnevnik diary(&core);
    g_map = &map;
    g_dnevnik = &diary;
    struct Case {
        const char* what;
        int display;
        bool flashing;  // a new page flashes the diary button
        SButton button;
        const wchar_t* call;   // the episode's, or null
        bool diaryCloses;      // the shown diary was asked to close
        int openMapAfter;      // the diary's flag afterwards (set to 2 before)
        int openDiaryAfter;    // the map's flag afterwards
        const wchar_t* sound;  // the panel's sound, or null
    };
    // Displays are 1 for the scene, 8 for the diary and 13 for the map. A flashing button silences
    // only the opening sound; closing the diary sounds either way.
    const Case cases[] = {
        {"diary in the scene", 1, false, kDiary, L"OpenDnevnik()", false, 0, 0, L"Otkrytie_dnevnika"},
        {"diary over the map", 13, false, kDiary, L"CloseMap()", false, 2, 1, nullptr},
        {"diary's close over the diary", 8, false, kDiary, nullptr, true, 2, 0, L"Zakrytie_dnevnika"},
        {"map over the diary", 8, false, kMap, nullptr, true, 1, 0, L"Zakrytie_dnevnika"},
        {"map in the scene", 1, false, kMap, L"OpenMap()", false, 1, 0, nullptr},
        {"map over the map", 13, false, kMap, L"CloseMap()", false, 2, 0, nullptr},
        {"flashing diary in the scene", 1, true, kDiary, L"OpenDnevnik()", false, 0, 0, nullptr},
        {"flashing diary over the map", 13, true, kDiary, L"CloseMap()", false, 2, 1, nullptr},
        {"flashing diary over the diary", 8, true, kDiary, nullptr, true, 2, 0, L"Zakrytie_dnevnika"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        episode.calls.clear();
        episode.answers[L"GetMode"] = c.display;
        // Opened anew in every case, because a click of the case before may have left the diary
        // closing (state -3).
        diary.OpenDiary(nullptr);
        // 2 is a value the panel does not write in these cases, so finding it afterwards proves
        // the flag was left alone, whereas 0 or 1 was set by the click.
        diary.OpenMapAfterClose = 2;
        map.OpenDiaryAfterClose = 0;
        if (c.flashing) panel->FlashDiaryButton(0);
        // Comes after the preparation, so that sounds from opening the diary or starting the flash
        // are not counted as the click's.
        core.GetSound()->ClearEvents();
        Click(c.button.x, c.button.y);
        if (c.call) {
            EXPECT_TRUE(episode.Called(c.call));
        }
        // At most one window call per click: a close and an open together would fail here.
        EXPECT_EQ(episode.Count(L"OpenDnevnik") + episode.Count(L"OpenMap") + episode.Count(L"CloseMap"),
                  c.call ? 1 : 0);
        EXPECT_EQ(diary.GetAnimState() == -3, c.diaryCloses);
        EXPECT_EQ(diary.OpenMapAfterClose, c.openMapAfter);
        EXPECT_EQ(map.OpenDiaryAfterClose, c.openDiaryAfter);
        EXPECT_EQ(CountSound(L"Otkrytie_dnevnika") + CountSound(L"Zakrytie_dnevnika"), c.sound ? 1 : 0);
        if (c.sound) {
            EXPECT_EQ(CountSound(c.sound), 1);
        }
        // A click on the flashing button ends the flash.
        EXPECT_FLOAT_EQ(panel->GetDiaryFlash(), c.flashing ? 1.5f : 0.0f);
        // The click leaves 1.5 s of flash, which would otherwise reach into the next case and
        // change its sounds.
        for (int i = 0; i < 120; ++i) Frame();  // the flash runs out
    }
    // The map and the diary are locals, so the globals must let go of them before the test
    // returns.
    g_map = nullptr;
    g_dnevnik = nullptr;
}

TEST_F(PanelButtons, TheHintClickAsksTheEpisodeAndItsResultSetsTheCharge) {
    // Result 1 empties the timer of the current mode and leaves the other. Result -1 takes 3 off
    // the scene timer in both modes, 61 - 3 = 58, and result 0 changes nothing. If OnHintButton
    // refuses, ShowHint is not even asked.
    struct Case {
        const wchar_t* mode;
        int allowed;  // OnHintButton
        int result;   // ShowHint
        float hintTimer, hogTimer;
    } cases[] = {
        {L"push", 1, 1, 0.0f, kCharged},
        {L"hog", 1, 1, kCharged, 0.0f},
        {L"push", 1, -1, kCharged - 3.0f, kCharged},
        {L"hog", 1, -1, kCharged - 3.0f, kCharged},  // also in hog mode: the scene timer
        {L"push", 1, 0, kCharged, kCharged},
        {L"push", 0, 1, kCharged, kCharged},  // refused: nothing happens
    };
    for (const Case& c : cases) {
        const std::string what = qrncore::WideToUtf8(c.mode) + " " + std::to_string(c.allowed) + " " +
                                 std::to_string(c.result);
        // Both timers start full, so a change to the wrong one shows as well.
        g_currentUser.HintTimer = g_currentUser.HogHintTimer = kCharged;
        episode.calls.clear();
        episode.answers[L"OnHintButton"] = c.allowed;
        episode.answers[L"ShowHint"] = c.result;
        panel->SetPanelMode(c.mode, L"");
        Click(kHint.x, kHint.y);
        EXPECT_TRUE(episode.Called(L"OnHintButton()")) << what;
        EXPECT_EQ(episode.Called(L"ShowHint()"), c.allowed != 0) << what;
        EXPECT_FLOAT_EQ(g_currentUser.HintTimer, c.hintTimer) << what;
        EXPECT_FLOAT_EQ(g_currentUser.HogHintTimer, c.hogTimer) << what;
    }
    // The item pop-up and a display other than the scene block it.
    episode.calls.clear();
    // The item pop-up stops the click before the episode is asked, and the button is dimmed.
    episode.answers[L"IsItemMenuMode"] = 1;
    Click(kHint.x, kHint.y);
    EXPECT_FALSE(episode.Called(L"OnHintButton()"));
    EXPECT_EQ(panel->GetButtonsEnabled(), 0);
}

TEST_F(PanelButtons, SetPanelModeByItsExactNames) {
    ASSERT_NE(core.GetTextManager(), nullptr);
    struct Case {
        const wchar_t* kind;
        int mode;
    } cases[] = {
        {L"hog", CGamePanel::kModeHog},   {L"push", CGamePanel::kModePush}, {L"minigame", CGamePanel::kModeMiniGame},
        {L"Push", CGamePanel::kModeMiniGame}, {L"", CGamePanel::kModeMiniGame}, {L"dialog", CGamePanel::kModeDialog},
        {L"hog", CGamePanel::kModeHog},
    };
    for (const Case& c : cases) {
        // Neither 0 nor full, so a reset can be told from a timer left alone.
        g_currentUser.SkipTimer = 12.0f;
        panel->SetPanelMode(c.kind, L"t_task");
        // Names are case-sensitive, and an unknown or empty one falls back to the mini-game mode.
        // The fallback does not restart the skip charge; only the exact name minigame does.
        EXPECT_EQ(panel->GetPanelMode(), c.mode) << qrncore::WideToUtf8(c.kind);
        // The skip charge restarts with every mini-game.
        EXPECT_FLOAT_EQ(g_currentUser.SkipTimer, std::wstring(c.kind) == L"minigame" ? 0.0f : 12.0f);
    }
    // In a mini-game the skip button runs the scene's skip.
    panel->SetPanelMode(L"minigame", L"t_task");
    // In this mode the hint button serves as the skip button and needs its own charge, which the
    // mode change has just emptied.
    g_currentUser.SkipTimer = kCharged;
    // Earlier lines may already hold this text, so the check looks for exactly one more.
    const int skips = log.Count(L"Skip: ");
    Click(kHint.x, kHint.y);
    EXPECT_TRUE(episode.Called(L"RunActionInCurrentBack(a_skip,0,null,-1)"));
    EXPECT_EQ(log.Count(L"Skip: "), skips + 1) << "a run's log tells the skipped puzzles";
    EXPECT_FLOAT_EQ(g_currentUser.SkipTimer, 0.0f);
    panel->Render();
}

// The strip keeps its position from case to case, so the table also tests the way between open
// (offset 0) and closed. A shown diary or map outranks the rest: even hog mode, which otherwise
// holds the strip open, closes over the map.
TEST_F(PanelButtons, TheStripOpensOverItsTriggersOnlyAndClosesOverTheMapAndTheDiary) {
    struct Case {
        const char* what;
        int display;
        const wchar_t* mode;
        float x, y;
        float offset;  // after a second
    } cases[] = {
        {"the bottom band", 1, L"push", 512, 760, 0.0f},
        {"the side buttons' trigger alone", 1, L"push", 42, 722, CGamePanel::kSlideClosed},
        {"away from the panel", 1, L"push", 512, 300, CGamePanel::kSlideClosed},
        {"hog mode anywhere", 1, L"hog", 512, 300, 0.0f},
        {"mini-game mode anywhere", 1, L"minigame", 512, 300, 0.0f},
        {"the diary shown", 8, L"push", 512, 760, CGamePanel::kSlideClosed},
        {"the map shown", 13, L"hog", 512, 760, CGamePanel::kSlideClosed},
    };
    for (const Case& c : cases) {
        episode.answers[L"GetMode"] = c.display;
        panel->SetPanelMode(c.mode, L"");
        MoveTo(c.x, c.y);
        // Long enough for a full slide, so the offset can be compared with its end value.
        for (int i = 0; i < 60; ++i) Frame();
        EXPECT_FLOAT_EQ(panel->GetSlideOffset(), c.offset) << c.what;
        // Being over the panel is separate from opening it: at (42, 722) the cursor counts as over
        // the panel while the strip stays closed.
        EXPECT_EQ(panel->IsCursorOverPanel(cursor.get()), c.y > 600) << c.what;
    }
}

TEST_F(PanelButtons, PanelSoundsOnlyWhenThePushChangesSides) {
    MoveTo(512, 300);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(Sounds().empty()) << "the first frames close a closed strip silently";
    MoveTo(512, 760);
    // The cursor stays on the band for all 30 frames, but only the first change from closing to
    // opening may sound.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(CountSound(L"I_Panel_open"), 1);
    MoveTo(512, 300);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(CountSound(L"I_Panel_close"), 1);
    // Closing must not add another opening sound, so the count is still 1.
    EXPECT_EQ(CountSound(L"I_Panel_open"), 1);
}

}  // namespace
}  // namespace paneltest
