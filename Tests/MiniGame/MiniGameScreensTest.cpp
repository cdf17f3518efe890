// The demo's mini-game frame in a real window (under xvfb-run): started, its
// board and buttons over the cleared screen, and half way through its
// closing fade. With QRN_MINIGAME_SCREENSHOTS set to a folder, each picture
// is saved there as a PNG.
#include <gtest/gtest.h>

#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/InputSystem.h"
#include "QRNGame/GUIForm.h"
#include "Save/UserInfo.h"
#include "Support/DemoWindow.h"

namespace {

TEST(MiniGameScreens, AStartedFrameShowsItsBoardAndButtonsAndDarkensAsItCloses) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    qrngame::CGameCore core;
    testsupport::DemoData data;
    ASSERT_TRUE(testsupport::OpenDemoWindow(core, data, L"Mini-game frame"));
    SUserInfo player;
    SGameContext context;
    context.player = &player;
    CBaseMiniGame frame(&core);
    frame.SetName(L"MG13");
    frame.SetContext(&context);
    ASSERT_EQ(frame.Init(8), 0);
    ASSERT_NE(frame.GetButtonsForm(), nullptr);
    frame.Load(3);
    frame.Begin();
    // The cursor over the close button: its hover look.
    const qrngame::SGUIRect close = frame.GetButtonsForm()->GetChild(L"BClose")->GetRect2D();
    core.GetWindow()->InjectEvent(
        {qrncore::EPlatformEvent::MouseMove, static_cast<int>(close.CenterX()), static_cast<int>(close.CenterY()), false});
    for (int i = 0; i < 3; ++i) {
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
        frame.Update(0.1f, nullptr);
    }

    testsupport::CWindowShots shots(core, "QRN_MINIGAME_SCREENSHOTS");
    const std::vector<uint32_t> started = shots.Take("minigame_frame.png", [&] { frame.Render(); });
    ASSERT_EQ(started.size(), 1024u * 768u);
    const auto at = [](const std::vector<uint32_t>& pixels, int x, int y) {
        return pixels[static_cast<size_t>(y * 1024 + x)] & 0x00FFFFFFu;
    };
    EXPECT_NE(at(started, 512, 384), 0u) << "the board";
    EXPECT_NE(at(started, 948, 44), 0u) << "the close button";
    EXPECT_EQ(at(started, 40, 40), 0u) << "nothing but the window outside the board";

    frame.Finish();
    for (int i = 0; i < 5; ++i) frame.Update(0.1f, nullptr);
    const std::vector<uint32_t> closing = shots.Take("minigame_frame_closing.png", [&] { frame.Render(); });
    const auto green = [&](const std::vector<uint32_t>& pixels) { return (at(pixels, 512, 384) >> 8) & 0xFF; };
    EXPECT_LT(green(closing), green(started)) << "the window darkens the board";
    EXPECT_GT(green(closing), 0u);
}

}  // namespace
