// One frame of the main menu on the demo data, headless: UpdateIntro, Update
// and Render as the game's main-menu state runs them, the video player
// advancing first as the frame loop does. "Idle" is the menu fully up (the
// rays, stones, glints and button glows running); "Video" is the intro at
// T = 8 with the video decoding (15 pictures a second, so one frame in four
// converts a picture). "frame_share" is the CPU time of a frame as a part
// of a 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "AppGlobals.h"
#include "Game.h"
#include "Interface/Windows.h"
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

}  // namespace

BENCHMARK_MAIN();
