// A headless core over the demo's data with the map, diary and entry window
// texts and sounds, doubles of the episode, the panel and the tutorial
// pop-up, scenes that answer the map's probes, and helpers that press and
// release the left button through the platform's events.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Shell/AppGlobals.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Levels/BaseBack.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/TextManager.h"
#include "Save/UserInfo.h"
#include "Support/LogCatcher.h"
#include "Support/SceneDoubles.h"
#include "Support/SceneHarness.h"
#include "Support/RealWindow.h"

namespace maptest {

// A scene that answers the map's probe as told.
class CProbeBack : public CBaseBack {
public:
    CProbeBack(qrngame::CGameCore* core, const std::wstring& file, bool work) : CBaseBack(core), work_(work) {
        SetName(file);
    }
    std::wstring GetScenePath() override { return L"Data\\Level\\" + GetName(); }
    bool HasHintTarget() override {
        ++asked;
        return work_;
    }
    void SetWork(bool work) { work_ = work; }
    int asked = 0;  // how often the map asked

private:
    bool work_;
};

// The episode double with its scenes and a current one.
class CMapEpisod : public testsupport::CRecordingEpisod {
public:
    std::vector<CBaseBack*> backs;
    CBaseBack* current = nullptr;
    void GetBacks(std::vector<CBaseBack*>& out) override { out = backs; }
    CBaseBack* GetCurrentBack() override { return current; }
};

class MapFixture : public ::testing::Test {
public:
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    std::unique_ptr<testsupport::DemoData> demo;
    testsupport::CRecordingGamePanel panel;
    testsupport::CRecordingHintMenu hints;
    qrngame::CMouseCursor cursor{&core};

    void SetUp() override {
        ASSERT_TRUE(testsupport::OpenWindow(core, L"Map test"));
        demo = std::make_unique<testsupport::DemoData>();
        ASSERT_TRUE(core.GetTextManager()->Load(L"DataLoc\\Text\\journal.xml"));
        ASSERT_TRUE(testsupport::LoadDemoSounds(&core));
        g_gameCore = &core;
        g_inputSys = core.GetInput();
        g_currentUser = SUserInfo{};
        g_currentUser.Name = L"Ada";
        g_currentUser.CurrentGame = 1;
        g_gamePanel = &panel;
        testsupport::HarnessContext().panel = &panel;
        g_sceneHintMenu = nullptr;
    }

    void TearDown() override {
        g_gamePanel = nullptr;
        testsupport::HarnessContext().panel = nullptr;
        g_sceneHintMenu = nullptr;
        g_gameCore = nullptr;
        g_inputSys = nullptr;
        g_currentUser = SUserInfo{};
    }

    bool Playing(const wchar_t* sound) const {
        return core.GetSound()->GetState(sound) == qrngame::SOUND_STATE_PLAYING;
    }

    // One frame of input: the button goes down or up (or stays).
    void Input(int button = -1) {
        if (button >= 0)
            core.GetWindow()->InjectEvent({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, button == 1});
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
    }
    // The cursor at a point of the interface space (x right, z up).
    void PointAt(const qrnmath::Vec3f& point) {
        cursor.SetPosition3D(point, 1);
        core.GetWindow()->InjectEvent({qrncore::EPlatformEvent::MouseMove, static_cast<int>(point.x + 512.0f),
                                       static_cast<int>(384.0f - point.z), false});
    }

    // A click on the middle of a child of `form`, one update per frame.
    template <class Update>
    void ClickChild(const qrngame::CGUIBaseObject& form, const wchar_t* name, Update update) {
        const qrngame::CGUIBaseObject* child = form.GetChild(name);
        ASSERT_NE(child, nullptr) << name;
        const qrngame::SGUIRect r = child->GetRect2D();
        PointAt({r.CenterX() - 512.0f, 0.0f, 384.0f - r.CenterY()});
        Input(1);
        update();
        Input(0);
        update();
    }

    // Names of the models drawn by `draw` in one frame.
    template <class Draw>
    std::vector<std::wstring> Drawn(Draw draw) {
        qrncore::CRenderSystem* render = core.GetRender();
        render->SetRecordDraws(true);
        render->Begin();
        draw();
        std::vector<std::wstring> names;
        for (const auto& record : render->GetDrawRecord()) names.push_back(record.what);
        render->End();
        return names;
    }
    static int Count(const std::vector<std::wstring>& names, const std::wstring& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

}  // namespace maptest
