// The real OpenGL backend under an X server (Xvfb with Mesa's software
// OpenGL in CI): a textured model, a line of text and the cursor in one
// frame, checked on the screenshot's pixels. Skipped without a display.
#include "RenderTestSupport.h"

#include "QRNCore/Font/FontManager.h"
#include "QRNCore/Font/TextDraw.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Utf.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "Support/RealWindow.h"

#include <cstdlib>
#include <functional>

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

// `core`'s window at kWidth x kHeight with its render system and the
// fixtures' render settings, the fixture folder searched for every file.
::testing::AssertionResult OpenFixtureWindow(qrngame::CGameCore& core) {
    if (!core.GetFileSystem()->InsertPath(rendertest::FixtureFolder(), qrnfile::PATH_ALL_TYPES))
        return ::testing::AssertionFailure() << "the fixture folder";
    if (::testing::AssertionResult opened = testsupport::OpenRealWindow(core, L"Render test", kWidth, kHeight); !opened)
        return opened;
    if (core.GetRender()->LoadSetingsFromXml(L"RenderSetings.xml", 1) <= 0)
        return ::testing::AssertionFailure() << "RenderSetings.xml";
    return ::testing::AssertionSuccess();
}

// One frame cleared to black with only `draws`; its pixels.
std::vector<uint32_t> DrawAlone(qrncore::CRenderSystem& render, const std::function<void()>& draws) {
    render.SetKeepLastFrame(true);
    EXPECT_EQ(render.Begin(), qrncore::QRN_OK);
    render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u);
    draws();
    EXPECT_EQ(render.End(), qrncore::QRN_OK);
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    EXPECT_TRUE(render.ReadScreenshot(pixels, width, height));
    return pixels;
}

}  // namespace

TEST(RenderScreenshot, TexturedModelTextAndCursor) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    qrncore::ClearModelCache();
    qrngame::CGameCore core;
    ASSERT_TRUE(OpenFixtureWindow(core));
    qrncore::CRenderSystem& render = *core.GetRender();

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

// The backend applies only what changed since the last draw, so a frame must
// not depend on the draws before it: models with the same setting and other
// textures drawn together look as drawn alone; a depth mask writes no colour
// in any frame; and the card alone gives the same pixels before and after a
// frame of other passes, text and the cursor.
TEST(RenderScreenshot, AFrameDoesNotDependOnTheDrawsBeforeIt) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    qrncore::ClearModelCache();
    qrngame::CGameCore core;
    ASSERT_TRUE(OpenFixtureWindow(core));
    qrncore::CRenderSystem& render = *core.GetRender();

    qrngame::CStaticObject3D card(&core);
    ASSERT_EQ(card.LoadModel(L"models.qrnm", L"Card", 15, 0), 1);
    qrngame::CStaticObject3D parts(&core);
    ASSERT_EQ(parts.LoadModel(L"models.qrnm", L"Two_parts", 15, 0), 1);
    qrngame::CMouseCursor cursor(&core);
    ASSERT_TRUE(cursor.Load(rendertest::FixtureFolder() + L"/Cursors.xml"));
    cursor.SetCursor(L"cur_vzat", 1);
    core.GetInput()->OnMouseInside(true);
    cursor.SetPosition3D({-200.0f, 0.0f, 100.0f}, 1);  // over the card

    auto frame = [&](const std::function<void()>& draws) { return DrawAlone(render, draws); };
    auto coloured = [](const std::vector<uint32_t>& pixels) {
        int count = 0;
        for (uint32_t p : pixels) count += (p & 0xFFFFFFu) != 0;
        return count;
    };
    auto differing = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        if (a.size() != b.size()) return -1;
        int count = 0;
        for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
        return count;
    };

    const std::vector<uint32_t> alone = frame([&] { card.Render(); });
    const std::vector<uint32_t> partsAlone = frame([&] { parts.Render(); });
    ASSERT_GT(coloured(alone), 0);
    ASSERT_GT(coloured(partsAlone), 0);
    // The two models lie apart, and the part whose picture is missing is
    // drawn white, after the part with the card's picture.
    int overlapping = 0, white = 0;
    for (size_t i = 0; i < alone.size() && i < partsAlone.size(); ++i) {
        overlapping += (alone[i] & 0xFFFFFFu) != 0 && (partsAlone[i] & 0xFFFFFFu) != 0;
        white += (partsAlone[i] & 0xFFFFFFu) == 0xFFFFFFu;
    }
    EXPECT_EQ(overlapping, 0);
    EXPECT_GT(white, 0);
    std::vector<uint32_t> both = alone;
    for (size_t i = 0; i < both.size(); ++i)
        if ((partsAlone[i] & 0xFFFFFFu) != 0) both[i] = partsAlone[i];
    EXPECT_EQ(differing(frame([&] {
                            card.Render();
                            parts.Render();
                        }),
                        both),
              0)
        << "pixels differ from the models drawn alone";

    // A clear between frames writes colour and depth for itself.
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(coloured(frame([&] { card.RenderTruncateTexture(); })), 0) << "depth mask, frame " << round;

    const std::vector<uint32_t> busy = frame([&] {
        card.RenderTruncateTexture();
        card.RenderShadow(20.0f, -20.0f, 0.5f, {0.0f, 0.0f, 0.0f, 1.0f});
        card.RenderAsOverlay(0.5f);
        qrncore::STextStyle style;
        qrncore::DrawTextAt(core.GetFontManager()->DefaultFont(), L"HHHH", 100.0f, 500.0f, style);
        cursor.Render();
        card.SetAlpha(0.5f);
        card.Render();
        card.SetAlpha(1.0f);
    });
    EXPECT_GT(differing(busy, alone), 0);
    EXPECT_EQ(differing(frame([&] { card.Render(); }), alone), 0) << "pixels differ from the card drawn alone";
    qrncore::ClearModelCache();
}

TEST(RenderScreenshot, APositiveTurnIsCounterclockwiseOnTheScreen) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    qrncore::ClearModelCache();
    qrngame::CGameCore core;
    ASSERT_TRUE(OpenFixtureWindow(core));
    qrncore::CRenderSystem& render = *core.GetRender();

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

// A stage-0 texture offset moves the texture over the model: the card's
// red-over-blue stripes read 0.25 further down (v + 0.25) under the offset,
// so a row a quarter of the card above the stripe's edge turns blue, while
// the top keeps red; the draw record keeps the transform and its flags.
TEST(RenderScreenshot, AStageZeroOffsetShiftsTheTextureByAQuarter) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    qrncore::ClearModelCache();
    qrngame::CGameCore core;
    ASSERT_TRUE(OpenFixtureWindow(core));
    qrncore::CRenderSystem& render = *core.GetRender();
    render.SetRecordDraws(true);
    qrngame::CStaticObject3D card(&core);
    ASSERT_EQ(card.LoadModel(L"models.qrnm", L"Card", 15, 0), 1);
    render.SetKeepLastFrame(true);
    auto drawn = [&](float offset, std::vector<uint32_t>& pixels) {
        qrnmath::Mat4f shift = qrnmath::Mat4f::Identity();
        shift.m[2][1] = offset;
        EXPECT_EQ(render.Begin(), qrncore::QRN_OK);
        render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u);
        render.SetTransform(qrncore::D3DTS_TEXTURE0, shift);
        render.SetTextureStageState(0, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS, qrncore::D3DTTFF_COUNT2);
        card.Render();
        render.SetTransform(qrncore::D3DTS_TEXTURE0, qrnmath::Mat4f::Identity());
        render.SetTextureStageState(0, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS, qrncore::D3DTTFF_DISABLE);
        EXPECT_EQ(render.End(), qrncore::QRN_OK);
        int width = 0, height = 0;
        EXPECT_TRUE(render.ReadScreenshot(pixels, width, height));
    };
    std::vector<uint32_t> plain, shifted;
    drawn(0.0f, plain);
    drawn(0.25f, shifted);
    ASSERT_EQ(render.GetDrawRecord().size(), 1u);
    EXPECT_FLOAT_EQ(render.GetDrawRecord()[0].textureTransform0.m[2][1], 0.25f);
    EXPECT_EQ(render.GetDrawRecord()[0].textureTransformFlags0, static_cast<uint32_t>(qrncore::D3DTTFF_COUNT2));
    EXPECT_FALSE(render.GetDrawRecord()[0].texCoordsGenerated1);
    // The card spans window rows 104.5..179.5: v 0.07 at row 110, v 0.41 at row 135.
    EXPECT_TRUE(Near(plain, 156, 110, 255, 0, 0));
    EXPECT_TRUE(Near(plain, 156, 135, 255, 0, 0));
    EXPECT_TRUE(Near(shifted, 156, 110, 255, 0, 0));
    EXPECT_TRUE(Near(shifted, 156, 135, 0, 0, 255)) << "the edge moved up by a quarter of the card";
    qrncore::ClearModelCache();
}

// A model mirrored by its matrix (a frame flipped in x) turns its faces
// over; with back faces culled it must show all the same, as unmirrored.
TEST(RenderScreenshot, AMirroredModelShowsWithBackFacesCulled) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    qrncore::ClearModelCache();
    qrngame::CGameCore core;
    ASSERT_TRUE(OpenFixtureWindow(core));
    qrncore::CRenderSystem& render = *core.GetRender();
    ASSERT_GT(render.LoadSetingsFromXml(L"CullSetings.xml", 0), 0);
    const int culled = render.GetRenderSetingID(L"MT_CARD_CULLED");
    ASSERT_GE(culled, 0);

    for (const float scaleX : {1.0f, -1.0f}) {
        SCOPED_TRACE(scaleX);
        qrngame::CStaticObject3D card(&core);
        ASSERT_EQ(card.LoadModel(L"models.qrnm", L"Card", 15, 0), 1);
        card.GetMesh()->SetRenderSeting(0, culled);
        card.SetScaleX(scaleX);
        const std::vector<uint32_t> pixels = DrawAlone(render, [&] { card.Render(); });
        ASSERT_EQ(pixels.size(), size_t{kWidth} * kHeight);
        EXPECT_TRUE(Near(pixels, 156, 120, 255, 0, 0));
        EXPECT_TRUE(Near(pixels, 156, 165, 0, 0, 255));
    }
    qrncore::ClearModelCache();
}

// Clipped to the picture, a quad drawn far past the 1024 x 768 space fills
// only the picture's part of a wider (or taller) window: the bands beside
// it stay black, while the cursor, which moves over the bands too, still
// shows there; unclipped, the same quad reaches the window's edge.
TEST(RenderScreenshot, DrawsClippedToThePictureLeaveTheBandsBlackButNotTheCursor) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    qrngame::CGameCore core;
    ASSERT_TRUE(OpenFixtureWindow(core));
    qrncore::CRenderSystem& render = *core.GetRender();
    qrncore::CTexture card;
    ASSERT_TRUE(render.LoadTexture(L"card.png", card));
    qrngame::CMouseCursor cursor(&core);
    ASSERT_TRUE(cursor.Load(rendertest::FixtureFolder() + L"/Cursors.xml"));
    cursor.SetCursor(L"cur_vzat", 1);
    core.GetInput()->OnMouseInside(true);

    struct Case {
        const char* name;
        float koefX, koefY;
        int bandX, bandY;      // a pixel in a band
        float cursorX, cursorY;  // an interface point in that band
    };
    // 1024 x 768 units times the coefficients over 512 x 384 pixels: a
    // fifth more units across puts 51 pixels of band each side.
    const Case cases[] = {
        {"bands beside", 1.25f, 1.0f, 20, 60, -80.0f, 384.0f},
        {"bands above and below", 1.0f, 1.25f, 60, 20, 512.0f, -60.0f},
    };
    for (const Case& c : cases) {
        render.UpdateTempWideKoef(c.koefX, c.koefY);
        render.ReWide(render.GetParams());
        cursor.SetPosition({c.cursorX, c.cursorY});
        const int cursorPixelX = static_cast<int>((c.cursorX - 512.0f) / (1024.0f * c.koefX) * kWidth + kWidth / 2);
        const int cursorPixelY = static_cast<int>((c.cursorY - 384.0f) / (768.0f * c.koefY) * kHeight + kHeight / 2);
        const std::vector<qrncore::SScreenQuad> everywhere = {{-600.0f, -600.0f, 1624.0f, 1368.0f}};

        render.SetClipToPicture(true);
        std::vector<uint32_t> pixels = DrawAlone(render, [&] {
            render.DrawScreenQuads(card, everywhere, L"everywhere");
            cursor.Render();
        });
        EXPECT_TRUE(Near(pixels, c.bandX, c.bandY, 0, 0, 0)) << c.name << ": drawn in the band";
        const SRgb middle = At(pixels, kWidth / 2, kHeight / 2 + 40);
        EXPECT_GT(middle.r + middle.g + middle.b, 100) << c.name << ": the picture is not drawn";
        EXPECT_TRUE(Near(pixels, cursorPixelX, cursorPixelY, 0, 255, 0)) << c.name << ": the cursor in the band";
        for (const qrncore::SDrawRecord& draw : render.GetDrawRecord())
            EXPECT_EQ(draw.clipToPicture, draw.what.find(L"cursor:") != 0)
                << c.name << ": " << qrncore::WideToUtf8(draw.what.str());

        render.SetClipToPicture(false);
        pixels = DrawAlone(render, [&] { render.DrawScreenQuads(card, everywhere, L"everywhere"); });
        const SRgb band = At(pixels, c.bandX, c.bandY);
        EXPECT_GT(band.r + band.g + band.b, 100) << c.name << ": unclipped, the quad leaves the band empty";
    }
}
