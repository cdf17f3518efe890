// The real OpenGL backend under an X server (Xvfb with Mesa's software
// OpenGL in CI): a textured model, a line of text and the cursor in one
// frame, checked on the screenshot's pixels. Skipped without a display.
#include "RenderTestSupport.h"

#include "QRNCore/Font/FontManager.h"
#include "QRNCore/Font/TextDraw.h"
#include "QRNCore/InputSystem.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"

#include <cstdlib>
#include <cstring>

namespace {

// Half the interface size: one window pixel is two interface units.
constexpr int kWidth = 512;
constexpr int kHeight = 384;

struct SRgb {
    int r, g, b;
};

SRgb At(const std::vector<uint32_t>& pixels, int x, int y) {
    const uint32_t p = pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

::testing::AssertionResult Near(const std::vector<uint32_t>& pixels, int x, int y, int r, int g, int b) {
    const SRgb p = At(pixels, x, y);
    if (std::abs(p.r - r) <= 8 && std::abs(p.g - g) <= 8 && std::abs(p.b - b) <= 8) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is (" << p.r << ", " << p.g << ", "
                                         << p.b << "), expected (" << r << ", " << g << ", " << b << ")";
}

}  // namespace

TEST(RenderScreenshot, TexturedModelTextAndCursor) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) GTEST_SKIP() << "SDL_VIDEODRIVER=dummy";

    qrncore::ClearModelCache();
    qrngame::CGameCore core;
    ASSERT_FALSE(core.IsHeadless()) << "a display is set but could not be opened";
    qrncore::CRenderSystem& render = *core.GetRender();
    ASSERT_TRUE(core.GetFileSystem()->InsertPath(rendertest::FixtureFolder(), qrnfile::PATH_ALL_TYPES));
    ASSERT_TRUE(core.GetWindow()->Init(L"Render test", L"QRN Class name", 101, kWidth, kHeight, 0, nullptr, nullptr));
    qrncore::SDevInitParams params;
    params.Width = kWidth;
    params.Height = kHeight;
    ASSERT_EQ(render.Init(core.GetWindow()->GetHWND(), params), qrncore::QRN_OK);
    ASSERT_GT(render.LoadSetingsFromXml(L"RenderSetings.xml", 1), 0);
    core.GetWindow()->PeekMessageWindow();

    qrngame::CStaticObject3D card(&core);
    ASSERT_EQ(card.LoadModel(L"models.qrnm", L"Card", 15, 0), 1);
    qrngame::CMouseCursor cursor(&core);
    ASSERT_TRUE(cursor.Load(rendertest::FixtureFolder() + L"/Cursors.xml"));
    cursor.SetCursor(L"cur_vzat", 1);
    core.GetInput()->OnMouseInside(true);  // the pointer may be anywhere on the virtual screen
    cursor.SetPosition3D({288.0f, 0.0f, 184.0f}, 1);  // interface (800, 200)
    qrncore::STextStyle style;
    style.scaleX = style.scaleY = 3.0f;
    style.useFontShadow = false;

    render.SetKeepLastFrame(true);
    ASSERT_EQ(render.Begin(), qrncore::QRN_OK);
    render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u);
    card.Render();
    const qrncore::STextLayout text =
        qrncore::DrawTextAt(core.GetFontManager()->DefaultFont(), L"HHHH", 100.0f, 500.0f, style);
    cursor.Render();
    ASSERT_EQ(render.End(), qrncore::QRN_OK);

    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(render.ReadScreenshot(pixels, width, height));
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);

    // The card spans interface x 212..412 and y 209..359: red above, blue below.
    EXPECT_TRUE(Near(pixels, 156, 120, 255, 0, 0));
    EXPECT_TRUE(Near(pixels, 156, 165, 0, 0, 255));
    EXPECT_TRUE(Near(pixels, 90, 120, 0, 0, 0)) << "left of the card";
    // The cursor's first frame is green, 32 units around its hot spot at (800, 200).
    EXPECT_TRUE(Near(pixels, 400, 100, 0, 255, 0));
    EXPECT_TRUE(Near(pixels, 400, 115, 0, 0, 0)) << "below the cursor";
    // The text leaves white pixels inside its block.
    int white = 0;
    for (int y = static_cast<int>(text.top / 2); y < static_cast<int>((text.top + text.height) / 2); ++y) {
        for (int x = static_cast<int>(text.left / 2); x < static_cast<int>((text.left + text.width) / 2); ++x) {
            const SRgb p = At(pixels, x, y);
            white += p.r > 200 && p.g > 200 && p.b > 200;
        }
    }
    EXPECT_GT(white, 20);
    qrncore::ClearModelCache();
}

TEST(RenderScreenshot, APositiveTurnIsCounterclockwiseOnTheScreen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) GTEST_SKIP() << "SDL_VIDEODRIVER=dummy";

    qrncore::ClearModelCache();
    qrngame::CGameCore core;
    ASSERT_FALSE(core.IsHeadless()) << "a display is set but could not be opened";
    qrncore::CRenderSystem& render = *core.GetRender();
    ASSERT_TRUE(core.GetFileSystem()->InsertPath(rendertest::FixtureFolder(), qrnfile::PATH_ALL_TYPES));
    ASSERT_TRUE(core.GetWindow()->Init(L"Render test", L"QRN Class name", 101, kWidth, kHeight, 0, nullptr, nullptr));
    qrncore::SDevInitParams params;
    params.Width = kWidth;
    params.Height = kHeight;
    ASSERT_EQ(render.Init(core.GetWindow()->GetHWND(), params), qrncore::QRN_OK);
    ASSERT_GT(render.LoadSetingsFromXml(L"RenderSetings.xml", 1), 0);
    core.GetWindow()->PeekMessageWindow();

    // The card is an arrow: its red half points up (+z). A quarter turn by
    // a positive angle points it to the left; its blue half goes right.
    qrngame::CStaticObject3D card(&core);
    ASSERT_EQ(card.LoadModel(L"models.qrnm", L"Card", 15, 0), 1);
    card.SetAngleAxisY(3.14159265f / 2.0f);

    render.SetKeepLastFrame(true);
    ASSERT_EQ(render.Begin(), qrncore::QRN_OK);
    render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u);
    card.Render();
    ASSERT_EQ(render.End(), qrncore::QRN_OK);
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(render.ReadScreenshot(pixels, width, height));
    ASSERT_EQ(width, kWidth);

    // The card's centre stays at interface (312, 284): window pixel (156, 142).
    EXPECT_TRUE(Near(pixels, 131, 142, 255, 0, 0)) << "red, left of the centre";
    EXPECT_TRUE(Near(pixels, 181, 142, 0, 0, 255)) << "blue, right of the centre";
    // On its side: 150 units wide and 200 high now.
    EXPECT_TRUE(Near(pixels, 108, 142, 0, 0, 0)) << "left of the card";
    EXPECT_TRUE(Near(pixels, 140, 95, 255, 0, 0)) << "its long side goes up";
    qrncore::ClearModelCache();
}
