// The main/bonus chooser, the switch warning and the notices, each driven
// directly with its demo form: what each button does for each game the
// progress belongs to, the warning's two answers, the glow on the first
// opening after the unlock, and that notices close on a click only.
#include "Extras/ExtrasFixture.h"
#include "QRNGame/BaseObject.h"
#include "QRNGame/GUILabel.h"
#include "Shell/AppGlobals.h"

namespace {

std::wstring Form(const wchar_t* name) { return ExtrasTest::DemoRoot() + L"/Data/Interface/" + name; }

// Progress that a clear must remove, and what it must keep.
void GiveProgress() {
    g_currentUser.StepName = L"Step_012";
    g_currentUser.SetCounter(L"Funnel", 1);
    g_currentUser.MapLocations = {L"Back_1"};
    g_currentUser.Difficulty = 2;
}

// Stands in for the glow's particles. The menu takes ownership of the object, so the counts live
// in the test's own ints and are reached by pointer. Those ints must still exist whenever Update
// or Render runs.
struct CountingGlow : qrngame::CBaseObject {
    int* updates;
    int* renders;
    CountingGlow(int* u, int* r) : qrngame::CBaseObject(nullptr), updates(u), renders(r) {}
    int Update(float, qrngame::CMouseCursor*) override { return ++*updates, 0; }
    int Render() override { return ++*renders, 0; }
};

}  // namespace

// Holds one chooser and the warning it opens, both loaded from the demo forms. The chooser reaches
// the warning through the global g_warningMenu, so a test checks the global to see whether a click
// raised it. Outcomes are read from g_requestedGameState and g_currentUser, which outlast a single
// case and must be put back between table rows.
class Chooser : public ExtrasTest {
public:
    void SetUp() override {
        ExtrasTest::SetUp();
        // Owned by the fixture through the global, hence the explicit delete in TearDown, which
        // GoogleTest runs even when an ASSERT here fails.
        g_warningMenu = new CWarningMenu(&core);
        ASSERT_GE(g_warningMenu->Load(Form(L"WarningMenu.xml"), 9), 0);
        menu = std::make_unique<CPlayMenu>(&core);
        ASSERT_GE(menu->Load(Form(L"PlayMenu.xml"), 9), 0);
    }
    void TearDown() override {
        // The chooser goes before the warning it opens, and both before the base fixture, as they
        // were built on its core.
        menu.reset();
        delete g_warningMenu;
        g_warningMenu = nullptr;
        // The factory is static and would carry over into the next test, still holding references
        // to the finished test's locals.
        CPlayMenu::SetGlowFactory(nullptr);
        ExtrasTest::TearDown();
    }
    // Lets the opening run its course, so that a click that follows meets a window at rest.
    void Open() {
        menu->OpenWindow();
        Settle(*menu, *menu);
    }
    std::unique_ptr<CPlayMenu> menu;
};

// All nine pairs of current game and button. Progress of no game (0) goes along with B1 and is
// cleared by B2; the game's own button just continues; the other game's button only raises the
// warning. For example game 0 with B2 ends in game 2 at Step_005 without Funnel, while game 1 with
// B2 still has game 1, Step_012 and Funnel.
TEST_F(Chooser, ButtonsByTheGameTheProgressBelongsTo) {
    enum Outcome { Play, Warn, Close };
    struct Case {
        int currentGame;
        const wchar_t* button;
        Outcome outcome;
        // Taken right after the click, so a Warn row keeps its game: nothing switches until the
        // warning is answered.
        int gameAfter;
        bool cleared;  // progress cleared, bonus start step set
    } cases[] = {
        {0, L"B1", Play, 1, false}, {0, L"B2", Play, 2, true},  {0, L"B3", Close, 0, false},
        {1, L"B1", Play, 1, false}, {1, L"B2", Warn, 1, false}, {1, L"B3", Close, 1, false},
        {2, L"B1", Warn, 2, false}, {2, L"B2", Play, 2, false}, {2, L"B3", Close, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << c.currentGame << " " << qrncore::WideToUtf8(c.button));
        g_currentUser = SUserInfo{};
        g_currentUser.Name = L"Ada";
        // Makes the bonus game available; LockedBonusCannotBeChosen shows B2 disabled without it.
        g_currentUser.GameCompleted = 1;
        g_currentUser.CurrentGame = c.currentGame;
        GiveProgress();
        // A Play row leaves the in-game request behind, which would make the next row's check
        // meaningless.
        g_requestedGameState = kGameStateMainMenu;
        Open();
        ClickChild(*menu, c.button);
        EXPECT_EQ(g_requestedGameState, c.outcome == Play ? kGameStateInGame : kGameStateMainMenu);
        EXPECT_EQ(g_warningMenu->GetVisible(), c.outcome == Warn ? 1 : 0);
        // -1 means the window is closing, 0 that it stands open. Only B3 closes the chooser; after
        // Play or Warn it stays up.
        EXPECT_EQ(menu->GetAnimState(), c.outcome == Close ? -1 : 0);
        EXPECT_EQ(g_currentUser.CurrentGame, c.gameAfter);
        EXPECT_EQ(g_currentUser.StepName, c.cleared ? L"Step_005" : L"Step_012");
        EXPECT_EQ(g_currentUser.HasCounter(L"Funnel"), !c.cleared);
        EXPECT_EQ(g_currentUser.Difficulty, 2) << "a clear keeps the difficulty";
        // Hidden directly, with no closing animation, so the next row opens the chooser afresh and
        // a Warn row's warning does not linger.
        g_warningMenu->SetVisible(0);
        menu->SetVisible(0);
    }
}

// GameCompleted is not set here, which is what locks the bonus. The click is sent to the disabled
// button all the same, to show that it has no effect.
TEST_F(Chooser, LockedBonusCannotBeChosen) {
    g_currentUser.CurrentGame = 0;
    Open();
    EXPECT_EQ(menu->GetChild(L"B2")->GetEnable(), 0);
    EXPECT_EQ(menu->GetChild(L"L_igratBonus_dis")->GetVisible(), 1);
    EXPECT_EQ(menu->GetChild(L"Bonus_image_def")->GetVisible(), 0);
    ClickChild(*menu, L"B2");
    EXPECT_EQ(g_requestedGameState, kGameStateMainMenu);
    EXPECT_EQ(g_currentUser.CurrentGame, 0);
}

// Follows the warning to its answer. From game 1, B2 brings up Text1; yes then starts game 2 at
// Step_005 without Funnel, and no leaves game 1 at Step_012 with Funnel and requests nothing.
TEST_F(Chooser, WarningYesSwitchesFreshNoKeepsAll) {
    struct Case {
        int from;
        bool yes;
        int gameAfter;
        const wchar_t* stepAfter;
        int textShown;  // 1 or 2
    } cases[] = {
        {1, true, 2, L"Step_005", 1},
        {2, true, 1, L"", 2},
        {1, false, 1, L"Step_012", 1},
        {2, false, 2, L"Step_012", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.yes ? " yes" : " no"));
        g_currentUser = SUserInfo{};
        g_currentUser.Name = L"Ada";
        g_currentUser.GameCompleted = 1;
        g_currentUser.CurrentGame = c.from;
        GiveProgress();
        g_requestedGameState = kGameStateMainMenu;
        Open();
        // The button of the game not being played, as the player's own game would start without a
        // warning.
        ClickChild(*menu, c.from == 1 ? L"B2" : L"B1");
        ASSERT_EQ(g_warningMenu->GetVisible(), 1);
        Settle(*menu, *g_warningMenu);
        EXPECT_EQ(g_warningMenu->GetChild(L"Text1")->GetVisible(), c.textShown == 1 ? 1 : 0);
        EXPECT_EQ(g_warningMenu->GetChild(L"Text2")->GetVisible(), c.textShown == 2 ? 1 : 0);
        EXPECT_GT(g_warningMenu->GetShadeAlpha(), 0.5f);
        // The chooser hands its frames to the warning.
        ClickChild(*menu, c.yes ? L"BYes" : L"BNo", g_warningMenu);
        Settle(*menu, *g_warningMenu);
        EXPECT_EQ(g_warningMenu->GetVisible(), 0);
        EXPECT_EQ(g_requestedGameState, c.yes ? kGameStateInGame : kGameStateMainMenu);
        EXPECT_EQ(g_currentUser.CurrentGame, c.gameAfter);
        EXPECT_EQ(g_currentUser.StepName, c.stepAfter);
        EXPECT_EQ(g_currentUser.HasCounter(L"Funnel"), !c.yes);
        // The warning has closed itself by now; only the chooser, which an answer leaves open, has
        // to be hidden for the next row.
        menu->SetVisible(0);
    }
}

// BonusUnlockCount decides: opening at 1 glows and moves it to 2, and the second opening finds 2
// and stays plain.
TEST_F(Chooser, GlowOnTheFirstOpeningAfterTheUnlockOnly) {
    int updates = 0, renders = 0;
    CPlayMenu::SetGlowFactory([&](qrngame::CGameCore*, const std::wstring& path) {
        EXPECT_EQ(path, L"Data\\Particles\\AMBR_PLAY_WINDOW_button");
        return std::make_unique<CountingGlow>(&updates, &renders);
    });
    // The chooser from SetUp was built and loaded before the factory was set, so a new one takes
    // its place.
    menu = std::make_unique<CPlayMenu>(&core);
    ASSERT_GE(menu->Load(Form(L"PlayMenu.xml"), 9), 0);
    g_currentUser.GameCompleted = 1;
    g_currentUser.BonusUnlockCount = 1;
    Open();
    EXPECT_TRUE(menu->IsGlowing());
    EXPECT_EQ(g_currentUser.BonusUnlockCount, 2);
    menu->Render();
    // Updates come with however many frames the settling took, so only their presence is checked.
    // Drawing happens just in the explicit Render call, so that count is exact.
    EXPECT_GT(updates, 0);
    EXPECT_EQ(renders, 1);

    menu->SetVisible(0);
    Open();
    EXPECT_FALSE(menu->IsGlowing());
    const int before = renders;
    menu->Render();
    EXPECT_EQ(renders, before);
}

TEST_F(Chooser, NoticesCloseOnAClickOnly) {
    CWinMenu win(&core);
    ASSERT_GE(win.Load(Form(L"WinMenu.xml"), 9), 0);
    CBonusDisableMenu locked(&core);
    ASSERT_GE(locked.Load(Form(L"BonusDisable.xml"), 9), 0);
    EXPECT_FLOAT_EQ(locked.GetOpornPoint2D().x, 512.0f);
    // The casts give both list elements one type, which the braced list needs to be deduced.
    for (CBaseWindow* notice : {static_cast<CBaseWindow*>(&win), static_cast<CBaseWindow*>(&locked)}) {
        EXPECT_EQ(notice->GetVisible(), 0);
        notice->OpenWindow();
        EXPECT_EQ(notice->GetVisible(), 1);
        Settle(*notice, *notice);
        // Pressed on OK but released elsewhere, or a click beside it: it stays.
        const qrngame::SGUIRect ok = notice->GetChild(L"BOk")->GetRect2D();
        MoveMouse(ok.CenterX(), ok.CenterY());
        Button(true);
        Frame(*notice);
        // Moved off the button while still held, so the release lands at 10, 10 and must not count
        // as a click on OK.
        MoveMouse(10, 10);
        Button(false);
        Frame(*notice);
        Frame(*notice);
        ClickAt(*notice, 10, 10);
        Frame(*notice);
        EXPECT_EQ(notice->GetAnimState(), 0);
        ClickChild(*notice, L"BOk");
        Frame(*notice);
        EXPECT_EQ(notice->GetAnimState(), -1);
        Settle(*notice, *notice);
        EXPECT_EQ(notice->GetVisible(), 0);
        EXPECT_EQ(g_requestedGameState, kGameStateMainMenu) << "a notice requests nothing";
    }
}

namespace {

// Counts the draws and still passes them on, so the real notice is rendered.
struct CountingWin : CWinMenu {
    using CWinMenu::CWinMenu;
    int renders = 0;
    int Render() override { return ++renders, CWinMenu::Render(); }
};

}  // namespace

// OnShown opens the chooser and the notice together, but the notice is drawn only later.
// Visibility therefore cannot show the delay, and the test counts renders instead.
TEST_F(Chooser, MenuAfterCompletionOpensChooserAndDrawsTheWinNoticeAfterFourAndAHalfSeconds) {
    CountingWin win(&core);
    ASSERT_GE(win.Load(Form(L"WinMenu.xml"), 9), 0);
    CMainMenu mainMenu(&core);
    // The globals only borrow these windows: the fixture owns the chooser and win is a local. They
    // are set back to null at the end so that nothing points at a destroyed window.
    g_playMenu = menu.get();
    g_winMenu = &win;
    g_currentUser.GameCompleted = 1;
    g_currentUser.BonusUnlockCount = 1;
    mainMenu.OnShown();
    EXPECT_EQ(menu->GetVisible(), 1);
    EXPECT_EQ(win.GetVisible(), 1);
    EXPECT_EQ(g_currentUser.BonusUnlockCount, 2);
    // Drawn once the menu's clock is past 4.5 s.
    float t = 0.0f;
    // The clock is set by hand each turn. The last t is below 4.4, so even with the frame's 0.1 s
    // added it stays short of 4.5. The next loop carries on with the same t up to 5.0, well past
    // the limit, so rounding in the repeated 0.1 steps does not matter.
    for (; t < 4.4f; t += 0.1f) {
        mainMenu.SetMenuTime(t);
        Frame(mainMenu, 0.1f);
        mainMenu.Render();
    }
    EXPECT_EQ(win.renders, 0);
    for (; t < 5.0f; t += 0.1f) {
        mainMenu.SetMenuTime(t);
        Frame(mainMenu, 0.1f);
        mainMenu.Render();
    }
    EXPECT_GT(win.renders, 0);
    // Shown again later: the chooser is put away and not reopened.
    win.SetVisible(0);
    mainMenu.OnShown();
    EXPECT_EQ(menu->GetVisible(), 0);
    EXPECT_EQ(win.GetVisible(), 0);
    g_playMenu = nullptr;
    g_winMenu = nullptr;
}
