// The scene's sounds (random ambience groups, forwarders without managers)
// and the developer keys (the debug switch, one command a frame, the
// console's words in any case, the push items of "add").
#include <gtest/gtest.h>

#include <set>

#include "Shell/AppConfig.h"
#include "Shell/AppGlobals.h"
#include "Common/GameRandom.h"
#include "FrameSupport.h"
#include "Shell/GameFlowLink.h"
#include "Levels/DebugHide.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/KeyCodes.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GManagerAmbientSound.h"
#include "QRNGame/GManagerSound.h"
#include "Support/RecordingSounds.h"
#include "Support/SceneDoubles.h"

namespace {

using testsupport::CRecordingSounds;

class CSoundBack : public CBaseBack {
public:
    CSoundBack() : CBaseBack(nullptr) {
        // The same recorder is stored twice: the scene plays through SoundManager, and the test
        // reads the played names through the typed pointer.
        SoundManager = sounds = new CRecordingSounds;
        SetContext(&testsupport::HarnessContext());
    }
    CRecordingSounds* sounds;
};

TEST(SceneSounds, RandomGroupsFireVariantsAtTheirIntervalsAndCountZeroPlaysNothing) {
    // A fixed seed makes the drawn variants the same on each run.
    SeedGameRand(7);
    CSoundBack back;
    // The group starts with an interval of 2 s and 0.5 s already on its timer, hence the short
    // first wait. After that the timer starts from zero and needs 41 frames of 0.05 s to get past
    // 2 s, which gives the steps of 2.05 s listed below.
    back.RandomSounds.push_back({L"gull", 3, 2.0f, 2.0f, 2.0f, 0.5f, 1.0f});
    back.RandomSounds.push_back({L"silent", 0, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f});
    // A negative count has to be as silent as zero, although both groups reach their 1 s interval
    // several times in the run.
    back.RandomSounds.push_back({L"wave", -2, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f});
    for (int frame = 0; frame < 200; ++frame) back.UpdateRandomSounds(0.05f);  // 10 seconds
    // Equal bounds: after the first wait of 1.5 s, each time the timer
    // passes 2 s (at 1.55, 3.6, 5.65, 7.7 and 9.75 s).
    EXPECT_EQ(back.sounds->played.size(), 5u);
    // A count of 3 means suffixes _01 to _03, so a draw that was off by one, giving _00 or _04,
    // would fail here.
    const std::set<std::wstring> variants{L"gull_01", L"gull_02", L"gull_03"};
    for (const std::wstring& name : back.sounds->played) EXPECT_TRUE(variants.count(name)) << name;

    // Bounds the wrong way round still draw between the two.
    back.RandomSounds.assign(1, {L"wind", 1, 5.0f, 3.0f, 0.0f, 0.0f, 1.0f});
    // Each step of 10 s is longer than the upper bound of 5 s, so every update fires and draws a
    // new interval: 50 draws are checked.
    for (int i = 0; i < 50; ++i) {
        back.UpdateRandomSounds(10.0f);
        EXPECT_GE(back.RandomSounds[0].Interval, 3.0f);
        EXPECT_LE(back.RandomSounds[0].Interval, 5.0f);
    }
}

TEST(SceneSounds, EveryForwarderDoesNothingWithoutManagers) {
    CBaseBack back(nullptr);
    // With an interval of 0 and a timer already at 1, the first update fires at once, so the
    // playing path is really reached without a manager.
    back.RandomSounds.push_back({L"gull", 3, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f});
    back.UpdateRandomSounds(2.0f);
    back.UpdateMusic(0.1f);
    back.UpdateSounds();
    back.PlaySound(L"a", 1, 0, 0);
    back.PlayAmbientSound(L"a", 1, 0, 0, 0, 0);
    back.PlayMusic(L"a", 1, 0, 0, 0, 0);
    back.ClearAmbientSounds();
    back.ClearMusic();
    back.StopAmbientSound(L"a", 1);
    back.StopMusicTrack(L"a", 1);
    back.PauseSounds();
    back.ResumeSounds();
    back.StopSounds();
    back.AmbientSoundsActionA();
    back.AmbientSoundsActionB();
    back.HaltAmbientSounds();
    back.HaltMusic();
    back.StopAmbientSounds();
    back.StopMusic();
    back.ShowTipDialog(L"tip");
    // There is no result to compare; the test passes if none of the calls crashes.
    SUCCEED();
}

class DebugKeys : public ::testing::Test {
protected:
    // The switch is read through the game flow, as the game's scenes read it.
    DebugKeys() { testsupport::HarnessContext().flow = &flow_; }
    // The debug switch, the hide mode and the harness context are shared with other tests. The
    // flow pointer must be cleared because flow_ dies with the fixture.
    ~DebugKeys() override {
        ConfigApp.Debug = 0;
        g_debugHideMode = 0;
        testsupport::HarnessContext().flow = nullptr;
    }
    // F1 held (pressed a frame before) and these keys pressed this frame.
    void Chord(std::initializer_list<int> keys) {
        // Keys from an earlier chord are let go first, or they would count as held and not as
        // newly pressed. A test that uses another key in a chord has to add it to this list.
        for (int key : {int(qrncore::VK_END), int('H'), int(qrncore::VK_NUMPAD0)}) input_.OnKey(key, 0, false);
        input_.OnKey(qrncore::VK_F1, qrncore::DIK_F1, true);
        // Two updates are needed: the first turns F1 into a key held from the frame before, the
        // second makes the other keys new in this frame.
        input_.Update();
        for (int key : keys) input_.OnKey(key, 0, true);
        input_.Update();
    }
    // Must stay declared before input_, which is bound to this core's input while the members are
    // initialized in order.
    qrngame::CGameCore core_{qrncore::EPlatformBackend::Headless};
    qrncore::CInputSystem& input_ = *core_.GetInput();
    CGameFlowLink flow_;
};

class CKeyBack : public CBaseBack {
public:
    explicit CKeyBack(qrngame::CGameCore* core) : CBaseBack(core) { SetContext(&testsupport::HarnessContext()); }
    std::vector<std::wstring> commands;
    // Notes the command and then runs the real one, so a test can check both the order of commands
    // and their effects.
    int RunDebugKey(const std::wstring& command) override {
        commands.push_back(command);
        return CBaseBack::RunDebugKey(command);
    }
};

TEST_F(DebugKeys, ChordsWorkOnlyWithTheSwitchOnAndGiveOneCommandAFrame) {
    CKeyBack back(&core_);
    Chord({qrncore::VK_END, 'H'});
    ConfigApp.Debug = 0;
    back.UpdateDebugKeys();
    EXPECT_TRUE(back.commands.empty());

    ConfigApp.Debug = 1;
    // No input update has happened since the refused call, so the same chord is still there and
    // only the switch has changed. END and H are both down, yet only "find" runs; the hide mode
    // staying 0 confirms that H was passed over.
    back.UpdateDebugKeys();
    EXPECT_EQ(back.commands, (std::vector<std::wstring>{L"find"}));
    EXPECT_EQ(back.DebugFindRequest, 1);
    EXPECT_EQ(g_debugHideMode, 0);

    Chord({'H'});
    back.UpdateDebugKeys();
    Chord({qrncore::VK_NUMPAD0});
    back.UpdateDebugKeys();
    EXPECT_EQ(back.commands, (std::vector<std::wstring>{L"find", L"hide", L"win"}));
    EXPECT_EQ(g_debugHideMode, 1);

    // H without F1 is nothing.
    input_.ClearAllState();
    input_.OnKey('H', 0, true);
    input_.Update();
    back.UpdateDebugKeys();
    EXPECT_EQ(back.commands.size(), 3u);
}

TEST_F(DebugKeys, ConsoleWordsInAnyCaseAndTheAddCommandsItems) {
    CBaseBack back(nullptr);
    back.SetContext(&testsupport::HarnessContext());
    // The command toggles: this call turns hiding on and the lower-case one below turns it off
    // again.
    EXPECT_EQ(back.RunConsoleCommand(L"HIDE"), 1);
    EXPECT_EQ(g_debugHideMode, 1);
    EXPECT_EQ(back.RunDebugKey(L"hide"), 1);
    EXPECT_EQ(g_debugHideMode, 0);
    EXPECT_EQ(back.RunDebugKey(L"win"), 0);

    testsupport::CRecordingGamePanel panel;
    testsupport::HarnessContext().panel = &panel;
    back.SimpleInfo[L"push"].push_back({L"Rope", 0, -1});
    back.ComplexInfo[L"push"].push_back({L"Net", {}, {}});
    // Stored under "find", so it must not turn up among the pushed items below.
    back.SimpleInfo[L"find"].push_back({L"Shell", 0, -1});
    back.ResetPushGroups();  // no episode: the panel still gets them
    EXPECT_EQ(panel.calls, (std::vector<std::wstring>{L"AddItem(Rope)", L"AddItem(Net)"}));
    testsupport::CRecordingEpisod episode;
    episode.SetContext(&testsupport::HarnessContext());
    back.Episod = &episode;
    back.ResetPushGroups();
    // With an episode set, the items go to it, again the simple ones before the complex ones.
    EXPECT_EQ(episode.calls, (std::vector<std::wstring>{L"AddPredmet(Rope,)", L"AddPredmet(Net,)"}));
    testsupport::HarnessContext().panel = nullptr;
}

}  // namespace
