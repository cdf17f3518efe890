// The game flow's loading, re-initialisation and release called directly:
// the window table's drivers on a small table of test windows, the choice
// of the current player, and what release saves and writes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Shell/AppGlobals.h"
#include "Common/AppSetting.h"
#include "Common/AppSettingKeys.h"
#include "Shell/Game.h"
#include "Shell/LoadProgress.h"
#include "Logic/Logic.h"
#include "Shell/GameQuitSave.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNFileSystem/PathTypes.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/GameCore.h"
#include "Save/ProfileName.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Shell/ShellObjects.h"
#include "Shell/StoryLogic.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"
#include "Shell/WindowTable.h"

namespace {

// How many scenes a demo list file names (its `element` entries).
size_t ListedScenes(const char* list, const char* element) {
    TiXmlDocument doc;
    if (!doc.LoadFile((std::string(QRN_SOURCE_ROOT "/Demo/") + list).c_str())) return 0;
    size_t count = 0;
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement(element); e; e = e->NextSiblingElement(element))
        ++count;
    return count;
}

// What the test windows do and what happened to them.
struct SWindowScript {
    long loadResult = 0;
    long reInitResult = 0;
};
std::vector<std::wstring> g_events;

template <int Id>
class CTestWindow : public qrngame::CGUIForm {
public:
    static SWindowScript script;
    explicit CTestWindow(qrngame::CGameCore* core) : CGUIForm(core) {}
    ~CTestWindow() override { g_events.push_back(L"delete " + std::to_wstring(Id)); }
    long Load(const std::wstring& fileName, unsigned long flags) override {
        g_events.push_back(L"load " + fileName + L" " + std::to_wstring(flags));
        return script.loadResult;
    }
    long ReInit() override {
        g_events.push_back(L"reinit " + std::to_wstring(Id));
        return script.reInitResult;
    }
};
template <int Id>
SWindowScript CTestWindow<Id>::script;

CTestWindow<1>* g_first = nullptr;
CTestWindow<2>* g_optional = nullptr;
CTestWindow<3>* g_required = nullptr;
CTestWindow<4>* g_last = nullptr;

const SWindowInfo kTestWindows[] = {
    {.global = L"g_first", .ops = FormWindowOps<CTestWindow<1>, g_first>(),
     .formFile = L"First.xml", .flags = 3, .loadFailure = L"Load first.", .okText = L"LoadFirst OK",
     .reInitFailure = L"First ReInit.", .reInitAt = 0, .releaseAt = 4},
    {.global = L"g_optional", .ops = FormWindowOps<CTestWindow<2>, g_optional>(),
     .formFile = L"Optional.xml", .flags = 9, .optional = true, .reInitFailure = L"Optional ReInit.",
     .reInitAt = 1, .releaseAt = 3},
    {.global = L"g_required", .ops = FormWindowOps<CTestWindow<3>, g_required>(),
     .formFile = L"Required.xml", .flags = 9, .loadFailure = L"Load required.", .stepAfter = false,
     .reInitFailure = L"Required ReInit.", .reInitAt = 2, .releaseAt = 1},
    {.global = L"g_last", .ops = FormWindowOps<CTestWindow<4>, g_last>(),
     .formFile = L"Last.xml", .flags = 1, .loadFailure = L"Load last.", .reInitFailure = L"Last ReInit.",
     .reInitAt = 4, .releaseAt = 0},
};

class WindowTableTest : public ::testing::Test {
protected:
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    testsupport::LogCatcher log{"log"};
    int steps = 0;

    void SetUp() override {
        TakeEngineServices(&core);
        g_events.clear();
        CTestWindow<1>::script = {};
        CTestWindow<2>::script = {};
        CTestWindow<3>::script = {};
        CTestWindow<4>::script = {};
    }
    void TearDown() override {
        ReleaseWindows(kTestWindows);
        ReleaseEngineObjects(ECoreRelease::Borrowed);
    }
    int Load(int stopAtStep = -1) {
        return LoadWindows(kTestWindows, [this, stopAtStep] { return ++steps != stopAtStep; });
    }
};

TEST_F(WindowTableTest, WindowsLoadInOrderAndOnlyARequiredFailureStopsTheLoading) {
    CTestWindow<2>::script.loadResult = -1;  // optional: dropped, quietly
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(g_events, (std::vector<std::wstring>{L"load Data\\Interface\\First.xml 3",
                                                    L"load Data\\Interface\\Optional.xml 9", L"delete 2",
                                                    L"load Data\\Interface\\Required.xml 9",
                                                    L"load Data\\Interface\\Last.xml 1"}));
    EXPECT_EQ(g_optional, nullptr);
    EXPECT_NE(g_last, nullptr);
    EXPECT_EQ(log.CountProblems(), 0) << "a dropped window is not logged";
    EXPECT_EQ(log.Count(qrncore::LogLevel::Info, L"LoadFirst OK"), 1);
    // A step after each window that asks for one.
    EXPECT_EQ(steps, 3);

    ReleaseWindows(kTestWindows);
    EXPECT_EQ(g_first, nullptr);
    EXPECT_EQ(g_last, nullptr);
    EXPECT_EQ(std::vector<std::wstring>(g_events.end() - 3, g_events.end()),
              (std::vector<std::wstring>{L"delete 4", L"delete 3", L"delete 1"}));
}

TEST_F(WindowTableTest, ARequiredFailureOrAClosedWindowStopsAtOnce) {
    CTestWindow<3>::script.loadResult = -1;
    EXPECT_EQ(Load(), 0);
    EXPECT_EQ(log.ProblemTexts(), std::vector<std::wstring>{L"Load required."});
    EXPECT_EQ(g_last, nullptr) << "nothing after the failure loads";
    EXPECT_NE(g_required, nullptr) << "kept for the release to delete";

    // The loading screen's step reports the window closed: no log line.
    ReleaseWindows(kTestWindows);
    log.Clear();
    steps = 0;
    CTestWindow<3>::script.loadResult = 0;
    EXPECT_EQ(Load(1), 0);
    EXPECT_EQ(log.CountProblems(), 0);
    EXPECT_EQ(g_optional, nullptr);
}

TEST_F(WindowTableTest, ReInitRunsEveryWindowAndFailsOnlyForARequiredOne) {
    ASSERT_EQ(Load(), 1);
    struct Case {
        long optional, required;
        int result;
        std::vector<std::wstring> logged;
    } cases[] = {
        {0, 0, 1, {}},
        {-1, 0, 1, {L"Optional ReInit."}},
        {0, -1, 0, {L"Required ReInit."}},
        {-1, -1, 0, {L"Optional ReInit.", L"Required ReInit."}},
    };
    for (const Case& c : cases) {
        CTestWindow<2>::script.reInitResult = c.optional;
        CTestWindow<3>::script.reInitResult = c.required;
        g_events.clear();
        log.Clear();
        EXPECT_EQ(ReInitWindows(kTestWindows), c.result);
        EXPECT_EQ(log.ProblemTexts(), c.logged);
        EXPECT_EQ(g_events, (std::vector<std::wstring>{L"reinit 1", L"reinit 2", L"reinit 3", L"reinit 4"}))
            << "every window runs after a failure";
    }
    // A window that does not exist is skipped.
    kTestWindows[2].ops.destroy();
    CTestWindow<3>::script.reInitResult = -1;
    EXPECT_EQ(ReInitWindows(kTestWindows), 1);
}

// --- the current player, and release ----------------------------------------

class GameFlowTest : public ::testing::Test {
protected:
    testsupport::TempFolder save;
    testsupport::LogCatcher log{"log"};

    // The game's windows load their forms from the demo data.
    std::string oldFolder = std::filesystem::current_path().string();
    std::unique_ptr<qrngame::CGameCore> core;

    void SetUp() override {
        std::filesystem::current_path(QRN_SOURCE_ROOT "/Demo");
        core = std::make_unique<qrngame::CGameCore>(qrncore::EPlatformBackend::Headless);
        // The game panel's item pop-up needs its item point from the models.
        core->GetFileSystem()->InsertPath(qrncore::Utf8ToWide(QRN_SOURCE_ROOT "/Demo/Data/Models"), qrnfile::PATH_MODELS);
        TakeEngineServices(core.get());
        g_saveDir = save.Wide();
        g_iniName = kIniFileName;
        g_currentUser = SUserInfo();
        g_gameState = kGameStateLoading;
        g_returnGameState = kGameStateMainMenu;
    }
    void TearDown() override {
        delete GetLogic();
        g_logic = nullptr;
        delete g_userList;
        g_userList = nullptr;
        g_saveDir.clear();
        g_currentUser = SUserInfo();
        ReleaseWindows(GameWindows());
        ReleaseEngineObjects(ECoreRelease::Borrowed);
        core.reset();
        std::filesystem::current_path(oldFolder);
    }
    // Each profile in a file of its own named after it (two names that
    // differ in case only are two files), each written an hour after the
    // one before.
    void MakeProfiles(const std::vector<std::wstring>& names) {
        const std::string users = qrncore::NativePath(CUserList::UsersFolder());
        std::filesystem::create_directories(users);
        auto written = std::filesystem::file_time_type::clock::now() - std::chrono::hours(names.size());
        for (const auto& name : names) {
            SUserInfo profile;
            profile.Name = name;
            std::string bytes;
            ASSERT_TRUE(CUserList::WriteUser(profile, bytes));
            const std::string path = users + "/" + qrncore::NativePath(ProfileFileStem(name)) + ".dat";
            std::ofstream(path, std::ios::binary) << bytes;
            std::filesystem::last_write_time(path, written += std::chrono::hours(1));
        }
    }
    std::wstring Ini() {
        std::wstring path;
        return GetIniPath(path);
    }
    std::wstring ReadPlayerName() {
        std::wstring name;
        IniReadString(Ini(), kIniSectionGame, kIniKeyPlayerName, name, L"<none>");
        return name;
    }
};

TEST_F(GameFlowTest, TheCurrentPlayerIsTheNamedProfileElseTheFirst) {
    const std::wstring longName(250, L'x');
    struct Case {
        std::vector<std::wstring> profiles;
        const wchar_t* playerName;  // null: no key
        std::wstring chosen;
        std::wstring written;
    } cases[] = {
        {{L"Anna", L"Bob"}, L"bOB", L"Bob", L"Bob"},
        // Two files of one player in two cases: the one spelled as the game
        // last played them plays, though the other was saved later.
        {{L"greta", L"Greta"}, L"greta", L"greta", L"greta"},
        {{L"Anna", L"Bob"}, L"Nobody", L"Anna", L"Anna"},
        {{L"Anna", L"Bob"}, nullptr, L"Anna", L"Anna"},
        // A long name selects its own profile, not one cut short.
        {{L"Anna", longName}, longName.c_str(), longName, longName},
        // No profiles: no player, and nothing written.
        {{}, L"Anna", L"", L"Anna"},
        {{}, nullptr, L"", L"<none>"},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder folder;
        g_saveDir = folder.Wide();
        MakeProfiles(c.profiles);
        if (c.playerName) IniWriteString(Ini(), kIniSectionGame, kIniKeyPlayerName, c.playerName);
        g_currentUser.Name = L"stale";

        CGame game;
        ASSERT_EQ(game.Init(), 1);
        EXPECT_EQ(g_currentUser.Name, L"");
        ASSERT_EQ(game.StartGame(), 1);
        EXPECT_EQ(g_currentUser.Name, c.chosen) << (c.playerName ? c.playerName : L"-");
        EXPECT_EQ(ReadPlayerName(), c.written);
        EXPECT_EQ(g_gameState, kGameStateLoading);
        EXPECT_EQ(g_requestedGameState, kGameStateLoading);
        delete g_userList;
        g_userList = nullptr;
    }
}

// A volume that is not a number is refused (logged with the file) and the
// default plays; the settings written back hold no "nan".
TEST_F(GameFlowTest, AVolumeThatIsNotANumberIsRefused) {
    IniWriteString(Ini(), kIniSectionGame, kIniKeySoundVolume, L"nan");
    IniWriteString(Ini(), kIniSectionGame, kIniKeyMusikVolume, L"-inf");
    CGame game;
    ASSERT_EQ(game.Init(), 1);
    ASSERT_EQ(game.StartGame(), 1);
    EXPECT_EQ(g_soundVolume, kIniDefaultSoundVolume);
    EXPECT_EQ(g_musikVolume, kIniDefaultMusikVolume);
    EXPECT_EQ(log.CountProblems(L"game.ini: SoundVolume is not a number"), 1);
    game.SaveWithoutDisplay();
    std::wstring value;
    IniReadString(Ini(), kIniSectionGame, kIniKeySoundVolume, value, L"");
    EXPECT_EQ(value.find(L"nan"), std::wstring::npos) << qrncore::WideToUtf8(value);
}

TEST_F(GameFlowTest, StartGameTakesTheVolumesAndLoadsInOrder) {
    IniWriteFloat(Ini(), kIniSectionGame, kIniKeySoundVolume, 0.5f);
    IniWriteFloat(Ini(), kIniSectionGame, kIniKeyEffectVolume, 0.25f);
    IniWriteString(Ini(), kIniSectionGame, kIniKeyMusikVolume, L"-3");  // edited by hand
    CGame game;
    ASSERT_EQ(game.Init(), 1);
    ASSERT_EQ(game.StartGame(), 1);
    EXPECT_FLOAT_EQ(g_soundVolume, 0.5f);
    EXPECT_FLOAT_EQ(g_musikVolume, 0.0f) << "volumes are kept to 0..1";
    EXPECT_FLOAT_EQ(g_effectVolume, 0.25f);

    // Every item in its place, each logging its OK text (the full run of
    // the demo, with its texts and search folders, checks for warnings).
    std::vector<std::wstring> milestones;
    for (const auto& e : log.Entries()) {
        if (e.text.ends_with(L" OK")) milestones.push_back(e.text.substr(0, e.text.find(L' ')));
    }
    EXPECT_EQ(milestones, (std::vector<std::wstring>{L"LoadSound", L"LoadParticleInfo", L"LoadSteps", L"LoadLevels",
                                                     L"LoadRegions", L"LoadMiniGames", L"LoadRoliki", L"LoadPredmets",
                                                     L"LoadHogPredmets", L"LoadMainMenu", L"LoadUserMenu",
                                                     L"LoadOptionsMenu", L"LoadSelectDifficultyMenu", L"LoadCreditsMenu",
                                                     L"LoadGamePanel", L"LoadHintMenuBack", L"LoadDnevnik", L"LoadMap",
                                                     L"LoadRolikInterfaceMenu", L"LoadExtrasMenu", L"LoadCEWindow",
                                                     L"LoadOtherWindows", L"LoadInterface", L"LoadEpisodes",
                                                     L"StartGame"}));
    CLogic* logic = GetLogic();
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->Steps.size(), 8u);
    // Every scene the lists name is loaded (the lists grow as puzzles are hung).
    EXPECT_EQ(logic->Levels.size(), ListedScenes("Data/Level/Levels.xml", "Level"));
    EXPECT_EQ(logic->Regions.size(), ListedScenes("Data/Regions/Regions.xml", "Region"));
    EXPECT_GE(logic->Levels.size(), 9u);  // the story's six and the Workshop's three rooms at least
    EXPECT_EQ(logic->Episodes.count(L"Bonus1"), 1u);
    EXPECT_EQ(logic->Episodes.count(L"Workshop"), 1u);
    EXPECT_EQ(logic->FindLevelByName(L"back_1.xml"), logic->Levels.at(0).get());
    EXPECT_NE(logic->FindRegionByName(L"Back_1_reg_1.xml"), nullptr);
    EXPECT_EQ(logic->Episodes.count(L"Ep1"), 1u);
    EXPECT_EQ(logic->StartGame(), 1);  // the story is there to play

    EXPECT_EQ(game.ReInit(), 1);
    EXPECT_EQ(game.Release(), 1);
    // The story and everything it owned are gone, and the context no
    // longer points at the story or the windows.
    EXPECT_EQ(g_logic, nullptr);
    EXPECT_EQ(game.Context().story, nullptr);
    EXPECT_EQ(game.Context().panel, nullptr);
}

TEST_F(GameFlowTest, ALoadingScreenClosedBeforeInitsStepStopsInit) {
    auto screen = std::make_unique<CLoadProgress>(core.get());
    screen->SetAbort();
    g_loadProgress = screen.get();
    CGame game;
    EXPECT_EQ(game.Init(), 0);
    g_loadProgress = nullptr;
}

TEST_F(GameFlowTest, ReleaseSavesThePlayerAndWritesTheGameKeysLast) {
    MakeProfiles({L"Anna"});
    CGame game;
    ASSERT_EQ(game.Init(), 1);
    ASSERT_EQ(game.StartGame(), 1);
    g_currentUser.Name = L"Anna";
    g_currentUser.SoundVolume = 0.125f;
    g_soundVolume = 0.75f;
    g_musikVolume = 0.5f;
    g_effectVolume = 0.0f;

    EXPECT_EQ(game.Release(), 1);
    EXPECT_EQ(g_userList, nullptr);
    EXPECT_FLOAT_EQ(IniReadFloat(Ini(), kIniSectionGame, kIniKeySoundVolume, -1.0f), 0.75f);
    EXPECT_FLOAT_EQ(IniReadFloat(Ini(), kIniSectionGame, kIniKeyMusikVolume, -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(IniReadFloat(Ini(), kIniSectionGame, kIniKeyEffectVolume, -1.0f), 0.0f);
    EXPECT_EQ(ReadPlayerName(), L"Anna");
    // The player reached its file.
    CUserList reread;
    reread.Load();
    SUserInfo stored;
    ASSERT_GE(reread.FindByName(L"Anna", stored), 0);
    EXPECT_FLOAT_EQ(stored.SoundVolume, 0.125f);

    // Without a player nothing is saved and the name written is empty.
    g_currentUser = SUserInfo();
    CGame second;
    ASSERT_EQ(second.Release(), 1);
    EXPECT_EQ(ReadPlayerName(), L"");
}

TEST(GameBehindState, PlayAndPauseOrAnyMenuOverThePauseMenu) {
    const EGameState menus[] = {kGameStateOptions, kGameStateCredits, kGameStateDisplayChangeFull,
                                kGameStateDisplayChangeWide, kGameStateKeepVideoMode, kGameStateRevertRunning};
    for (EGameState returnState : {kGameStateMainMenu, kGameStatePauseMenu}) {
        g_returnGameState = returnState;
        EXPECT_TRUE(IsGameBehindState(kGameStateInGame, g_returnGameState));
        EXPECT_TRUE(IsGameBehindState(kGameStatePauseMenu, g_returnGameState));
        for (EGameState state : menus) EXPECT_EQ(IsGameBehindState(state, g_returnGameState), returnState == kGameStatePauseMenu) << state;
        for (EGameState state : {kGameStateMainMenu, kGameStateUserList, kGameStateLoading, kGameStateQuit})
            EXPECT_FALSE(IsGameBehindState(state, g_returnGameState)) << state;
    }
    g_returnGameState = kGameStateMainMenu;
}

}  // namespace
