// The demo in a real window: the core opened on episode 1 with the demo's
// render settings and sounds, and pictures of what a test draws in it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNGame/Camera.h"
#include "QRNGame/GameCore.h"
#include "Shell/AppGlobals.h"
#include "Support/RealWindow.h"
#include "Support/SceneHarness.h"

namespace testsupport {

// Opens `core`'s real window, starts episode 1 from `data` and loads the
// demo's render settings and sound lists, as the scenes need them.
inline ::testing::AssertionResult OpenDemoWindow(qrngame::CGameCore& core, DemoData& data, const wchar_t* title) {
    if (::testing::AssertionResult opened = OpenRealWindow(core, title); !opened) return opened;
    if (!data.StartEpisode1()) return ::testing::AssertionFailure() << "episode 1 did not start";
    if (core.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1) <= 0)
        return ::testing::AssertionFailure() << "BaseSetings.xml did not load";
    if (!LoadDemoSounds(&core)) return ::testing::AssertionFailure() << "the demo's sounds did not load";
    FindDemoVideos(&core);
    return ::testing::AssertionSuccess();
}

// The game's camera over a scene, from above looking down, as the game's
// (g_camera while it lives); SetView puts its view and projection on the
// render system before a scene draws its 3D objects.
class CDemoCamera {
public:
    explicit CDemoCamera(qrngame::CGameCore& core) : camera_(&core), render_(*core.GetRender()) {
        render_.SetRenderState(qrncore::D3DRS_AMBIENT, 0xFEFEFEFEu);
        camera_.SetProjectionType(qrngame::CCamera::kPerspective);
        camera_.SetFov(render_.GetFovX(), render_.GetFovY());
        camera_.SetWideKoef(render_.GetWideKoefX(), render_.GetWideKoefY());
        camera_.SetFarDistance(1110.0f);
        camera_.SetNearDistance(0.1f);
        camera_.SetPosition({0.0f, 1010.0f, 0.0f});
        camera_.SetDirection({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        camera_.Update(0.0f, nullptr);
        g_camera = &camera_;
        testsupport::HarnessContext().camera = &camera_;
    }
    ~CDemoCamera() {
        g_camera = nullptr;
        testsupport::HarnessContext().camera = nullptr;
    }
    CDemoCamera(const CDemoCamera&) = delete;
    CDemoCamera& operator=(const CDemoCamera&) = delete;

    void SetView() {
        render_.SetTransform(qrncore::D3DTS_VIEW, camera_.GetViewMatrix());
        render_.SetTransform(qrncore::D3DTS_PROJECTION, camera_.GetProjectionMatrix(1));
        render_.SetZEnable(0);
    }

private:
    qrngame::CCamera camera_;
    qrncore::CRenderSystem& render_;
};

// Pictures of the real window: each one cleared to black, drawn by the
// test, read back, and saved into the folder named by the environment
// variable `folderVariable` when it is set (for a person to look at).
class CWindowShots {
public:
    CWindowShots(qrngame::CGameCore& core, const char* folderVariable)
        : render_(*core.GetRender()), folder_(std::getenv(folderVariable)) {
        render_.SetKeepLastFrame(true);
    }

    // The picture `draw()` makes, saved as `name` in the folder.
    template <class Draw>
    std::vector<uint32_t> Take(const char* name, Draw&& draw) {
        EXPECT_EQ(render_.Begin(), qrncore::QRN_OK);
        render_.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f);
        draw();
        render_.End();
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(render_.ReadScreenshot(pixels, width, height));
        if (folder_) {
            EXPECT_TRUE(render_.SaveScreenshot(qrncore::Utf8ToWide(std::string(folder_) + "/" + name)));
        }
        return pixels;
    }

private:
    qrncore::CRenderSystem& render_;
    const char* folder_;
};

}  // namespace testsupport
