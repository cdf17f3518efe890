// The real OpenGL backend under an X server (Xvfb with Mesa's software
// OpenGL in CI): a textured quad, a blended vertex-coloured quad and a quad
// drawn with a render setting from XML, checked on the screenshot's pixels.
// Skipped on machines without a display.
#include "GlPixelTest.h"
#include "PlatformTestSupport.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/ImageDecode.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "Support/TempFolder.h"
#include "Support/RealWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using qrncore::CRenderSystem;
using qrnmath::Mat4f;

namespace {

constexpr int kSize = 256;
using gltest::Near;

}  // namespace

TEST(OpenGlBackend, ScreenshotShowsTheDrawnFrame) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;

    qrngame::CGameCore core;
    ASSERT_TRUE(gltest::OpenDevice(core, L"OpenGL test", kSize));
    CRenderSystem& render = *core.GetRender();
    ASSERT_TRUE(render.HasPixels());

    // A 2 x 2 texture: red, green / blue, white.
    qrncore::CTexture texture;
    ASSERT_TRUE(gltest::FourTexels(render, texture));

    ASSERT_EQ(render.GetRenderSetingsManager()->LoadSetingsFromText(
                  R"(<RenderSetings><Seting Name="MT_TEST_ADD">
                       <RenderState Name="ALPHABLENDENABLE" Value="TRUE"/>
                       <RenderState Name="SRCBLEND" Value="SRCALPHA"/>
                       <RenderState Name="DESTBLEND" Value="ONE"/>
                       <StageState Stage="0" Name="COLOROP" Value="SELECTARG2"/>
                       <StageState Stage="0" Name="ALPHAOP" Value="SELECTARG2"/>
                       <StageState Stage="0" Name="ALPHAARG2" Value="DIFFUSE"/>
                     </Seting></RenderSetings>)",
                  L"inline", 1),
              1);

    // Interface space: pixels, y down.
    render.SetTransform(qrncore::D3DTS_PROJECTION, Mat4f::OrthoOffCenterLH(0, kSize, kSize, 0, 0, 1));
    render.SetTransform(qrncore::D3DTS_VIEW, Mat4f::Identity());
    render.SetTransformIdentity();
    render.SetRenderState(qrncore::D3DRS_LIGHTING, 0);
    render.SetRenderState(qrncore::D3DRS_CULLMODE, qrncore::D3DCULL_NONE);
    render.SetZEnable(0);
    render.SetSamplerState(0, qrncore::D3DSAMP_MAGFILTER, qrncore::D3DTEXF_POINT);
    render.SetSamplerState(0, qrncore::D3DSAMP_MINFILTER, qrncore::D3DTEXF_POINT);
    render.SetKeepLastFrame(true);

    ASSERT_EQ(render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF0000FFu, 1.0f),
              qrncore::QRN_OK);
    ASSERT_EQ(render.Begin(), qrncore::QRN_OK);

    // Top left: the texture on a strip.
    const qrncore::SVertexTextureCoord quad[4] = {
        {0, 0, 0.5f, 0, 0}, {128, 0, 0.5f, 1, 0}, {0, 128, 0.5f, 0, 1}, {128, 128, 0.5f, 1, 1}};
    render.BindTexture(0, texture);
    render.BindDeclaration(render.GetDeclarationID(L"XYZTex1"));
    EXPECT_EQ(render.DrawPrimitiveUP(qrncore::D3DPT_TRIANGLESTRIP, 2, quad, 20), qrncore::QRN_OK);

    // Top right: half-transparent red over the blue background, from a
    // vertex buffer as a triangle list.
    qrncore::CVertexBuffer buffer;
    ASSERT_TRUE(render.CreateVertexBuffer(12 * 24, 24, 0, qrncore::kFvfXYZDiffuseTex1, 1, buffer));
    void* memory = nullptr;
    ASSERT_EQ(buffer.Lock(0, 0, &memory, 0), qrncore::QRN_OK);
    auto* v = static_cast<qrncore::SVertexDiffuseTexture*>(memory);
    auto square = [](qrncore::SVertexDiffuseTexture* out, float x0, float y0, float x1, float y1, uint32_t c) {
        out[0] = {x0, y0, 0.5f, c, 0, 0};
        out[1] = {x1, y0, 0.5f, c, 1, 0};
        out[2] = {x0, y1, 0.5f, c, 0, 1};
        out[3] = {x1, y0, 0.5f, c, 1, 0};
        out[4] = {x1, y1, 0.5f, c, 1, 1};
        out[5] = {x0, y1, 0.5f, c, 0, 1};
    };
    square(v, 128, 0, 256, 128, 0x80FF0000u);
    square(v + 6, 128, 128, 256, 256, 0x8000FF00u);
    buffer.Unlock();
    render.UnbindTexture(0);
    render.BindDeclaration(render.GetDeclarationID(L"XYZDiffuseTex1"));
    render.SetVertexBuffer(0, buffer, 0);
    render.SetRenderState(qrncore::D3DRS_ALPHABLENDENABLE, 1);
    render.SetRenderState(qrncore::D3DRS_SRCBLEND, qrncore::D3DBLEND_SRCALPHA);
    render.SetRenderState(qrncore::D3DRS_DESTBLEND, qrncore::D3DBLEND_INVSRCALPHA);
    render.SetTextureStageState(0, qrncore::D3DTSS_ALPHAOP, qrncore::D3DTOP_MODULATE);
    render.SetTextureStageState(0, qrncore::D3DTSS_ALPHAARG2, qrncore::D3DTA_DIFFUSE);
    EXPECT_EQ(render.DrawPrimitive(qrncore::D3DPT_TRIANGLELIST, 0, 2), qrncore::QRN_OK);

    // Bottom right: half-transparent green added through the render setting.
    ASSERT_TRUE(render.BindRenderSeting(render.GetRenderSetingID(L"MT_TEST_ADD"), 1, 0));
    EXPECT_EQ(render.DrawPrimitive(qrncore::D3DPT_TRIANGLELIST, 6, 2), qrncore::QRN_OK);
    ASSERT_EQ(render.End(), qrncore::QRN_OK);

    qrncore::SImage image;
    ASSERT_TRUE(gltest::ReadFrame(render, image));
    ASSERT_EQ(image.width, kSize);
    ASSERT_EQ(image.height, kSize);
    auto at = [&](int x, int y) { return image.pixels[static_cast<size_t>(y) * kSize + x]; };
    EXPECT_TRUE(Near(at(32, 32), 255, 0, 0));      // texel (0, 0) at the top left
    EXPECT_TRUE(Near(at(96, 32), 0, 255, 0));
    EXPECT_TRUE(Near(at(32, 96), 0, 0, 255));
    EXPECT_TRUE(Near(at(96, 96), 255, 255, 255));
    EXPECT_TRUE(Near(at(192, 64), 128, 0, 127));   // red blended half over blue
    EXPECT_TRUE(Near(at(192, 192), 0, 128, 255));  // green added over blue
    EXPECT_TRUE(Near(at(32, 192), 0, 0, 255));     // the clear colour
}
