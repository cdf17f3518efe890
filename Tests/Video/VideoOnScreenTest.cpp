// A video drawn by the real OpenGL backend under an X server: the picture
// fills the quad the right way up and the right way round, on the frame the
// time says. Skipped on machines without a display.
#include <cstdlib>

#include "Video/VideoTestSupport.h"
#include "Support/RealWindow.h"

namespace videotest {
namespace {

TEST(VideoOnScreen, TheQuadShowsThePictureUprightAndUnmirrored) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    testsupport::QuietLog quiet;
    qrngame::CGameCore core;
    ASSERT_FALSE(core.IsHeadless()) << "a display is set but could not be opened";
    ASSERT_TRUE(core.GetFileSystem()->InsertPath(testsupport::Fixture("fixtures"), qrnfile::PATH_VIDEOS));
    ASSERT_TRUE(core.GetWindow()->Init(L"Video test", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr));
    qrncore::SDevInitParams params;
    params.Width = 1024;
    params.Height = 768;
    qrncore::CRenderSystem& render = *core.GetRender();
    ASSERT_EQ(render.Init(core.GetWindow()->GetHWND(), params), qrncore::QRN_OK);
    ASSERT_TRUE(render.HasPixels());
    core.GetWindow()->PeekMessageWindow();

    qrngame::CVideoObject3D video(&core);
    ASSERT_TRUE(video.CreateClip(1024, 768, L"count", L"count.ogv", nullptr));
    video.SetLighting(false);
    video.Play(0.0f);
    core.GetVideoPlayer()->Update(1.1f);  // frame 11: bits 0, 1 and 3

    render.Clear();
    render.Begin();
    video.Render();
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(render.ReadScreenshot(pixels, width, height));
    render.End();
    ASSERT_EQ(width, 1024);
    EXPECT_EQ(FrameNumberOf(pixels, width, height), 11);
}

}  // namespace
}  // namespace videotest
