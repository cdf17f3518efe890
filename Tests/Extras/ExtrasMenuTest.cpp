// The extras window with the demo form and models: the guide's page limit,
// chapters and screenshots, zooming and cycling concept art, a form whose
// chapters reach past its pages, and the wallpapers: saved and reported as
// the desktop service answered, or set later when the game is full screen.
#include <filesystem>

#include "Extras/ExtrasFixture.h"
#include "QRNCore/Desktop/DesktopWallpaper.h"
#include "QRNCore/DiskFile.h"
#include "QRNGame/StaticObject3D.h"
#include "Shell/AppGlobals.h"
#include "Support/TempFolder.h"

namespace {

// Builds the full path from the demo root, because the fixture hands Load a complete file path
// rather than a name to look up in the file system's folders.
std::wstring Form(const wchar_t* name) { return ExtrasTest::DemoRoot() + L"/Data/Interface/" + name; }

// Answers as told and records what it was asked.
struct FakeService : qrncore::IWallpaperService {
    bool canApply = false;
    qrncore::EWallpaperResult answer = qrncore::EWallpaperResult::SavedOnly;
    // Save and Apply record into separate lists, so a test can tell which of the two was asked and
    // how often. Neither writes to disk. Both report the same made-up path, which
    // NoticeSaysWhatTheServiceDid then looks for in the notice's text.
    std::vector<std::wstring> saved, applied;
    bool Save(const std::wstring& path, std::wstring& out) override {
        saved.push_back(path);
        out = L"/home/ada/Pictures/Game/x.jpg";
        return true;
    }
    bool CanApply() const override { return canApply; }
    qrncore::EWallpaperResult Apply(const std::wstring& path, int, std::wstring& out) override {
        applied.push_back(path);
        out = L"/home/ada/Pictures/Game/x.jpg";
        return answer;
    }
};

}  // namespace

// Adds the two windows these tests drive: the extras, owned by the fixture, and the wallpaper
// notice, reached through its global pointer and deleted by hand in TearDown.
class Extras : public ExtrasTest {
public:
    // The base goes first, since both windows are built on its core and the base loads the texts
    // and sets the globals.
    void SetUp() override {
        ExtrasTest::SetUp();
        g_wallpaperMenu = new CWallpaperMenu(&core);
        ASSERT_GE(g_wallpaperMenu->Load(Form(L"WallpaperOkMenu.xml"), 9), 0);
        extras = std::make_unique<CExtrasMenu>(&core);
        ASSERT_GE(extras->Load(Form(L"ExtrasMenu.xml"), 9), 0);
    }
    // Runs in the reverse order of SetUp: the windows go while the core and its globals still
    // stand. The wallpaper service and g_windowSys are global, so they are reset here; otherwise
    // the next test would inherit this one's service and a pointer into a core that is gone.
    void TearDown() override {
        extras.reset();
        delete g_wallpaperMenu;
        g_wallpaperMenu = nullptr;
        SetWallpaperService(nullptr);
        g_windowSys = nullptr;
        ExtrasTest::TearDown();
    }
    // Returns once the window's animation state is 0 or Settle's 600 frames are used up, so clicks
    // that follow meet a window at rest. A nonzero fromGame opens it as from play, without working
    // section buttons.
    void Open(int fromGame = 0) {
        extras->OpenWindow(fromGame);
        Settle(*extras, *extras);
    }
    // Simulated time, not clock time: 0.5 s is about 30 frames of 1/60 s, run as fast as the
    // machine can.
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) Frame(*extras);
    }
    // Where a model of the interface space is on the screen.
    static void ScreenOf(const qrngame::CStaticObject3D& model, float& x, float& y) {
        // The interface space has its origin in the middle of the 1024 x 768 window with z
        // pointing up, while screen y grows downwards. A model at x = -100, z = 50 is therefore at
        // 412, 334; its p.y plays no part.
        const qrnmath::Vec3f p = model.GetPosition3D();
        x = p.x + 512.0f;
        y = 384.0f - p.z;
    }
    // The page buttons stand 63 higher while the section buttons show.
    void ClickPageButton(const wchar_t* name) {
        // GetRect2D gives the place from the form, not the raised one, so the shift is taken off
        // here: a centre at y = 700 is clicked at 637. With the window opened from the game there
        // is no shift, and ClickChild is the right helper.
        const qrngame::SGUIRect r = extras->GetChild(name)->GetRect2D();
        ClickAt(*extras, r.CenterX(), r.CenterY() - 63.0f);
    }
    std::unique_ptr<CExtrasMenu> extras;
};
// A bullet and a no-break space. This is a plain pointer, so an expression that starts with it
// needs the std::wstring around it before a literal can be added.
constexpr const wchar_t* kMarker = L"\u2022\u00a0";

// Page indices count from 0. With 75 pages and a limit of 72, the last page within reach is 71,
// and the bonus chapter is pages 72 to 74.
TEST_F(Extras, GuideStopsAtTheBonusChapterUntilTheGameIsCompleted) {
    ASSERT_EQ(extras->GetPages().size(), 75u);
    Open();
    EXPECT_EQ(extras->GetSection(), CExtrasMenu::kGuide);
    EXPECT_EQ(extras->GetPageLimit(), 72);
    EXPECT_TRUE(extras->IsContentsShown());
    EXPECT_FLOAT_EQ(extras->GetChild(L"B_bonusniyLevel")->GetAlpha(), 0.5f);
    ClickChild(*extras, L"B_bonusniyLevel");
    EXPECT_TRUE(extras->IsContentsShown()) << "the bonus chapter is inert";

    ClickChild(*extras, L"B_glava9");
    EXPECT_FALSE(extras->IsContentsShown());
    EXPECT_EQ(extras->GetPageIndex(), 69);
    EXPECT_EQ(extras->GetPageText().find(std::wstring(kMarker) + L"Click the signal board"), 0u);
    ClickPageButton(L"BRight");
    ClickPageButton(L"BRight");
    EXPECT_EQ(extras->GetPageIndex(), 71);
    ClickPageButton(L"BRight");
    EXPECT_EQ(extras->GetPageIndex(), 71) << "no page past the limit";
    // Asking directly for a page past the limit falls back to page 0, whereas the right button at
    // the limit stays where it is.
    extras->ShowPage(73);
    EXPECT_EQ(extras->GetPageIndex(), 0);

    ClickPageButton(L"BHome");
    EXPECT_TRUE(extras->IsContentsShown());
    // The window is hidden and opened again around the change of profile, and the new limit is
    // checked on the reopened window.
    extras->SetVisible(0);
    g_currentUser.GameCompleted = 1;
    Open();
    EXPECT_EQ(extras->GetPageLimit(), 75);
    ClickChild(*extras, L"B_bonusniyLevel");
    EXPECT_EQ(extras->GetPageIndex(), 72);
}

TEST_F(Extras, PageTextHasTheMarkerOnEveryLineAndScreenshotsZoom) {
    Open();
    ClickChild(*extras, L"B_glava1");
    ASSERT_EQ(extras->GetPageIndex(), 3);
    // Two lines, each behind the marker; the key set no screenshot.
    EXPECT_EQ(extras->GetPageText(), std::wstring(kMarker) + L"Choose Play in the main menu and type your name.\n" +
                                         kMarker + L"The intro plays: click Skip to leave it.");
    EXPECT_EQ(extras->GetScreenshot(0), 0);
    ClickPageButton(L"BRight");
    ClickPageButton(L"BRight");
    ASSERT_EQ(extras->GetPageIndex(), 5);
    const int shot = extras->GetScreenshot(0);
    EXPECT_GT(shot, 0);
    // The first small screenshot frame on the right of the page.
    MoveMouse(800, 190);
    Button(true);
    Frame(*extras);
    Button(false);
    Frame(*extras);
    // Here screenshots count from 1: 1 is the first one zoomed, -1 means it is closing and 0 means
    // none is zoomed. The click below gives -1 at once, and 0 is expected only after the wait.
    EXPECT_EQ(extras->GetZoomedScreenshot(), 1);
    Wait(0.5f);
    extras->Render();
    ClickAt(*extras, 100, 700);
    EXPECT_EQ(extras->GetZoomedScreenshot(), -1);
    Wait(0.5f);
    EXPECT_EQ(extras->GetZoomedScreenshot(), 0);
}

TEST_F(Extras, ConceptPictureZoomsCyclesAndCloses) {
    g_currentUser.GameCompleted = 1;
    Open();
    ClickChild(*extras, L"B1");
    ASSERT_EQ(extras->GetSection(), CExtrasMenu::kConcept);
    const SPictureSection& art = extras->GetConcept();
    // A fatal check, since ScreenOf dereferences the thumbnail just below.
    ASSERT_TRUE(art.pictures[0].thumbnail);
    float x = 0, y = 0;
    ScreenOf(*art.pictures[0].thumbnail, x, y);
    MoveMouse(x, y);
    // The highlight grows over several frames, so the mouse rests on the thumbnail for about 18 of
    // them before the value is compared.
    Wait(0.3f);
    EXPECT_EQ(art.pictures[0].hovered, 1);
    EXPECT_GT(art.pictures[0].highlight, 0.9f);
    ClickAt(*extras, x, y);
    // Unlike the guide's screenshots, this index counts from 0 and -1 means none, so 0 is the
    // first picture zoomed.
    ASSERT_EQ(art.zoomed, 0);
    EXPECT_TRUE(art.pictures[0].big);
    extras->Render();
    Wait(1.1f);
    ClickAt(*extras, 512, 384);
    EXPECT_EQ(art.zoomed, 1) << "a click shows the next picture";
    EXPECT_FALSE(art.pictures[0].big) << "the previous big picture is let go";
    ClickChild(*extras, L"BCloseSmall");
    EXPECT_TRUE(art.closing);
    Wait(0.4f);
    EXPECT_EQ(art.zoomed, -1);
    // Closing the window lets the thumbnails go.
    ClickChild(*extras, L"BClose");
    Wait(1.0f);
    EXPECT_EQ(extras->GetVisible(), 0);
    EXPECT_FALSE(art.pictures[0].thumbnail);
}

// Opened from the game, the window ignores B1 and stays on the guide. The requested state was set
// to the main menu in the base SetUp, so finding it unchanged at the end shows that closing left
// it alone.
TEST_F(Extras, FromTheGameOnlyTheGuideAndNoSectionButtons) {
    Open(1);
    EXPECT_EQ(extras->GetSection(), CExtrasMenu::kGuide);
    ClickChild(*extras, L"B1");
    EXPECT_EQ(extras->GetSection(), CExtrasMenu::kGuide);
    // The page buttons answer where the form puts them.
    ClickChild(*extras, L"B_glava2");
    ASSERT_EQ(extras->GetPageIndex(), 9);
    ClickChild(*extras, L"BRight");
    EXPECT_EQ(extras->GetPageIndex(), 10);
    ClickChild(*extras, L"BClose");
    Wait(1.0f);
    EXPECT_EQ(extras->GetVisible(), 0);
    EXPECT_EQ(g_requestedGameState, kGameStateMainMenu) << "closing requests nothing";
}

// The form has four pages, indices 0 to 3. Chapter 1 starts at page 3 and just fits; chapter 2
// starts at page 9, so its button is hidden with a warning. The log catcher must exist before
// Load, which gives that warning.
TEST_F(Extras, ChaptersPastTheGuideAreHiddenAndMissingModelsLeaveEmptySlots) {
    testsupport::LogCatcher log;
    testsupport::TempFolder folder;
    folder.Write("Short.xml",
                 "<Form FileModel=\"Extras_window.qrnm\">"
                 "<Button Name=\"B_obshiePodskazki\" X=\"80\" Y=\"130\" Width=\"400\" Height=\"56\"/>"
                 "<Button Name=\"B_glava1\" X=\"80\" Y=\"212\" Width=\"400\" Height=\"56\"/>"
                 "<Button Name=\"B_glava2\" X=\"80\" Y=\"294\" Width=\"400\" Height=\"56\"/>"
                 "<Page Text=\"t_guide_01\"/><Page Text=\"t_guide_02\"/><Page Text=\"t_guide_03\"/>"
                 "<Page Text=\"t_guide_04\" Scr=\"998\"/>"
                 "</Form>");
    CExtrasMenu shortGuide(&core);
    ASSERT_GE(shortGuide.Load(folder.WideFile(L"Short.xml"), 9), 0);
    EXPECT_EQ(shortGuide.GetChild(L"B_glava1")->GetVisible(), 1);
    EXPECT_EQ(shortGuide.GetChild(L"B_glava2")->GetVisible(), 0);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"B_glava2"), 1);
    shortGuide.OpenWindow(0);
    Settle(shortGuide, shortGuide);
    ClickChild(shortGuide, L"B_glava2");
    EXPECT_TRUE(shortGuide.IsContentsShown());
    ClickChild(shortGuide, L"B_glava1");
    EXPECT_EQ(shortGuide.GetPageIndex(), 3);
    EXPECT_EQ(shortGuide.GetScreenshot(0), 0) << "a missing screenshot shows nothing";
    // Shows the same page a second time, so the count below proves that the missing screenshot is
    // not reported again.
    shortGuide.ShowPage(3);
    EXPECT_EQ(log.Count(L"scr998.jpg"), 1) << "logged once";
}

TEST_F(Extras, WallpaperWithoutADesktopIsSavedAndTheNoticeSaysWhere) {
    testsupport::TempFolder home;
    // The home folder is the one value given and the others stay empty, so there is no desktop to
    // set. Using a temporary home keeps the picture out of the real user's folders.
    SetWallpaperService(std::make_shared<qrncore::CDesktopWallpaper>(
        L"Amber Harbor Tale", qrncore::SDesktopEnvironment{"", "", home.Native(), ""}));
    g_currentUser.GameCompleted = 1;
    Open();
    ClickChild(*extras, L"B3");
    ASSERT_EQ(extras->GetSection(), CExtrasMenu::kWallpapers);
    ClickChild(*extras, L"L_wallpaper2_1280x800");
    ASSERT_EQ(g_wallpaperMenu->GetVisible(), 1);
    const std::string folder = home.Native() + "/Pictures/Amber Harbor Tale";
    EXPECT_TRUE(std::filesystem::exists(folder + "/AMBR_wallpaper2_1280x800.jpg"));
    EXPECT_EQ(g_wallpaperMenu->GetOutcome(), EWallpaperNotice::SavedOnly);
    EXPECT_NE(g_wallpaperMenu->GetMessage().find(qrncore::WidePath(folder)), std::wstring::npos);
    // The notice takes the window's frames until it is closed.
    Settle(*extras, *g_wallpaperMenu);
    // The button is looked up in the notice, but the frames go to the extras window, which passes
    // them on while the notice is open.
    ClickChild(*extras, L"BOk", g_wallpaperMenu);
    Settle(*extras, *g_wallpaperMenu);
    EXPECT_EQ(g_wallpaperMenu->GetVisible(), 0);
    EXPECT_EQ(extras->GetVisible(), 1);
}

// Only the fourth case is put off: full screen with a service that can apply. In full screen
// without that ability, the fifth case, the service is asked at once, as in a window.
TEST_F(Extras, NoticeSaysWhatTheServiceDid) {
    struct Case {
        bool fullScreen, canApply;
        qrncore::EWallpaperResult answer;
        EWallpaperNotice notice;
        bool pending;
    } cases[] = {
        {false, true, qrncore::EWallpaperResult::Applied, EWallpaperNotice::Set, false},
        {false, true, qrncore::EWallpaperResult::SavedOnly, EWallpaperNotice::SavedOnly, false},
        {false, false, qrncore::EWallpaperResult::Failed, EWallpaperNotice::Failed, false},
        {true, true, qrncore::EWallpaperResult::Applied, EWallpaperNotice::SetOnLeaving, true},
        {true, false, qrncore::EWallpaperResult::SavedOnly, EWallpaperNotice::SavedOnly, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fullScreen << c.canApply);
        auto service = std::make_shared<FakeService>();
        service->canApply = c.canApply;
        service->answer = c.answer;
        // Each case gets a new service, so its applied list starts empty and the counts below
        // belong to this case alone.
        SetWallpaperService(service);
        core.GetWindow()->ReInit(1024, 768, c.fullScreen ? 1 : 0, 0, nullptr);
        g_windowSys = core.GetWindow();
        // Clears what the previous case left, so that a notice still showing or an old pending
        // path cannot satisfy the checks.
        g_wallpaperMenu->SetVisible(0);
        g_pendingWallpaper.clear();
        SetDesktopWallpaper(L"DataLoc\\Wallpapers\\AMBR_wallpaper1_1024x768.jpg", 0, 0);
        EXPECT_EQ(g_wallpaperMenu->GetVisible(), 1);
        EXPECT_EQ(g_wallpaperMenu->GetOutcome(), c.notice);
        EXPECT_EQ(!g_pendingWallpaper.empty(), c.pending);
        EXPECT_EQ(service->applied.size(), c.pending ? 0u : 1u);
        if (c.notice != EWallpaperNotice::Failed) {
            EXPECT_NE(g_wallpaperMenu->GetMessage().find(L"/home/ada/Pictures/Game"), std::wstring::npos);
        }
        if (!c.pending) continue;
        // The shell's deactivation: set now, with force, and no notice.
        g_wallpaperMenu->SetVisible(0);
        SetDesktopWallpaper(g_pendingWallpaper, 0, 1);
        EXPECT_EQ(service->applied.size(), 1u);
        EXPECT_TRUE(g_pendingWallpaper.empty());
        EXPECT_EQ(g_wallpaperMenu->GetVisible(), 0);
    }
}
