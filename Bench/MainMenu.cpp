// One frame of the main menu on the demo data, headless: UpdateIntro, Update
// and Render as the game's main-menu state runs them, the video player
// advancing first as the frame loop does. "Idle" is the menu fully up (the
// rays, stones, glints and button glows running); "Video" is the intro at
// T = 8 with the video decoding (15 pictures a second, so one frame in four
// converts a picture). "frame_share" is the CPU time of a frame as a part
// of a 60 Hz frame (16.7 ms).
//
// MainMenuIdleGame: the whole game, headless, in its frame loop: a new
// player through the start screen and the intro to the main menu, which is
// then left idle for five seconds paced by the frame timer, as a player sees
// it. "cpu_share_pct" is the process's CPU time (every thread, getrusage)
// over those seconds' wall time: the share of one core the idle menu takes
// (goal: at most 2 %); "allocations_per_frame" and "text_layouts_per_frame"
// as in Bench/SceneFrame's QuayInPlay.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "GameTurns.h"

#include "Interface/Windows.h"
#include "QRNCore/Font/TextLayout.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/PlatformEvent.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNFileSystem/PathTypes.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/InterfaceKoef.h"
#include "QRNGame/TextManager.h"
#include "QRNGame/VideoObject3D.h"
#include "QRNVideoPlayer/VideoClip.h"
#include "QRNVideoPlayer/VideoPlayer.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Shell/Game.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

std::wstring Demo(const std::string& relative) {
    return qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Demo/" + relative);
}

// The game core with the demo mounted as the game mounts it, and the menu.
struct SMenuBench {
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    std::optional<qrnfile::CFileSystem> files;

    bool Start() {
        qrncore::SetLogEcho(false);
        core.GetWindow()->Init(L"Bench", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr);
        qrncore::SDevInitParams params;
        params.Width = 1024;
        params.Height = 768;
        core.GetRender()->Init(core.GetWindow()->GetHWND(), params);
        qrngame::CalculateInterfaceKoef(&core);
        core.GetFileSystem()->InsertPath(Demo("Data/Video"), qrnfile::PATH_VIDEOS);
        files.emplace(Demo(""));
        files->InsertPath(L"Data\\Textures", qrnfile::PATH_TEXTURES);
        files->InsertPath(L"Data\\Models", qrnfile::PATH_MODELS);
        core.GetTextManager()->Load(Demo("DataLoc/Text/texts.xml"));
        core.GetSound()->LoadSounds(L"DataLoc\\Sounds\\Sounds.xml");
        core.GetSound()->LoadSounds(L"DataLoc\\SoundsCE\\Sounds.xml");
        core.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1);
        g_gameCore = &core;
        g_renderSys = core.GetRender();
        g_soundSys = core.GetSound();
        g_inputSys = core.GetInput();
        g_currentUser = SUserInfo{};
        g_currentUser.Name = L"Mara";
        g_mainMenu = new CMainMenu(&core);
        if (g_mainMenu->Load(Demo("Data/Interface/MainMenu.xml"), 3) < 0) return false;
        g_mainMenu->OnShown();
        g_mainMenu->ResetIntro();
        g_mainMenu->UpdateIntro(0.0f, nullptr);
        // The start screen clicked away.
        core.GetWindow()->InjectEvent({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, true});
        Frame();
        core.GetWindow()->InjectEvent({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, false});
        while (g_mainMenu->GetStage() != CMainMenu::kStageDone) Frame();
        return true;
    }
    ~SMenuBench() {
        delete g_mainMenu;
        g_mainMenu = nullptr;
        g_gameCore = nullptr;
        g_renderSys = nullptr;
        g_soundSys = nullptr;
        g_inputSys = nullptr;
    }
    // One frame as the game runs it.
    void Frame() {
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
        core.GetVideoPlayer()->Update(kDt);
        core.GetSound()->Update(kDt);
        g_mainMenu->UpdateIntro(kDt, nullptr);
        g_mainMenu->Update(kDt, nullptr);
        core.GetRender()->Begin();
        g_mainMenu->Render();
        core.GetRender()->End();
    }
};

void ShareOfFrame(benchmark::State& state) {
    state.counters["frame_share"] =
        benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void MainMenuIdle(benchmark::State& state) {
    SMenuBench bench;
    if (!bench.Start()) return state.SkipWithError("the menu did not load");
    while (g_mainMenu->GetMenuTime() < 20.0f) bench.Frame();
    for (auto _ : state) {
        bench.Frame();
        benchmark::ClobberMemory();
    }
    ShareOfFrame(state);
}
BENCHMARK(MainMenuIdle)->Unit(benchmark::kMicrosecond);

void MainMenuVideo(benchmark::State& state) {
    SMenuBench bench;
    if (!bench.Start()) return state.SkipWithError("the menu did not load");
    qrngame::CVideoObject3D* video = g_mainMenu->GetVideo();
    if (!video) return state.SkipWithError("no video");
    while (g_mainMenu->GetMenuTime() < 8.0f) bench.Frame();
    for (auto _ : state) {
        // The menu's clock held at 8 s; the video runs on between 8 and 12 s.
        g_mainMenu->SetMenuTime(8.0f);
        if (video->GetClip()->GetTime() > 12.0) {
            state.PauseTiming();
            video->Play(8.0f);
            state.ResumeTiming();
        }
        bench.Frame();
        benchmark::ClobberMemory();
    }
    ShareOfFrame(state);
}
BENCHMARK(MainMenuVideo)->Unit(benchmark::kMicrosecond);

uint64_t ProcessCpuMicroseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto us = [](const timeval& t) {
        return static_cast<uint64_t>(t.tv_sec) * 1000000u + static_cast<uint64_t>(t.tv_usec);
    };
    return us(usage.ru_utime) + us(usage.ru_stime);
}

void MainMenuIdleGame(benchmark::State& state) {
    constexpr int kTurns = 300;
    // The opening of story_1.play to the main menu, a few seconds for the
    // menu to settle, then real time.
    const std::string script = benchgame::DemoLinesThrough("story_1.play", "wait state 0") +
                               "wait 25\nframe 0.0166667\nspeed real\nshot measure\nwait 6\nquit\n";
    const std::vector<benchgame::TCounter> counters = {
        ProcessCpuMicroseconds,
        benchalloc::Count,
        [] { return qrncore::TextLayoutCount(); },
    };
    for (auto _ : state) {
        const benchgame::STurns turns = benchgame::MeasureTurns(script, kTurns, counters);
        if (!benchgame::Measured(state, turns, kTurns, "the idle menu")) return;
        state.counters["cpu_share_pct"] = static_cast<double>(turns.counted[0]) / 1.0e6 / turns.wallSeconds * 100.0;
        state.counters["allocations_per_frame"] = static_cast<double>(turns.counted[1]) / kTurns;
        state.counters["text_layouts_per_frame"] = static_cast<double>(turns.counted[2]) / kTurns;
    }
}
BENCHMARK(MainMenuIdleGame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
