// Clips on a headless core (or in a real window, for the tests that look at
// the picture): a data root the test writes clip files into, over the demo's
// data as a pack (forms, models, pictures, videos) and the video tests'
// frame-counting fixtures as a video folder; the demo's texts; the named
// sounds the clips play, known to the mixer without files; the overlay
// g_rolikInterfaceMenu from the demo's form. Frames run as the game runs
// them: platform events, input, video player, then the clip.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Interface/Windows.h"
#include "Logic/Logic.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "Common/GameContext.h"
#include "QRNFileSystem/PathTypes.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/TextManager.h"
#include "QRNVideoPlayer/VideoPlayer.h"
#include "Roliki/BaseRolik.h"
#include "Save/UserInfo.h"
#include "Shell/StoryLogic.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"
#include "Support/RealWindow.h"

namespace roliktest {

inline std::wstring SourcePath(const std::string& relative) {
    return qrncore::Utf8ToWide(std::string(QRN_SOURCE_ROOT) + "/" + relative);
}

class RolikTest : public ::testing::Test {
public:
    // Headless unless a test asks for the window a player sees
    // (EPlatformBackend::Auto, under xvfb-run).
    explicit RolikTest(qrncore::EPlatformBackend backend = qrncore::EPlatformBackend::Headless) : core{backend} {}

    void SetUp() override {
        ASSERT_TRUE(testsupport::OpenWindow(core, L"Clip test"));
        ASSERT_NE(core.GetSound()->Init(4), 0);
        core.GetVideoPlayer()->Init(&core.GetSound()->GetMixer());
        Mount();
        // Videos are read through the core's own file system.
        core.GetFileSystem()->InsertPath(SourcePath("Tests/Video/fixtures"), qrnfile::PATH_VIDEOS);
        core.GetFileSystem()->InsertPath(SourcePath("Demo/Data/Video"), qrnfile::PATH_VIDEOS);
        ASSERT_TRUE(core.GetRender()->LoadSetingsFromXml(SourcePath("Demo/BaseSetings.xml"), 1) >= 0);
        core.GetRender()->SetRecordDraws(true);
        ASSERT_TRUE(core.GetTextManager()->Load(SourcePath("Demo/DataLoc/Text/texts.xml")));
        for (const wchar_t* name : {L"Sound_a", L"Music_a", L"AS_Nature", L"track03", L"FinalText"}) {
            qrnsound::SoundListEntry entry;
            entry.name = name;
            entry.file = name;
            qrnsound::SoundFileInfo info;
            info.durationSeconds = 100.0;
            core.GetSound()->GetMixer().AddSound(entry, info);
        }
        g_gameCore = &core;
        g_inputSys = core.GetInput();
        g_soundSys = core.GetSound();
        g_renderSys = core.GetRender();
        g_textManager = core.GetTextManager();
        g_currentUser = SUserInfo{};
        context.player = &g_currentUser;
        context.story = &story;
        g_logic = &story;
        MakeOverlay();
    }

    void TearDown() override {
        delete g_rolikInterfaceMenu;
        g_rolikInterfaceMenu = nullptr;
        g_logic = nullptr;
        g_gameCore = nullptr;
        g_inputSys = nullptr;
        g_soundSys = nullptr;
        g_renderSys = nullptr;
        g_textManager = nullptr;
    }

    // The file system reads a folder once: mounted again after files are
    // written. Without the demo only the clip files written are there.
    void Mount(bool withDemo = true) {
        files.reset();
        files.emplace(root.Wide());
        if (withDemo) {
            ASSERT_TRUE(files->InsertPack(SourcePath("Demo")));
            files->InsertPath(SourcePath("Demo/Data/Models"), qrnfile::PATH_MODELS);
            files->InsertPath(SourcePath("Demo/Data/Textures"), qrnfile::PATH_TEXTURES);
        }
    }

    void MakeOverlay() {
        delete g_rolikInterfaceMenu;
        g_rolikInterfaceMenu = new CRolikInterfaceMenu(&core);
        context.clipOverlay = g_rolikInterfaceMenu;
        ASSERT_GE(g_rolikInterfaceMenu->Load(L"Data\\Interface\\RolikInterfaceMenu.xml", 1), 0);
    }
    void DropOverlay() {
        delete g_rolikInterfaceMenu;
        g_rolikInterfaceMenu = nullptr;
        context.clipOverlay = nullptr;
    }

    // A clip file "Data\Roliki\<name>".
    void WriteClip(const std::string& name, const std::string& body) {
        ASSERT_TRUE(root.Write("Data/Roliki/" + name, "<?xml version=\"1.0\"?>\n<Rolik>" + body + "</Rolik>\n"));
        Mount();
    }

    // One frame of the game: events, input, the video player, the clip's
    // update, and (with `draw`) its drawing.
    void Frame(CBaseRolik& clip, float dt = 0.05f, bool draw = false) {
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
        core.GetVideoPlayer()->Update(dt);
        core.GetSound()->Update(dt);
        clip.Update(dt, nullptr);
        if (draw) Draw(clip);
    }
    void Draw(CBaseRolik& clip) {
        qrncore::CRenderSystem& render = *core.GetRender();
        render.Begin();
        clip.Render();
        render.End();
    }
    // Frames until the clip has finished; the frames run, or -1.
    int RunToEnd(CBaseRolik& clip, float dt = 0.05f, int limit = 4000) {
        for (int i = 0; i < limit; ++i) {
            if (clip.IsFinished()) return i;
            Frame(clip, dt);
        }
        return -1;
    }

    void Inject(qrncore::SPlatformEvent event) { core.GetWindow()->InjectEvent(event); }
    void MoveTo(float x, float y) {
        Inject({qrncore::EPlatformEvent::MouseMove, static_cast<int>(x), static_cast<int>(y), false});
    }
    void Press(bool down) { Inject({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, down}); }
    // A click on the skip button: press in one frame, release in the next.
    void ClickSkip(CBaseRolik& clip) {
        const qrngame::SGUIRect r = g_rolikInterfaceMenu->GetSkipButton()->GetRect2D();
        MoveTo(r.CenterX(), r.CenterY());
        Press(true);
        Frame(clip);
        Press(false);
        Frame(clip);
    }

    std::vector<qrnsound::SoundEvent> SoundEvents(const std::wstring& name, qrnsound::SoundEventKind kind) const {
        std::vector<qrnsound::SoundEvent> found;
        for (const auto& e : core.GetSound()->GetEvents())
            if (e.name == name && e.kind == kind) found.push_back(e);
        return found;
    }
    // The draws of a model in the last frame drawn.
    std::vector<qrncore::SDrawRecord> Draws(const std::wstring& what) const {
        std::vector<qrncore::SDrawRecord> found;
        for (const auto& r : core.GetRender()->GetDrawRecord())
            if (r.what == what) found.push_back(r);
        return found;
    }

    qrngame::CGameCore core;
    testsupport::TempFolder root;
    std::optional<qrnfile::CFileSystem> files;
    testsupport::LogCatcher log;
    // The game's context a clip plays in: the player and the clip overlay.
    SGameContext context;
    // The story the clips play for, the game's too: it holds the clip that
    // fades over a scene, which the clip overlay asks about.
    CLogic story{&context};
};

}  // namespace roliktest
