// The game panel loaded from the demo's form on a headless core with a
// 1024 x 768 window, the demo's models and sounds, a story logic holding a
// few push items, a recording episode and the engine cursor. Input goes
// through the window system as the platform sends it; positions are in the
// interface layout (x right, y down).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Shell/AppGlobals.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/PredmetMenu.h"
#include "Logic/Logic.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/MouseCursor.h"
#include "Save/UserInfo.h"
#include "Shell/StoryLogic.h"
#include "Support/LogCatcher.h"
#include "Support/SceneDoubles.h"
#include "Support/SceneHarness.h"
#include "Support/RealWindow.h"

namespace paneltest {

class PanelTest : public ::testing::Test {
protected:
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    std::unique_ptr<testsupport::DemoData> data;
    std::unique_ptr<qrngame::CMouseCursor> cursor;
    testsupport::CRecordingEpisod episode;
    std::unique_ptr<CGamePanel> panel;
    CLogic* logic = nullptr;
    testsupport::LogCatcher log;

    void SetUp() override {
        ASSERT_TRUE(testsupport::OpenWindow(core, L"Panel test"));
        data = std::make_unique<testsupport::DemoData>();
        g_gameCore = &core;
        g_inputSys = core.GetInput();
        g_soundSys = core.GetSound();
        g_renderSys = core.GetRender();
        ASSERT_TRUE(testsupport::LoadDemoSounds(&core));
        logic = new CLogic();
        g_logic = logic;
        AddPush(L"OfficeKey", L"Office key", L"AMBR_P_key.qrnm", L"P_Klyuch", 1);
        AddPush(L"OilCan", L"Oil can", L"AMBR_P_oilcan.qrnm", L"P_Maslenka", 2);
        AddPush(L"Wick", L"Wick", L"AMBR_P_plank.qrnm", L"P_Doska", 3);
        g_currentUser = SUserInfo{};
        panel = std::make_unique<CGamePanel>(&core);
        ASSERT_GE(panel->Load(L"Data\\Interface\\GamePanel.xml", 9), 0);
        g_gamePanel = panel.get();
        testsupport::HarnessContext().panel = panel.get();
        testsupport::HarnessContext().story = logic;
        panel->SetEpisode(&episode);
        cursor = std::make_unique<qrngame::CMouseCursor>(&core);
        Inject({qrncore::EPlatformEvent::MouseInside, 0, 0, true});
        episode.answers[L"RunAction"] = 1;
        episode.answers[L"GetMode"] = 1;
        core.GetSound()->ClearEvents();
    }

    void TearDown() override {
        g_gamePanel = nullptr;
        testsupport::HarnessContext() = SGameContext{.player = &g_currentUser};
        g_sceneHintMenu = g_panelHintMenu = nullptr;
        panel.reset();
        delete logic;
        g_logic = nullptr;
        g_currentUser = SUserInfo{};
        g_panelSlideAcceleration = 0.0f;
        g_gameCore = nullptr;
        g_inputSys = nullptr;
        g_soundSys = nullptr;
        g_renderSys = nullptr;
    }

    // A push item of the story; an empty model file makes one without model.
    void AddPush(const std::wstring& name, const std::wstring& text, const std::wstring& file,
                 const std::wstring& model, int count) {
        SPredmetInfo& info = logic->PushPredmets[name];
        if (!file.empty()) {
            ASSERT_TRUE(info.Model.LoadFromFile(file, model, 11)) << qrncore::WideToUtf8(file);
        }
        info.TextPanel = text;
        info.Count = count;
    }
    // `n` more items named "Item<i>", all with the key's model.
    void AddNumberedItems(int n) {
        for (int i = 1; i <= n; ++i) {
            const std::wstring name = L"Item" + std::to_wstring(i);
            AddPush(name, L"Thing " + std::to_wstring(i), L"AMBR_P_key.qrnm", L"P_Klyuch", 1);
            panel->AddItem(name, std::wstring());
        }
    }

    void Inject(qrncore::SPlatformEvent event) { core.GetWindow()->InjectEvent(event); }
    void MoveTo(float x, float y) {
        Inject({qrncore::EPlatformEvent::MouseMove, static_cast<int>(x), static_cast<int>(y), false});
    }
    void Button(int button, bool down) { Inject({qrncore::EPlatformEvent::Button, button, 0, down}); }
    // The platform's events, the input, the cursor, then the panel's frame.
    void Frame(float dt = 1.0f / 60.0f) {
        Input();
        panel->Update(dt, cursor.get());
    }
    void Input() {
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
        cursor->UpdatePosition();
    }
    // A press on a frame and a release on the next.
    void Click(float x, float y, int button = qrncore::MOUSE_LEFT) {
        MoveTo(x, y);
        Button(button, true);
        Frame();
        Button(button, false);
        Frame();
    }
    // Frames until the strip is open, the cursor on the band along the
    // bottom edge that opens it.
    void OpenStrip() {
        MoveTo(512, 760);
        for (int i = 0; i < 60 && panel->GetSlideOffset() < 0.0f; ++i) Frame();
        ASSERT_EQ(panel->GetSlideOffset(), 0.0f);
    }
    // Where a strip place is on the screen while the strip is open.
    static float PlaceX(int place) { return 512.0f - 258.0f + 86.0f * static_cast<float>(place); }
    static constexpr float kPlaceY = 384.0f + 338.0f;

    // The model names one frame drew.
    template <class TDraw>
    std::vector<std::wstring> Drawn(TDraw draw) {
        qrncore::CRenderSystem& render = *core.GetRender();
        render.SetRecordDraws(true);
        render.Begin();
        draw();
        render.End();
        std::vector<std::wstring> names;
        for (const auto& record : render.GetDrawRecord()) names.push_back(record.what);
        return names;
    }
    static bool Holds(const std::vector<std::wstring>& names, const std::wstring& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::vector<std::wstring> Sounds() {
        std::vector<std::wstring> names;
        for (const auto& e : core.GetSound()->GetEvents())
            if (e.kind == qrnsound::SoundEventKind::Start) names.push_back(e.name);
        return names;
    }
    int CountSound(const std::wstring& name) {
        int n = 0;
        for (const auto& s : Sounds()) n += s == name;
        return n;
    }
};

}  // namespace paneltest
