// Stage-1 texture coordinates generated from the camera-space position (the
// dusty beams' dust) on the real OpenGL backend: with the layer matrix
// (su, sv, du, v) the coordinates are s = su x + du z, t = sv y + v z in the
// view space (left-handed, z away from the camera). Checked on the
// screenshot's pixels; skipped without a display.
#include <gtest/gtest.h>

#include "GlPixelTest.h"
#include "Support/RealWindow.h"

using qrnmath::Mat4f;

namespace {

constexpr int kSize = 256;
using gltest::Near;

}  // namespace

TEST(CameraSpaceTexGen, StageOneCoordinatesComeFromTheViewSpacePosition) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    qrngame::CGameCore core;
    ASSERT_TRUE(gltest::OpenDevice(core, L"TexGen test", kSize));
    qrncore::CRenderSystem& render = *core.GetRender();
    // 2 x 2 texels: red, green / blue, white.
    qrncore::CTexture texture;
    ASSERT_TRUE(gltest::FourTexels(render, texture));

    // Pixels, y down, as the view space (identity view); the quad at z = 0.5.
    render.SetTransform(qrncore::D3DTS_PROJECTION, Mat4f::OrthoOffCenterLH(0, kSize, kSize, 0, 0, 1));
    render.SetTransform(qrncore::D3DTS_VIEW, Mat4f::Identity());
    render.SetTransformIdentity();
    render.SetRenderState(qrncore::D3DRS_LIGHTING, 0);
    render.SetRenderState(qrncore::D3DRS_CULLMODE, qrncore::D3DCULL_NONE);
    render.SetZEnable(0);
    render.SetKeepLastFrame(true);
    render.SetTextureStageState(0, qrncore::D3DTSS_COLOROP, qrncore::D3DTOP_SELECTARG2);
    render.SetTextureStageState(0, qrncore::D3DTSS_COLORARG2, qrncore::D3DTA_DIFFUSE);
    render.SetTextureStageState(1, qrncore::D3DTSS_COLOROP, qrncore::D3DTOP_SELECTARG1);
    render.SetTextureStageState(1, qrncore::D3DTSS_COLORARG1, qrncore::D3DTA_TEXTURE);
    render.SetTextureStageState(1, qrncore::D3DTSS_TEXCOORDINDEX, qrncore::D3DTSS_TCI_CAMERASPACEPOSITION);
    render.SetTextureStageState(1, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS, qrncore::D3DTTFF_COUNT2);
    for (int type : {qrncore::D3DSAMP_MAGFILTER, qrncore::D3DSAMP_MINFILTER})
        render.SetSamplerState(1, type, qrncore::D3DTEXF_POINT);
    for (int type : {qrncore::D3DSAMP_ADDRESSU, qrncore::D3DSAMP_ADDRESSV})
        render.SetSamplerState(1, type, qrncore::D3DTADDRESS_WRAP);
    // su = sv = 1/256, du = 1, v = 0.5: s = x/256 + 0.5, t = y/256 + 0.25.
    Mat4f layer = Mat4f::Identity();
    layer.m[0][0] = 1.0f / kSize;
    layer.m[1][1] = 1.0f / kSize;
    layer.m[2][0] = 1.0f;
    layer.m[2][1] = 0.5f;
    render.SetTransform(qrncore::D3DTS_TEXTURE1, layer);
    render.BindTexture(1, texture);

    ASSERT_EQ(render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f), qrncore::QRN_OK);
    ASSERT_EQ(render.Begin(), qrncore::QRN_OK);
    const qrncore::SVertexTextureCoord quad[4] = {
        {0, 0, 0.5f, 0, 0}, {kSize, 0, 0.5f, 1, 0}, {0, kSize, 0.5f, 0, 1}, {kSize, kSize, 0.5f, 1, 1}};
    render.BindDeclaration(render.GetDeclarationID(L"XYZTex1"));
    EXPECT_EQ(render.DrawPrimitiveUP(qrncore::D3DPT_TRIANGLESTRIP, 2, quad, 20), qrncore::QRN_OK);
    ASSERT_EQ(render.End(), qrncore::QRN_OK);

    qrncore::SImage image;
    ASSERT_TRUE(gltest::ReadFrame(render, image));
    ASSERT_EQ(image.width, kSize);
    auto at = [&](int x, int y) { return image.pixels[static_cast<size_t>(y) * kSize + x]; };
    // (s, t) wrapped into the 2 x 2 texels.
    EXPECT_TRUE(Near(at(16, 16), 0, 255, 0));        // (0.56, 0.31): green
    EXPECT_TRUE(Near(at(144, 16), 255, 0, 0));       // (1.06, 0.31): red
    EXPECT_TRUE(Near(at(16, 144), 255, 255, 255));   // (0.56, 0.81): white
    EXPECT_TRUE(Near(at(144, 144), 0, 0, 255));      // (1.06, 0.81): blue
    EXPECT_TRUE(Near(at(16, 240), 0, 255, 0));       // t 1.19 wraps: green
}
