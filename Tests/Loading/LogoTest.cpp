// The logo sequence: which pictures it finds, its fade timing, skipping by
// click, the quad it lays out and what it draws.
#include "LoadingTestSupport.h"
#include "Shell/Logo.h"

#include "QRNCore/InputSystem.h"

#include <gtest/gtest.h>

using loadingtest::HeadlessCore;
using loadingtest::LogCatcher;
using loadingtest::TempFolder;
using loadingtest::WriteTga;

namespace {

// The tests write small one-colour pictures into a temporary folder, load a CLogo from it on a
// headless core, and drive the sequence with explicit time steps, so no real clock is involved.
// Update returns 1 while the sequence runs and 0 once it has ended. GetState reads 1 while a
// picture fades in, 0 while it is shown and -1 while it fades out. The fixture is built anew for
// each test, so pictures do not carry over, and input refers into the core owned by headless,
// which therefore has to be declared first.
struct LogoFixture : ::testing::Test {
    HeadlessCore headless;
    TempFolder folder;
    qrncore::CInputSystem& input = *headless.core.GetInput();

    void Pictures(int count, int width = 8, int height = 4) {
        for (int i = 1; i <= count; ++i)
            WriteTga(folder.NativeFile("Logo00" + std::to_string(i) + ".tga"), width, height);
    }
    // A click in the frame of one logo update without time.
    void ClickDuring(CLogo& logo) {
        // The zero time step keeps the fade where it was, so a change of state in this update can
        // only come from the click.
        input.OnButton(qrncore::MOUSE_LEFT, true);
        input.OnButton(qrncore::MOUSE_LEFT, false);
        logo.Update(0.0f, 1);
        input.Update();
    }
    // Alpha is the top byte of the colour, and the first vertex stands for the whole quad.
    int VertexAlpha(const CLogo& logo) const { return static_cast<int>(logo.GetVertices()[0].colour >> 24); }
};

// Updates of `dt` until the sequence ends (bounded).
int UpdatesUntilDone(CLogo& logo, float dt) {
    // The count includes the call that returns 0. The bound turns a sequence that never ends into
    // a wrong count instead of a hanging test.
    int updates = 0;
    while (updates < 1000) {
        ++updates;
        if (!logo.Update(dt, 0)) break;
    }
    return updates;
}

}  // namespace

TEST_F(LogoFixture, PicturesAreNumberedFromOneAndStopAtTheFirstGap) {
    // Eleven pictures without a gap: only a limit of ten can end the search here.
    for (int i = 1; i <= 11; ++i) WriteTga(folder.NativeFile("Logo00" + std::to_string(i) + ".tga"), 2, 2);
    CLogo ten(0.5f, 0.5f, 2.0f, 0);
    ASSERT_EQ(ten.Load(folder.Wide(), &headless.render, &input), 1);
    EXPECT_EQ(ten.GetPictureCount(), 10);  // the tenth is "Logo0010"

    // Logo004 and later stay on disk, so a count of 2 shows that the search ends at the gap and
    // does not step over it.
    std::filesystem::remove(folder.NativeFile("Logo003.tga"));
    LogCatcher log;
    CLogo two(0.5f, 0.5f, 2.0f, 0);
    ASSERT_EQ(two.Load(folder.Wide(), &headless.render, &input), 1);
    EXPECT_EQ(two.GetPictureCount(), 2);
    // The end of the sequence is no error.
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error), 0);
}

TEST_F(LogoFixture, EachPictureFadesInShowsAndFadesOut) {
    Pictures(2);
    CLogo logo(0.5f, 0.5f, 2.0f, 0);
    ASSERT_EQ(logo.Load(folder.Wide(), &headless.render, &input), 1);
    EXPECT_EQ(logo.GetState(), 1);
    ASSERT_EQ(logo.Update(0.25f, 0), 1);
    EXPECT_FLOAT_EQ(logo.GetAlpha(), 0.25f);  // (time / TimePlus) squared
    // 0.25 * 255 is 63.75, and the fraction is cut off.
    EXPECT_EQ(VertexAlpha(logo), 63);
    ASSERT_EQ(logo.Update(0.25f, 0), 1);
    EXPECT_EQ(logo.GetState(), 0);
    EXPECT_EQ(VertexAlpha(logo), 254);
    // Eight quarter-seconds use up the 2.0 seconds of showing.
    for (int i = 0; i < 8; ++i) logo.Update(0.25f, 0);
    EXPECT_EQ(logo.GetState(), -1);
    logo.Update(0.25f, 0);
    // The fade-out is squared as well: 1 - (0.25 / 0.5)^2 = 0.75, where a straight line would give
    // 0.5.
    EXPECT_FLOAT_EQ(logo.GetAlpha(), 0.75f);
    logo.Update(0.25f, 0);
    EXPECT_EQ(logo.GetIndex(), 1);
    EXPECT_EQ(logo.GetState(), 1);
    // 0.5 + 2.0 + 0.5 seconds per picture: twelve quarter-seconds each.
    EXPECT_EQ(UpdatesUntilDone(logo, 0.25f), 12);
    EXPECT_TRUE(logo.IsDone());
    EXPECT_EQ(logo.Update(0.25f, 0), 0);
}

TEST_F(LogoFixture, TimesOfZeroAndBrokenTimesDoNotStallTheSequence) {
    Pictures(3);
    // One phase per call: fade in, show, fade out for each of the three.
    CLogo instant(0.0f, 0.0f, 0.0f, 0);
    ASSERT_EQ(instant.Load(folder.Wide(), &headless.render, &input), 1);
    EXPECT_EQ(UpdatesUntilDone(instant, 0.0f), 9);
    EXPECT_EQ(instant.Update(0.0f, 0), 0);

    LogCatcher log;
    // One bad value for each of the three times. Nine updates without time show that each acts as
    // a time of zero, and each gives one warning.
    CLogo broken(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f, 0);
    ASSERT_EQ(broken.Load(folder.Wide(), &headless.render, &input), 1);
    EXPECT_EQ(UpdatesUntilDone(broken, 0.0f), 9);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning), 3);
}

TEST_F(LogoFixture, AClickSkipsAShownPictureOnlyWhenSkippingIsOn) {
    Pictures(1);
    for (int skip : {0, 1}) {
        SCOPED_TRACE(skip);
        CLogo logo(0.5f, 0.5f, 2.0f, skip);
        ASSERT_EQ(logo.Load(folder.Wide(), &headless.render, &input), 1);
        // The first update completes the fade-in, the second goes 0.25 s into the 2.0 s of
        // showing, so time alone cannot end the phase before the click.
        logo.Update(0.5f, 0);
        logo.Update(0.25f, 0);
        ASSERT_EQ(logo.GetState(), 0);
        ClickDuring(logo);
        EXPECT_EQ(logo.GetState(), skip ? -1 : 0);
        if (!skip) continue;
        // The skip enters the fade-out at its start, so the picture leaves from full alpha and
        // does not vanish at once.
        EXPECT_FLOAT_EQ(logo.GetAlpha(), 1.0f);
        // A click during the fade-out changes nothing.
        logo.Update(0.25f, 0);
        ClickDuring(logo);
        EXPECT_FLOAT_EQ(logo.GetAlpha(), 0.75f);
        EXPECT_EQ(logo.Update(0.25f, 0), 0);
    }
}

TEST_F(LogoFixture, TheQuadIsCentredAndLargePicturesAreCroppedToTheScreen) {
    WriteTga(folder.NativeFile("Logo001.tga"), 300, 200);
    WriteTga(folder.NativeFile("Logo002.tga"), 2048, 384);
    CLogo logo(0.0f, 0.0f, 1.0f, 0);
    ASSERT_EQ(logo.Load(folder.Wide(), &headless.render, &input), 1);
    // The pointer is taken once and read again after the picture has changed, so the vertices must
    // be rewritten in place.
    const SLogoVertex* v = logo.GetVertices();
    EXPECT_FLOAT_EQ(v[0].x, -150.0f);
    EXPECT_FLOAT_EQ(v[0].z, 100.0f);
    EXPECT_FLOAT_EQ(v[3].x, 150.0f);
    EXPECT_FLOAT_EQ(v[3].z, -100.0f);
    EXPECT_FLOAT_EQ(v[0].u, 0.0f);
    EXPECT_FLOAT_EQ(v[3].u, 1.0f);
    EXPECT_FLOAT_EQ(v[3].v, 1.0f);

    logo.Update(1.0f, 0);  // faded in
    logo.Update(1.0f, 0);  // shown
    logo.Update(0.0f, 0);  // faded out (no time): on to the second picture
    ASSERT_EQ(logo.GetIndex(), 1);
    // 2048 pixels on a 1024 wide screen: the middle half is shown, so u runs from 512 / 2048 =
    // 0.25 to 0.75. The height of 384 fits and keeps its full v range.
    EXPECT_FLOAT_EQ(v[0].x, -512.0f);
    EXPECT_FLOAT_EQ(v[3].x, 512.0f);
    EXPECT_FLOAT_EQ(v[0].z, 192.0f);
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[3].u, 0.75f);
    EXPECT_FLOAT_EQ(v[0].v, 0.0f);
    EXPECT_FLOAT_EQ(v[3].v, 1.0f);
}

TEST_F(LogoFixture, DrawsTheCurrentPictureAsAStripWithTheLogoSeting) {
    Pictures(1);
    CLogo logo(0.5f, 0.5f, 2.0f, 0);
    ASSERT_EQ(logo.Load(folder.Wide(), &headless.render, &input), 1);
    logo.Update(0.25f, 0);
    logo.Render(0);  // a frame of its own
    const auto& record = headless.render.GetDrawRecord();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].primitive, qrncore::D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(record[0].primitiveCount, 2);
    EXPECT_EQ(record[0].declaration, headless.render.GetDeclarationID(L"XYZDiffuseTex1"));
    EXPECT_EQ(record[0].renderSetingName, L"MT_TEXTURE_ALPHA_LOGO");
    EXPECT_NE(record[0].texture.find(L"Logo001.tga"), std::wstring::npos);
    // The tolerance is smaller than one alpha step (1 / 255 is about 0.004), so 62 or 64 would
    // fail.
    EXPECT_NEAR(record[0].vertexAlpha, 63.0f / 255.0f, 1e-3f);
    EXPECT_TRUE(record[0].alphaBlend);
}

TEST(Logo, WithoutItsRenderSetingItDoesNotLoad) {
    HeadlessCore headless(false);
    TempFolder folder;
    LogCatcher log;
    CLogo logo(0.5f, 0.5f, 2.0f, 0);
    // The folder holds no pictures either, so it is the logged text that ties the refusal to the
    // render setting.
    EXPECT_EQ(logo.Load(folder.Wide(), &headless.render, headless.core.GetInput()), 0);
    EXPECT_EQ(log.Count(L"No find render setings MT_TEXTURE_ALPHA_LOGO"), 1);
}
