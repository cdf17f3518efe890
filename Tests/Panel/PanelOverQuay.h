// What the panel's real-window picture tests share: a window with the demo's
// render settings, font and texts, episode 1 as the player's state, the item
// table, Amber Quay entered and the demo panel loaded over it. Shot() draws
// one frame of the quay with the panel and keeps its pixels; with
// QRN_PANEL_SCREENSHOTS set to a folder each picture is also saved there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Interface/GamePanel.h"
#include "Logic/Logic.h"
#include "QRNCore/Font/FontManager.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/TextManager.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Support/RealWindow.h"
#include "Support/SceneHarness.h"

namespace testsupport {

class CPanelOverQuay {
public:
    CPanelOverQuay() : saved_(g_currentUser.EpisodState) { qrncore::ClearModelCache(); }
    ~CPanelOverQuay() {
        if (entered_) demo.quay.Leave();
        g_logic = nullptr;
        HarnessContext().story = nullptr;
        HarnessContext().core = nullptr;
        g_currentUser.EpisodState = saved_;
        g_gameCore = nullptr;
        g_renderSys = nullptr;
        g_textManager = nullptr;
    }

    // Opens the window and builds everything; the caller then sets the
    // panel's episode. Skips nothing: callers check RealWindowMissing first.
    ::testing::AssertionResult Open() {
        if (!OpenRealWindow(core, L"Panel")) return ::testing::AssertionFailure() << "no window";
        if (core.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1) <= 0)
            return ::testing::AssertionFailure() << "BaseSetings.xml";
        core.GetFontManager()->AddResourceFont(L"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                               L"Data\\Fonts\\DejaVuSans_Metrik.xml");
        if (!core.GetTextManager()->Load(L"DataLoc\\Text\\texts.xml"))
            return ::testing::AssertionFailure() << "texts.xml";
        g_gameCore = &core;
        HarnessContext().core = &core;
        g_renderSys = core.GetRender();
        g_textManager = core.GetTextManager();
        if (!data_.StartEpisode1()) return ::testing::AssertionFailure() << "episode 1";
        g_logic = &logic;
        HarnessContext().story = &logic;
        if (logic.LoadPredmets(L"Data\\Logic\\predmets.xml") != 1)
            return ::testing::AssertionFailure() << "predmets.xml";
        if (!demo.Create()) return ::testing::AssertionFailure() << "the quay";
        if (!demo.quay.Enter()) return ::testing::AssertionFailure() << "entering the quay";
        entered_ = true;
        if (panel.Load(L"Data\\Interface\\GamePanel.xml", 9) < 0) return ::testing::AssertionFailure() << "the panel";
        core.GetRender()->SetKeepLastFrame(true);
        return ::testing::AssertionSuccess();
    }

    // One frame: the quay, `beforePanel`, the panel, `afterPanel`. Empty
    // pixels when the frame could not be read back (a test failure).
    std::vector<uint32_t> Shot(const char* name, const std::function<void()>& beforePanel,
                               const std::function<void()>& afterPanel) {
        qrncore::CRenderSystem& render = *core.GetRender();
        EXPECT_EQ(render.Begin(), qrncore::QRN_OK) << name;
        render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f);
        demo.quay.RenderScene();
        if (beforePanel) beforePanel();
        panel.Render();
        if (afterPanel) afterPanel();
        render.End();
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(render.ReadScreenshot(pixels, width, height)) << name;
        if (const char* folder = std::getenv("QRN_PANEL_SCREENSHOTS")) {
            EXPECT_TRUE(render.SaveScreenshot(qrncore::Utf8ToWide(std::string(folder) + "/" + name)));
        }
        return pixels;
    }

    qrngame::CGameCore core;
    CLogic logic{&HarnessContext()};
    SDemoQuay demo{&core};
    CGamePanel panel{&core};
    int width = 0;
    int height = 0;

private:
    SEpisodState saved_;
    DemoData data_;
    bool entered_ = false;
};

}  // namespace testsupport
