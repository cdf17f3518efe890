// The main menu on the demo data: the start screen and the intro's clock at
// a fixed frame time, the skip rule, the buttons' commands, the windows over
// the menu and the order in which they take its frame, the notices of
// profiles set aside and of a story restart, the rays' bounded draw, and loading without the glint's line.
#include "WindowTestSupport.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "Common/GameRandom.h"
#include "Interface/MainMenuWindows.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/VideoObject3D.h"
#include "Save/SetAside.h"
#include "Shell/AppGlobals.h"
#include "Shell/SaveFolder.h"
#include "Shell/SaveNotice.h"
#include "Support/NoGameState.h"

using windowtest::Demo;

namespace {

// Counts the frames a window over the menu was given (its own update does
// nothing).
template <class TWindow>
struct Counting : TWindow {
    using TWindow::TWindow;
    int updates = 0;
    int Update(float, qrngame::CMouseCursor*) override { return ++updates, 1; }
};

class MainMenu : public windowtest::WindowTest {
public:
    void SetUp() override {
        WindowTest::SetUp();
        // The demo's data folder as the game mounts it; the newest file
        // system is the one in use.
        MountDemo(L"Data\\Textures");
        // Videos are read through the core's own file system.
        core.GetFileSystem()->InsertPath(Demo("Data/Video"), qrnfile::PATH_VIDEOS);
        ASSERT_EQ(core.GetSound()->LoadSounds(L"DataLoc\\Sounds\\Sounds.xml"), 1);
        ASSERT_EQ(core.GetSound()->LoadSounds(L"DataLoc\\SoundsCE\\Sounds.xml"), 1);
        ASSERT_GE(core.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
        ResetMainMenuWindows();
    }
    void TearDown() override {
        WindowTest::TearDown();
        ForceGameRand(-1);
    }
    // `textures`: the texture search folder.
    void MountDemo(const std::wstring& textures) {
        files_.reset();
        files_.emplace(qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Demo"));
        files_->InsertPath(textures, qrnfile::PATH_TEXTURES);
        files_->InsertPath(L"Data\\Models", qrnfile::PATH_MODELS);
        files_->InsertPath(L"Data\\Video", qrnfile::PATH_VIDEOS);
    }
    CMainMenu& LoadMenu() {
        // A table of cases loads it afresh for each.
        delete g_mainMenu;
        g_mainMenu = nullptr;
        Make(g_mainMenu, "MainMenu.xml", 3);
        g_mainMenu->OnShown();
        g_mainMenu->ResetIntro();
        g_mainMenu->UpdateIntro(0.0f, nullptr);
        return *g_mainMenu;
    }
    // One frame of the intro as the game flow runs it.
    int Intro(float dt) {
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
        const int result = g_mainMenu->UpdateIntro(dt, nullptr);
        core.GetSound()->Update(dt);
        return result;
    }
    void Click() { Inject({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, true}); }
    void Release() { Inject({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, false}); }
    // The start screen clicked away and faded: the intro's clock starts.
    void PastStartScreen(float dt) {
        Click();
        Intro(dt);
        Release();
        while (g_mainMenu->GetStage() != CMainMenu::kStageDone) Intro(dt);
    }
    int Starts(const wchar_t* name) const {
        int count = 0;
        for (const auto& e : core.GetSound()->GetEvents())
            if (e.kind == qrngame::SoundEventKind::Start && e.name == name) ++count;
        return count;
    }

private:
    std::optional<qrnfile::CFileSystem> files_;
};

// A profile file's bytes, as the game writes them.
std::string ProfileBytes(const SUserInfo& profile) {
    std::string bytes;
    EXPECT_TRUE(CUserList::WriteUser(profile, bytes));
    return bytes;
}

}  // namespace

TEST_F(MainMenu, LoadsEveryPartOfTheDemoMenu) {
    testsupport::LogCatcher log{"log"};
    CMainMenu& menu = LoadMenu();
    EXPECT_EQ(log.CountProblems(), 0) << qrncore::WideToUtf8(log.ProblemTexts().front());
    ASSERT_NE(menu.GetVideo(), nullptr);
    // Slot j of a group holds frame 64 - j.
    ASSERT_NE(menu.GetStoneFrame(0, 0), nullptr);
    EXPECT_EQ(menu.GetStoneFrame(0, 0)->GetMesh()->GetNameModel(), L"A_kamen1_64");
    EXPECT_EQ(menu.GetStoneFrame(3, 63)->GetMesh()->GetNameModel(), L"A_kamen4_01");
    EXPECT_EQ(menu.GetStage(), CMainMenu::kStageWaitClick);
    EXPECT_EQ(dynamic_cast<qrngame::CGUILabel*>(menu.GetChild(L"NameUser"))->GetText(), L"");
    EXPECT_EQ(menu.GetChild(L"Privet")->GetVisible(), 0);
}

// The intro at a fixed frame time of 0.25 s (sums of it are exact): what
// UpdateIntro answers, the video's alpha and the logo's scale along the way.
TEST_F(MainMenu, IntroTimelineAtAFixedFrameTime) {
    CMainMenu& menu = LoadMenu();
    EXPECT_EQ(Intro(1.0f), 1);
    EXPECT_EQ(menu.GetStage(), CMainMenu::kStageWaitClick) << "it waits for a click";
    EXPECT_FLOAT_EQ(menu.GetMenuTime(), 0.0f);
    EXPECT_EQ(Starts(L"Loading"), 1);
    Click();
    EXPECT_EQ(Intro(0.25f), 1);
    Release();
    EXPECT_EQ(menu.GetStage(), CMainMenu::kStageFadeOut);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Intro(0.25f), 1);  // fade 0.25 .. 1.0
    EXPECT_EQ(Starts(L"MM"), 0);
    EXPECT_EQ(Intro(0.25f), 1);  // fade 1.25: the video starts, the clock with it
    EXPECT_EQ(menu.GetStage(), CMainMenu::kStageDone);
    EXPECT_FLOAT_EQ(menu.GetMenuTime(), 0.25f);
    EXPECT_EQ(Starts(L"MM"), 1);

    struct Row {
        float t;
        int result;
        bool video;
        float videoAlpha, logoScale;
    };
    const Row rows[] = {
        {1.0f, 1, true, 1.0f, -16.5f},  {16.0f, 1, true, 1.0f, -1.5f}, {17.5f, 1, true, 1.0f, 0.0f},
        {18.0f, 1, true, 0.5f, 0.5f},   {18.25f, 1, true, 0.25f, 0.75f},
        {18.5f, 1, true, 0.0f, 1.0f},   // exactly 18.5: still the intro
        {18.75f, 0, false, 0.0f, 1.15f},  // the rebound
        {19.0f, 0, false, 0.0f, 1.0f},
    };
    int result = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.t);
        while (menu.GetMenuTime() < row.t) result = Intro(0.25f);
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(menu.GetVideo() != nullptr, row.video);
        if (row.video) {
            EXPECT_FLOAT_EQ(menu.GetVideoAlpha(), row.videoAlpha);
        }
        EXPECT_NEAR(menu.GetLogoScale(), row.logoScale, 1e-5f);
    }
    // Started once each, whatever the frames that followed.
    for (int i = 0; i < 20; ++i) Intro(0.25f);
    EXPECT_EQ(Starts(L"MusicMenu"), 1);
    EXPECT_EQ(Starts(L"AS_Main_menu"), 1);
    EXPECT_EQ(Starts(L"MM"), 1);
}

// A click skips the intro to 18.901 s, only before 16 s and only for a
// player who has been here before.
TEST_F(MainMenu, SkipRule) {
    struct Case {
        const wchar_t* player;
        float clickAt;
        bool skips;
    };
    const Case cases[] = {{L"", 5.0f, false}, {L"Mara", 5.0f, true}, {L"Mara", 16.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(qrncore::WideToUtf8(c.player) + " at " + std::to_string(c.clickAt));
        g_currentUser.Name = c.player;
        CMainMenu& menu = LoadMenu();
        PastStartScreen(0.25f);
        while (menu.GetMenuTime() < c.clickAt) Intro(0.25f);
        Click();
        Intro(0.25f);
        Release();
        EXPECT_FLOAT_EQ(menu.GetMenuTime(), c.skips ? CMainMenu::kSkipTo + 0.25f : c.clickAt + 0.25f);
        if (c.skips) {
            EXPECT_EQ(core.GetSound()->GetState(L"MM"), qrngame::SOUND_STATE_PLAYING) << "fading out";
            core.GetSound()->Update(1.5f);
            EXPECT_EQ(core.GetSound()->GetState(L"MM"), qrngame::SOUND_STATE_STOPPED);
            EXPECT_EQ(menu.GetVideo(), nullptr);
        }
    }
}

// The buttons: what each requests or opens, by player and completion.
TEST_F(MainMenu, CommandsByPlayerAndCompletion) {
    LoadMenu();
    Make(g_playMenu, "PlayMenu.xml");
    Make(g_extrasMenu, "ExtrasMenu.xml");
    Make(g_bonusDisableMenu, "BonusDisable.xml");
    struct Case {
        const wchar_t* command;
        const wchar_t* player;
        int completed;
        EGameState state;  // requested, kNoGameState none
        bool chooser, extras, notice;
        int quit;
    };
    const Case cases[] = {
        {L"MainBCPlay", L"", 0, kGameStateUserNameFromPlay, false, false, false, 0},
        {L"MainBCPlay", L"Mara", 0, kNoGameState, true, false, false, 0},
        {L"MainBCChange", L"", 0, kGameStateUserNameNoProfile, false, false, false, 0},
        {L"MainBCChange", L"Mara", 0, kGameStateUserList, false, false, false, 0},
        {L"MainBCOptions", L"Mara", 0, kGameStateOptions, false, false, false, 0},
        {L"MainBCExit", L"Mara", 0, kNoGameState, false, false, false, 2},
        {L"MainBCExtras", L"Mara", 0, kNoGameState, false, false, true, 0},
        {L"MainBCExtras", L"Mara", 1, kNoGameState, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qrncore::WideToUtf8(c.command) + " " + qrncore::WideToUtf8(c.player) +
                     (c.completed ? " completed" : ""));
        g_currentUser.Name = c.player;
        g_currentUser.GameCompleted = c.completed;
        g_requestedGameState = kNoGameState;
        g_returnGameState = kNoGameState;
        g_quitRequest = 0;
        for (CBaseWindow* w : std::initializer_list<CBaseWindow*>{g_playMenu, g_extrasMenu, g_bonusDisableMenu})
            w->SetVisible(0);
        Run(c.command);
        EXPECT_EQ(g_requestedGameState, c.state);
        EXPECT_EQ(g_playMenu->GetVisible() != 0, c.chooser);
        EXPECT_EQ(g_extrasMenu->GetVisible() != 0, c.extras);
        EXPECT_EQ(g_bonusDisableMenu->GetVisible() != 0, c.notice);
        EXPECT_EQ(g_quitRequest, c.quit);
        if (c.state == kGameStateOptions) {
            EXPECT_EQ(g_returnGameState, kGameStateMainMenu);
        }
    }
    // Esc does what Exit does.
    g_quitRequest = 0;
    for (CBaseWindow* w : std::initializer_list<CBaseWindow*>{g_playMenu, g_extrasMenu, g_bonusDisableMenu})
        w->SetVisible(0);
    Key(qrncore::VK_ESCAPE);
    Frame(*g_mainMenu);
    EXPECT_EQ(g_quitRequest, 2);
    g_quitRequest = 0;
}

TEST_F(MainMenu, ShownAfterTheGameWasWonOpensTheChooserAndTheNotice) {
    Make(g_playMenu, "PlayMenu.xml");
    Make(g_winMenu, "WinMenu.xml");
    g_currentUser.Name = L"Mara";
    g_currentUser.BonusUnlockCount = 1;
    CMainMenu& menu = LoadMenu();
    EXPECT_EQ(g_playMenu->GetVisible(), 1);
    EXPECT_EQ(g_winMenu->GetVisible(), 1);
    EXPECT_EQ(dynamic_cast<qrngame::CGUILabel*>(menu.GetChild(L"NameUser"))->GetText(), L"Mara");
    EXPECT_EQ(menu.GetChild(L"Privet")->GetVisible(), 1);
}

// The first visible window of the order takes the frame; the menu's own
// buttons get nothing meanwhile.
TEST_F(MainMenu, WindowsOverTheMenuTakeItsFrameInOrder) {
    CMainMenu& menu = LoadMenu();
    Counting<CExtrasMenu> extras(&core);
    Counting<CWinMenu> win(&core);
    Counting<CPlayMenu> chooser(&core);
    Counting<CBonusDisableMenu> bonus(&core);
    Counting<CNoSoundMenu> noSound(&core);
    g_extrasMenu = &extras;
    g_winMenu = &win;
    g_playMenu = &chooser;
    g_bonusDisableMenu = &bonus;
    g_noSoundMenu = &noSound;
    std::vector<CBaseWindow*> order = {&extras, &win, &chooser, &bonus, &noSound};
    for (CBaseWindow* w : order) w->SetVisible(1);
    for (size_t first = 0; first < order.size(); ++first) {
        SCOPED_TRACE(first);
        EXPECT_EQ(menu.Update(0.1f, nullptr), 0);
        EXPECT_EQ(extras.updates + win.updates + chooser.updates + bonus.updates + noSound.updates,
                  static_cast<int>(first) + 1);
        const std::vector<int> counts = {extras.updates, win.updates, chooser.updates, bonus.updates,
                                         noSound.updates};
        EXPECT_EQ(counts[first], 1);
        order[first]->SetVisible(0);
    }
    g_extrasMenu = nullptr;
    g_winMenu = nullptr;
    g_playMenu = nullptr;
    g_bonusDisableMenu = nullptr;
    g_noSoundMenu = nullptr;
}

// Every profile case the game cannot play as it stands, followed through
// the notice and its button to the disk: the player's own file plays over a
// backup beside it of any age and over a newer file of the name spelled in
// another case than the game last played it, and every byte of every file is still
// somewhere the notice names, whole: also where "SetAside" cannot be linked
// into and after a start killed while it copied the file there.
TEST_F(MainMenu, ProfilesTheGameCannotPlayAreSetAsideAndToldWhereTheyLie) {
    SUserInfo current;
    current.Name = L"Greta";
    current.StepName = L"Step_003";
    current.Counters = {{L"lantern", 1}};
    SUserInfo backup = current;
    backup.StepName = L"Step_001";
    backup.Counters.clear();
    SUserInfo otherCase = backup;
    otherCase.Name = L"greta";
    std::string otherVersion = ProfileBytes(backup);
    struct Case {
        const char* name;
        const char* extra;      // the file beside Greta.dat
        std::string bytes;      // its bytes
        std::wstring title;     // the notice's first line holds this
        std::wstring body;      // and its text this
        int extraHours = -2;    // the extra file's write time against Greta.dat's
        int linkError = 0;      // every hard link fails with this (0: none does)
        bool killed = false;    // a start before was killed while it copied the file aside
    };
    std::string newer = otherVersion, older = otherVersion;
    newer[0] = 3;
    older[0] = 1;
    const std::wstring ownPlays = L"Greta.dat, the file named after this player, plays";
    const std::wstring lastPlayedPlays = L"Greta.dat, named after this player as spelled when last played, plays";
    const Case cases[] = {
        {"a backup sorting before the save", "Greta.bak.dat", ProfileBytes(backup), L"Two files", ownPlays},
        {"a backup sorting after the save", "Greta_old.dat", ProfileBytes(backup), L"Two files", ownPlays},
        {"a backup copied in after the save", "Greta.bak.dat", ProfileBytes(backup), L"Two files", ownPlays, 2},
        {"a backup copied with the save's time", "Greta.bak.dat", ProfileBytes(backup), L"Two files", ownPlays, 0},
        {"a file of the name in another case, saved later", "greta.dat", ProfileBytes(otherCase), L"Two files",
         lastPlayedPlays, 2},
        {"a newer layout version", "Ines.dat", newer, L"another version", L"cannot play it"},
        {"an older layout version", "Ines.dat", older, L"another version", L"cannot play it"},
        {"a damaged file", "Ines.dat", "torn", L"damaged", L"cannot be read"},
        {"a damaged file where no link can be made", "Ines.dat", "torn", L"damaged", L"cannot be read", -2, EXDEV},
        {"a backup whose copy a kill stopped", "Greta.bak.dat", ProfileBytes(backup), L"Two files", ownPlays, -2, EXDEV,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSave();
        std::filesystem::remove_all(save.NativeFile("SetAside"));
        const std::string users = save.NativeFile("Users");
        std::filesystem::create_directories(users);
        std::ofstream(users + "/" + c.extra, std::ios::binary) << c.bytes;
        std::ofstream(users + "/Greta.dat", std::ios::binary) << ProfileBytes(current);
        std::filesystem::last_write_time(users + "/" + c.extra, std::filesystem::last_write_time(users + "/Greta.dat") +
                                                                     std::chrono::hours(c.extraHours));
        SetSetAsideFaultsForTest({c.linkError, 0});
        if (c.killed) {
            // The start killed (by the file size limit) in the middle of its
            // copy, then the next start's sweep.
            const pid_t child = ::fork();
            if (child == 0) {
                testsupport::QuietLog quiet;
                rlimit limit{static_cast<rlim_t>(c.bytes.size() / 2), RLIM_INFINITY};
                ::signal(SIGXFSZ, SIG_DFL);
                ::setrlimit(RLIMIT_FSIZE, &limit);
                CUserList killed;
                killed.Load(L"Greta");
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the copy was not stopped";
            EXPECT_FALSE(std::filesystem::exists(save.NativeFile("SetAside") + "/" + c.extra)) << "a torn copy";
            RemoveInterruptedSaves(save.Wide(), kIniFileName);
        }
        g_userList->Load(L"Greta");  // the player the game played last
        SetSetAsideFaultsForTest({});
        ASSERT_TRUE(g_userList->FindByName(L"greta", g_currentUser) >= 0);
        EXPECT_EQ(g_currentUser.StepName, L"Step_003") << "the save written last plays";

        Make(g_userDestroyMenu, "UserDestroyMenu.xml", 1);
        CMainMenu& menu = LoadMenu();
        Frame(menu);
        ASSERT_EQ(g_userDestroyMenu->GetVisible(), 1);
        const SProfileNoticeText shown = g_userDestroyMenu->GetShown();
        EXPECT_NE(shown.Title.find(c.title), std::wstring::npos) << qrncore::WideToUtf8(shown.Title);
        EXPECT_NE(shown.Body.find(c.body), std::wstring::npos) << qrncore::WideToUtf8(shown.Body);
        EXPECT_EQ(shown.Body.find(L"deleted"), std::wstring::npos);
        const std::string keptAt = save.NativeFile("SetAside") + "/" + c.extra;
        EXPECT_NE(shown.Body.find(qrncore::Utf8ToWide(keptAt)), std::wstring::npos) << qrncore::WideToUtf8(shown.Body);
        Settle(*g_userDestroyMenu);
        ClickOn(*g_userDestroyMenu, L"BOk");
        for (int i = 0; i < 60 && g_userDestroyMenu->GetVisible(); ++i) Frame(menu);
        Frame(menu);
        EXPECT_EQ(g_userDestroyMenu->GetVisible(), 0) << "told once";

        EXPECT_EQ(ProfileFiles(), std::vector<std::string>{"Greta.dat"});
        std::ifstream kept(keptAt, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.bytes);
        std::ifstream playing(users + "/Greta.dat", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(playing), {}), ProfileBytes(current));
        std::vector<std::string> setAside;
        for (const auto& entry : std::filesystem::directory_iterator(save.NativeFile("SetAside")))
            setAside.push_back(entry.path().filename().string());
        EXPECT_EQ(setAside, std::vector<std::string>{c.extra}) << "one whole file, nothing partial";
        delete g_userDestroyMenu;
        g_userDestroyMenu = nullptr;
    }
}

// A start that set a file aside and ended before its main menu (closed at
// the title, or killed) leaves its notice to the next start, whose menu
// tells it; once closed, no start after that tells it again.
TEST_F(MainMenu, AFileSetAsideIsToldByTheNextStartWhenItsOwnEndedBeforeTheMenu) {
    SUserInfo current;
    current.Name = L"Greta";
    current.StepName = L"Step_003";
    SUserInfo backup = current;
    backup.StepName = L"Step_001";
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed before its menu" : "closed at the title");
        ResetSave();
        std::filesystem::remove_all(save.NativeFile("SetAside"));
        const std::string users = save.NativeFile("Users");
        std::ofstream(users + "/Greta.dat", std::ios::binary) << ProfileBytes(current);
        std::ofstream(users + "/Greta.bak.dat", std::ios::binary) << ProfileBytes(backup);
        if (killed) {
            const pid_t child = ::fork();
            if (child == 0) {
                testsupport::QuietLog quiet;
                CUserList start;
                start.Load(L"Greta");
                ::raise(SIGKILL);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status));
        } else {
            CUserList start;
            start.Load(L"Greta");
        }
        const std::string keptAt = save.NativeFile("SetAside") + "/Greta.bak.dat";
        ASSERT_EQ(ProfileFiles(), std::vector<std::string>{"Greta.dat"});
        ASSERT_TRUE(std::filesystem::exists(keptAt));

        // The next start: its menu tells the file.
        delete g_userList;
        g_userList = new CUserList();
        g_userList->Load(L"Greta");
        Make(g_userDestroyMenu, "UserDestroyMenu.xml", 1);
        CMainMenu& menu = LoadMenu();
        Frame(menu);
        EXPECT_EQ(g_userDestroyMenu->GetVisible(), 1) << "the file is told";
        const SProfileNoticeText shown = g_userDestroyMenu->GetShown();
        EXPECT_EQ(shown.Name, L"Greta");
        EXPECT_NE(shown.Title.find(L"Two files"), std::wstring::npos) << qrncore::WideToUtf8(shown.Title);
        EXPECT_NE(shown.Body.find(L"Greta.dat, the file named after this player, plays"), std::wstring::npos)
            << qrncore::WideToUtf8(shown.Body);
        EXPECT_NE(shown.Body.find(qrncore::Utf8ToWide(keptAt)), std::wstring::npos) << qrncore::WideToUtf8(shown.Body);
        Settle(*g_userDestroyMenu);
        ClickOn(*g_userDestroyMenu, L"BOk");
        for (int i = 0; i < 60 && g_userDestroyMenu->GetVisible(); ++i) Frame(menu);
        Frame(menu);
        EXPECT_EQ(g_userDestroyMenu->GetVisible(), 0);

        // The start after it: nothing more to tell.
        delete g_userList;
        g_userList = new CUserList();
        g_userList->Load(L"Greta");
        delete g_userDestroyMenu;
        g_userDestroyMenu = nullptr;
        Make(g_userDestroyMenu, "UserDestroyMenu.xml", 1);
        Frame(LoadMenu());
        EXPECT_EQ(g_userDestroyMenu->GetVisible(), 0) << "told once";
        EXPECT_FALSE(g_userList->HasUnreadable());
        std::ifstream kept(keptAt, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), ProfileBytes(backup));
        delete g_userDestroyMenu;
        g_userDestroyMenu = nullptr;
    }
}

// A save whose step this story lacks: the story starts again, and the
// notice over play says so once and where the save as it was is kept.
TEST_F(MainMenu, AStoryRestartIsToldWithWhereTheOldSaveIsKept) {
    SUserInfo greta;
    greta.Name = L"Greta";
    greta.StepName = L"Step_Gone";
    ASSERT_TRUE(g_userList->SaveCurrent(greta));
    std::ifstream file(save.NativeFile("Users") + "/Greta.dat", std::ios::binary);
    const std::string had((std::istreambuf_iterator<char>(file)), {});
    g_userList->KeepBeforeStoryRestart(greta);
    Make(g_saveFailedMenu, "SaveFailed.xml", 1);
    g_gameState = kGameStateInGame;
    ASSERT_TRUE(UpdateSaveFailedNotice(0.0f));
    const std::wstring message = g_saveFailedMenu->GetMessage();
    EXPECT_NE(message.find(L"starts again"), std::wstring::npos) << qrncore::WideToUtf8(message);
    EXPECT_NE(message.find(L"Step_Gone"), std::wstring::npos);
    const std::string keptAt = save.NativeFile("SetAside") + "/Greta.dat";
    EXPECT_NE(message.find(qrncore::Utf8ToWide(keptAt)), std::wstring::npos) << qrncore::WideToUtf8(message);
    std::ifstream kept(keptAt, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), had);
    Settle(*g_saveFailedMenu);
    ClickOn(*g_saveFailedMenu, L"BOk");
    Settle(*g_saveFailedMenu);
    EXPECT_FALSE(UpdateSaveFailedNotice(0.0f)) << "told once";
    delete g_saveFailedMenu;
    g_saveFailedMenu = nullptr;
}

// A forced generator that always draws the current ray cannot hang the
// rays: after a few equal draws the following ray is taken.
TEST_F(MainMenu, RaysNextPickIsBoundedUnderAForcedGenerator) {
    ForceGameRand(kGameRandMax / 4);  // int(0.25 * 4.99) = 1
    float r = 0.0f;
    EXPECT_EQ(CMainMenu::PickNextRay(1, r), 2);
    EXPECT_EQ(CMainMenu::PickNextRay(3, r), 1);
    ForceGameRand(kGameRandMax);  // 1.0: int(4.99) = 4, the last ray
    EXPECT_EQ(CMainMenu::PickNextRay(4, r), 0);
    // The timers stay within seconds (rand() / 32767 would reach 65,536 here).
    CMainMenu& menu = LoadMenu();
    PastStartScreen(0.25f);
    for (int i = 0; i < 200; ++i) {
        Intro(0.1f);
        ASSERT_LE(menu.GetRayTimer(), 5.0f);
        ASSERT_NE(menu.GetCurrentRay(), menu.GetNextRay());
    }
}

// Without the glint's line only the logo glint is missing: the stones,
// rays and effects after it still load.
TEST_F(MainMenu, MissingGlintLineLeavesOutOnlyTheGlint) {
    testsupport::TempFolder textures;
    for (const auto& entry : std::filesystem::directory_iterator(QRN_SOURCE_ROOT "/Demo/Data/Textures"))
        if (entry.path().filename() != "MM_Start_Screenline.tga")
            std::filesystem::copy(entry.path(), textures.Native() + "/" + entry.path().filename().string());
    MountDemo(textures.Wide());
    testsupport::LogCatcher log{"log"};
    CMainMenu& menu = LoadMenu();
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Start_Screen_line.tga"), 1);
    EXPECT_NE(menu.GetStoneFrame(3, 0), nullptr);
    EXPECT_NE(menu.GetVideo(), nullptr);
    // The menu still draws, without the glint.
    PastStartScreen(0.25f);
    for (int i = 0; i < 100; ++i) Intro(0.25f);
    core.GetRender()->Begin();
    menu.Render();
    core.GetRender()->End();
    bool glint = false, stones = false;
    for (const auto& r : core.GetRender()->GetDrawRecord()) {
        glint |= r.what == L"S_logoBlikCE";
        stones |= r.what.rfind(L"A_kamen", 0) == 0;
    }
    EXPECT_FALSE(glint);
    EXPECT_TRUE(stones);
}

// A missing or malformed form fails the load with the file named (the game
// flow then ends the start); a menu without its video runs on its clock.
TEST_F(MainMenu, BadFormFailsAndAMissingVideoLeavesTheIntroOnItsClock) {
    testsupport::TempFolder folder;
    folder.Write("Broken.xml", "<Form Name=\"MainMenu\"><Button Name=\"B_play\"</Form>");
    for (const std::wstring& file : {folder.WideFile(L"Missing.xml"), folder.WideFile(L"Broken.xml")}) {
        SCOPED_TRACE(qrncore::WideToUtf8(file));
        testsupport::LogCatcher log{"log"};
        CMainMenu menu(&core);
        EXPECT_LT(menu.Load(file, 3), 0);
        EXPECT_TRUE(log.HasProblem(L"Load form " + file));
        EXPECT_EQ(menu.GetVideo(), nullptr);
    }
    core.GetFileSystem()->Release();
    CMainMenu& menu = LoadMenu();
    ASSERT_EQ(menu.GetVideo(), nullptr);
    PastStartScreen(0.25f);
    int result = 1;
    while (menu.GetMenuTime() < CMainMenu::kIntroEnd) result = Intro(0.25f);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Intro(0.25f), 0);
    EXPECT_EQ(Starts(L"MM"), 0);
    // The loading loop ended with the start screen all the same.
    EXPECT_EQ(core.GetSound()->GetState(L"Loading"), qrngame::SOUND_STATE_STOPPED);
}
