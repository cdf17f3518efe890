// The episode: collecting and initialising its backs, entering one behind
// the cover, the modes and the requests that change them (applied at the
// end of Render), clips and mini-games and the way back, menu requests, the
// end of the episode, and what it lets go of when stopped or deleted.
#include <gtest/gtest.h>

#include <functional>

#include "Logic/StoryDoubles.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"
#include "Shell/AppGlobals.h"

using namespace testsupport;

namespace {

class Episode : public StoryFixture {
protected:
    Episode() {
        g_currentUser.EpisodState = logic.Episodes[L"Ep1"].State;
        episode.SetContext(&context);
    }

    // Update and Render of one frame; the Update's answer.
    int Frame(float dt = 0.1f) {
        const int result = episode.Update(dt, nullptr);
        episode.Render();
        return result;
    }
    // At least one frame, then frames until the mode is `mode` (at most
    // 50); the distinct modes seen.
    static std::vector<int> RunUntil(int mode, CBaseEpisod& played) {
        std::vector<int> seen{played.Mode};
        int frames = 0;
        do {
            played.Update(0.1f, nullptr);
            played.Render();
            if (seen.back() != played.Mode) seen.push_back(played.Mode);
        } while (played.Mode != mode && ++frames < 50);
        return seen;
    }
    std::vector<int> RunUntil(int mode) { return RunUntil(mode, episode); }
    // A fresh episode that has entered the quay and plays it.
    void PlayQuay() {
        ASSERT_TRUE(episode.InitEpisod());
        ASSERT_TRUE(episode.StartEpisod());
        RunUntil(kEpisodBack);
        ASSERT_EQ(episode.Mode, kEpisodBack);
    }

    CBaseEpisod episode;
};

TEST_F(Episode, FreshEpisodeCollectsItsBacksAndEntersTheOneItsInitOpens) {
    ASSERT_TRUE(episode.InitEpisod());
    EXPECT_EQ(episode.Name, L"Ep1");
    EXPECT_EQ(episode.Backs.size(), 2u);
    EXPECT_EQ(quay().Episod, &episode);
    EXPECT_EQ(episode.RequestedMode, kEpisodEnterBack);
    EXPECT_EQ(g_currentUser.EpisodState.CurrentBack, L"Quay.xml");
    EXPECT_FLOAT_EQ(quay().GetNamedValue(L"Sea"), 0.7f) << "the entered back's loop ran";
    EXPECT_FLOAT_EQ(pier().GetNamedValue(L"Sea"), -1.0f);

    EXPECT_TRUE(episode.StartEpisod());
    EXPECT_EQ(episode.Mode, kEpisodEnterBack);
    EXPECT_TRUE(quay().loaded);
    EXPECT_TRUE(quay().Called(L"StartBack(1)"));
    // Fading in at 2 per second: half a second to the back.
    EXPECT_EQ(RunUntil(kEpisodBack), (std::vector<int>{kEpisodEnterBack, kEpisodBack}));
    EXPECT_GE(quay().Count(L"UpdateObjects3D"), 5);
    EXPECT_LE(quay().Count(L"UpdateObjects3D"), 6);
    Frame();
    EXPECT_EQ(quay().Count(L"AfterFirstUpdate"), 1);
    Frame();
    EXPECT_EQ(quay().Count(L"AfterFirstUpdate"), 1);
}

TEST_F(Episode, BacksThatAreMissingFailingOrAllDone) {
    // A back the levels do not hold: one back fewer.
    g_currentUser.EpisodState.Progress[L"Attic.xml"].End = 1;
    ASSERT_TRUE(episode.InitEpisod());
    EXPECT_EQ(episode.Backs.size(), 2u);

    // A back that fails: no backs, failure.
    CBaseEpisod failing;
    failing.SetContext(&context);
    pier().answers[L"InitBackFails"] = 1;
    EXPECT_FALSE(failing.InitEpisod());
    EXPECT_TRUE(failing.Backs.empty());
    pier().answers.clear();

    // Nothing left to do: failure.
    CBaseEpisod done;
    done.SetContext(&context);
    for (auto& [name, progress] : g_currentUser.EpisodState.Progress) progress.End = 0;
    EXPECT_FALSE(done.InitEpisod());
}

TEST_F(Episode, RebuiltWithoutACurrentBackWaitsInModeZero) {
    // What the backs held from the save stays; a fresh episode forgets it.
    quay().SetNamedValue(L"Wind", 0.5f);
    ASSERT_TRUE(episode.CalculateEpisod());
    EXPECT_EQ(quay().Episod, &episode);
    EXPECT_FLOAT_EQ(quay().GetNamedValue(L"Wind"), 0.5f);
    EXPECT_FLOAT_EQ(quay().GetNamedValue(L"Sea"), -1.0f) << "no back entered: no loop";
    EXPECT_EQ(episode.Mode, kEpisodNone);
    EXPECT_EQ(episode.RequestedMode, kEpisodNone);
    EXPECT_FALSE(episode.StartEpisod());  // nothing to enter: the story passes it

    ASSERT_TRUE(episode.InitEpisod());
    EXPECT_FLOAT_EQ(quay().GetNamedValue(L"Wind"), -1.0f);
}

TEST_F(Episode, ModeChangesTakeEffectAtTheEndOfRender) {
    struct Case {
        const char* name;
        std::function<void(CBaseEpisod&)> request;
        int target;
        std::vector<int> modes;
    };
    const std::vector<Case> cases = {
        {"another back",
         [](CBaseEpisod& e) {
             SActionStep s = OpenLevel(L"Pier.xml");
             e.ExecuteActionStep(s, ERunType::Plain, 0);
         },
         kEpisodBack,
         {kEpisodBack, kEpisodLeaveBack, kEpisodEnterBack, kEpisodBack}},
        {"mini-game",
         [](CBaseEpisod& e) { e.StartMiniGame(L"PUZZLE"); },
         kEpisodMiniGame,
         {kEpisodBack, kEpisodLeaveBack, kEpisodMiniGame}},
        {"clip after a fade",
         [](CBaseEpisod& e) {
             e.PlayRolik({L"Intro", 1, 0});
         },
         kEpisodClip,
         {kEpisodFadeBeforeClip, kEpisodClip}},
        {"pause menu",
         [](CBaseEpisod& e) { e.RequestPauseMenu(); },
         kEpisodPauseRequest,
         {kEpisodBack, kEpisodPauseRequest}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_currentUser.EpisodState = logic.Episodes[L"Ep1"].State;
        g_currentUser.CurrentRolik.clear();  // no interrupted clip to replay
        CBaseEpisod played;
        played.SetContext(&context);
        ASSERT_TRUE(played.InitEpisod());
        ASSERT_TRUE(played.StartEpisod());
        RunUntil(kEpisodBack, played);
        c.request(played);
        EXPECT_EQ(RunUntil(c.target, played), c.modes);
    }
}

TEST_F(Episode, MenuRequestsAnswerOnceAndComeBack) {
    PlayQuay();
    EXPECT_TRUE(episode.RequestPauseMenu());
    EXPECT_EQ(episode.Mode, kEpisodBack);  // applied by Render
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(episode.Mode, kEpisodPauseRequest);
    EXPECT_EQ(Frame(), 2);
    EXPECT_EQ(episode.Mode, kEpisodBack);
    episode.RequestExtrasMenu();
    Frame();
    EXPECT_EQ(Frame(), 3);
    EXPECT_EQ(episode.Mode, kEpisodBack);

    // Outside the back, diary and map the requests change nothing.
    episode.RequestedMode = episode.Mode = kEpisodEnterBack;
    EXPECT_TRUE(episode.RequestPauseMenu());
    EXPECT_EQ(episode.RequestedMode, kEpisodEnterBack);
}

TEST_F(Episode, OverlayClipEndsStraightBackInTheBack) {
    PlayQuay();
    intro().HideOnLevel = 1;
    episode.PlayRolik({L"Intro", 0, 0});
    EXPECT_EQ(episode.Mode, kEpisodClip);
    EXPECT_EQ(logic.OverlayClip(), &intro());
    EXPECT_EQ(g_currentUser.CurrentRolik, L"Intro");
    intro().finished = true;
    episode.Update(0.1f, nullptr);
    EXPECT_EQ(episode.Mode, kEpisodBack);
    EXPECT_EQ(episode.PendingAction, L"a_end_rolik_Intro");
    EXPECT_TRUE(g_currentUser.CurrentRolik.empty());
    EXPECT_EQ(intro().Loaded, 1) << "it plays on over the back";

    // A plain clip goes back through the entering fade.
    logic.SetOverlayClip(nullptr);
    intro().HideOnLevel = 0;
    episode.PlayRolik({L"Intro", 0, 0});
    episode.Update(0.1f, nullptr);
    EXPECT_EQ(episode.RequestedMode, kEpisodEnterBack);
    EXPECT_EQ(intro().Loaded, 0);
}

TEST_F(Episode, EnteringABackOutsideTheEpisodeEndsIt) {
    PlayQuay();
    SActionStep step = OpenLevel(L"Attic.xml");
    episode.ExecuteActionStep(step, ERunType::Plain, 0);
    EXPECT_EQ(episode.RequestedMode, kEpisodNone);
    Frame();
    EXPECT_EQ(Frame(), 1);
}

TEST_F(Episode, CompleteEpisodeLeavesItsBackThenEnds) {
    PlayQuay();
    // A bell still waiting in the quay rings as the quay is closed.
    quay().DelayedSteps.push_back(DelayedBell());
    SActionStep end = RunCommand(kTypeEnd, L"episode");
    g_currentUser.EpisodState.End = 1;
    episode.ExecuteActionStep(end, ERunType::Plain, 0);
    EXPECT_EQ(g_currentUser.EpisodState.End, 0);
    for (const wchar_t* back : {L"Quay.xml", L"pier.xml"}) {
        SActionStep step = RunCommand(kTypeEnd, back);
        episode.ExecuteActionStep(step, ERunType::Plain, 0);
    }
    EXPECT_TRUE(episode.IsEpisodeComplete());
    Frame();
    EXPECT_EQ(episode.Mode, kEpisodLeaveBack);
    std::vector<int> seen = RunUntil(kEpisodNone);
    EXPECT_EQ(seen.back(), kEpisodNone);
    EXPECT_TRUE(quay().DelayedSteps.empty());
    EXPECT_FLOAT_EQ(quay().GetNamedValue(L"Bell"), 1.0f);
    EXPECT_FALSE(quay().loaded);
    EXPECT_EQ(Frame(), 1);
}

TEST_F(Episode, BackModes) {
    for (int mode = 0; mode <= 14; ++mode) {
        episode.Mode = static_cast<EEpisodMode>(mode);
        const bool expected = mode == 1 || mode == 2 || mode == 3 || (mode >= 7 && mode <= 9) || mode >= 11;
        EXPECT_EQ(episode.IsBackMode(), expected) << mode;
    }
}

// UnloadCurrent lets the back go in the modes that show it and under a
// clip; StopAll in every back mode and under a clip too.
TEST_F(Episode, WhatUnloadCurrentAndStopAllLetGo) {
    struct Case {
        int mode;
        bool byUnload;
        bool byStop;
    };
    for (const Case& c : {Case{1, true, true}, Case{2, true, true}, Case{3, true, true}, Case{4, true, true},
                          Case{6, true, false}, Case{8, false, true}, Case{10, true, true}, Case{11, true, true},
                          Case{13, false, true}}) {
        SCOPED_TRACE(c.mode);
        for (int stop = 0; stop < 2; ++stop) {
            quay().loaded = true;
            episode.Back = &quay();
            episode.Mode = static_cast<EEpisodMode>(c.mode);
            if (stop)
                episode.StopAll();
            else
                episode.UnloadCurrent();
            EXPECT_EQ(!quay().loaded, stop ? c.byStop : c.byUnload);
        }
    }
    episode.Back = nullptr;
    episode.Mode = kEpisodNone;
}

TEST_F(Episode, DeletedEpisodeLeavesNoPointerInItsBacks) {
    auto* played = new CBaseEpisod();
    played->SetContext(&context);
    ASSERT_TRUE(played->InitEpisod());
    ASSERT_EQ(quay().Episod, played);
    delete played;
    EXPECT_EQ(quay().Episod, nullptr);
    EXPECT_EQ(pier().Episod, nullptr);
}

TEST_F(Episode, MiniGameExcursionEndsBackInTheBack) {
    PlayQuay();
    miniGame.answers[L"IsSolved"] = 1;
    ASSERT_TRUE(episode.StartMiniGame(L"puzzle"));
    EXPECT_FALSE(episode.StartMiniGame(L"nothing"));
    ASSERT_TRUE(episode.StartMiniGame(L"puzzle"));
    RunUntil(kEpisodMiniGame);
    EXPECT_TRUE(miniGame.Called(L"Begin()"));
    miniGame.answers[L"IsDone"] = 1;
    EXPECT_EQ(RunUntil(kEpisodBack), (std::vector<int>{kEpisodMiniGame, kEpisodEnterBack, kEpisodBack}));
}

TEST_F(Episode, AMiniGameEndingByItselfSwitchesTheDepthTestOffAndWinLeavesIt) {
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    qrncore::CRenderSystem* render = core.GetRender();
    ASSERT_NE(render, nullptr);
    context.core = &core;
    PlayQuay();
    struct Case {
        const char* how;
        std::function<void(CBaseEpisod&)> end;
        uint32_t depthTest;
    };
    const std::vector<Case> cases = {
        {"done", [this](CBaseEpisod&) { miniGame.answers[L"IsDone"] = 1; }, 0u},
        {"win", [](CBaseEpisod& e) { e.RunDebugCommand({L"WIN"}); }, 1u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        miniGame.answers.erase(L"IsDone");
        ASSERT_TRUE(episode.StartMiniGame(L"puzzle"));
        RunUntil(kEpisodMiniGame);
        ASSERT_EQ(episode.Mode, kEpisodMiniGame);
        render->SetZEnable(1);
        c.end(episode);
        RunUntil(kEpisodBack);
        EXPECT_EQ(episode.Mode, kEpisodBack);
        EXPECT_EQ(render->GetRenderState(qrncore::D3DRS_ZENABLE), c.depthTest);
    }
    context.core = nullptr;
}

}  // namespace
