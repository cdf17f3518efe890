// Video files: every pixel format, the picture region of a padded frame,
// and files that cannot be played or break while playing.
#include "Video/VideoTestSupport.h"

namespace videotest {
namespace {

using qrnvideo::EVideoState;

// The parameter is the name of a video file; VideoTest brings the game core, the player and the
// log.
class PixelFormatTest : public VideoTest, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(PixelFormatTest, ConvertsThePictureInItsColours) {
    auto video = Open(GetParam());
    video->Play(0.0f);
    // Five steps of 0.1 s reach frame 5 at ten frames a second. Its number sets bits 0 and 2, so
    // the picture holds both white and blue cells.
    Run(5, 0.1f);
    EXPECT_EQ(PictureNumber(*video), 5);  // white and blue cells where they belong
}

INSTANTIATE_TEST_SUITE_P(Formats, PixelFormatTest, ::testing::Values(L"count.ogv", L"count422.ogv", L"count444.ogv"));

TEST_F(VideoTest, OnlyThePictureRegionOfAPaddedFrameIsShown) {
    auto video = Open(L"odd.ogv");  // 50 x 38 at (6, 4) in a 64 x 48 frame painted red around it
    video->Play(0.0f);
    Run(3, 0.1f);
    ASSERT_TRUE(video->RefreshTexture());
    const auto& data = video->GetTexture().Data();
    // The texture has the size of the picture region, not of the 64 x 48 frame that was coded.
    ASSERT_EQ(data->width, 50);
    ASSERT_EQ(data->height, 38);
    int red = 0;
    // Every pixel is looked at, because FrameNumberOf samples just the middle of eight cells and
    // would not notice a red edge.
    for (uint32_t pixel : data->pixels) red += IsPaddingRed(pixel) ? 1 : 0;
    EXPECT_EQ(red, 0);
    EXPECT_EQ(FrameNumberOf(data->pixels, data->width, data->height), 3);
}

struct SBrokenCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores, and must differ from the others.
    const char* name;
    const wchar_t* file;
    // A piece of the error line that tells this failure from the rest.
    const wchar_t* reason;
};

class BrokenFileTest : public VideoTest, public ::testing::WithParamInterface<SBrokenCase> {};

TEST_P(BrokenFileTest, CreateClipFailsAndLogsTheFileAndTheReason) {
    const SBrokenCase& c = GetParam();
    // The object is built here and not by Open, which expects CreateClip to succeed.
    qrngame::CVideoObject3D video(&core);
    EXPECT_FALSE(video.CreateClip(64, 32, L"clip", c.file, nullptr));
    EXPECT_FALSE(video.HasClip());
    // With one error in all, the two counts below must find the same line, so the file and the
    // reason stand together in it.
    ASSERT_EQ(log.Count(qrncore::LogLevel::Error), 1) << testing::PrintToString(log.ProblemTexts());
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, c.file), 1);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, c.reason), 1);
    // Nothing to play, draw or advance.
    video.PlayLoop(0.0f);
    // PlayLoop and the updates must do no harm without a clip. A shown frame of -1 means no
    // picture was ever reached, and the failed clip must not stay in the player's list.
    Run(3, 0.05f);
    EXPECT_EQ(video.GetFrameShown(), -1);
    EXPECT_EQ(player().GetClipCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileTest,
    ::testing::Values(SBrokenCase{"missing", L"nothere.ogv", L"cannot be opened"},
                      SBrokenCase{"notOgg", L"notvideo.ogv", L"not an Ogg file"},
                      SBrokenCase{"noTheora", L"soundonly.ogg", L"no Theora video stream"},
                      SBrokenCase{"headersCut", L"headerscut.ogv", L"headers are incomplete"},
                      SBrokenCase{"frameRate0", L"fps0.ogv", L"Theora"},
                      SBrokenCase{"tooLarge", L"huge.ogv", L"picture size 5000 x 32"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(VideoTest, ACorruptFrameIsSkippedOnceLoggedAndTheLastGoodPictureStays) {
    auto video = Open(L"corrupt.ogv");  // frame 5's packet is broken
    video->Play(0.0f);
    Run(4, 0.1f);
    EXPECT_EQ(PictureNumber(*video), 4);
    Run(1, 0.1f);
    // The frame count moves on to 5 with the time while the picture stays at 4, so the two differ
    // here on purpose.
    EXPECT_EQ(video->GetFrameShown(), 5);
    EXPECT_EQ(PictureNumber(*video), 4);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"damaged frame"), 1);
    // The second run passes the broken packet again, and the count of warnings must still be one.
    video->Play(0.0f);
    Run(20, 0.1f);
    EXPECT_EQ(video->GetState(), EVideoState::Finished);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"damaged frame"), 1);
}

TEST_F(VideoTest, ATruncatedFileEndsWhereItIsCut) {
    auto video = Open(L"truncated.ogv");
    video->Play(0.0f);
    // Ten seconds is far more than the file can hold, so the video must have stopped by itself.
    Run(200, 0.05f);
    EXPECT_EQ(video->GetState(), EVideoState::Finished);
    EXPECT_GT(video->GetFrameShown(), 0);
    EXPECT_LT(video->GetFrameShown(), 29);
    // The last frame counted is also the one seen: the cut leaves no half-decoded picture behind.
    EXPECT_EQ(PictureNumber(*video), video->GetFrameShown());
}

TEST_F(VideoTest, ALoopWithNothingDecodableReportsFinished) {
    auto video = Open(L"allbad.ogv");
    // A loop normally starts again at its end and stays in Playing. With no frame to decode it has
    // to give up, or it would go round without ever showing anything.
    video->PlayLoop(0.0f);
    Run(100, 0.05f);
    EXPECT_EQ(video->GetState(), EVideoState::Finished);
    EXPECT_EQ(video->GetFrameShown(), -1);
}

}  // namespace
}  // namespace videotest
