// The headless render system: textures of each format, created textures,
// vertex buffers, the per-frame draw record and the simulated device loss.
#include "PlatformTestSupport.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/ResourceFile.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using platformtest::Fixture;
using testsupport::LogCatcher;
using qrncore::CRenderSystem;
using qrncore::CTexture;
using qrncore::CVertexBuffer;
using qrnmath::Mat4f;

namespace {

// Gives each test a fresh headless core with an open window, an initialised render system and draw
// recording switched on. The test library builds a new fixture for every test, so textures, bound
// states and a simulated device loss do not carry over.
struct RenderFixture : ::testing::Test {
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    // Must be declared after core: members are initialised in the order of their declaration, and
    // this reference comes from core.
    CRenderSystem& render = *core.GetRender();

    // The window comes first because Init of the render system takes its handle. A failed ASSERT
    // in here makes the test library skip the test body, so no test runs on a half-made device.
    void SetUp() override {
        render.SetRecordDraws(true);
        ASSERT_TRUE(core.GetWindow()->Init(L"Test", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr));
        qrncore::SDevInitParams params;
        params.Width = 1024;
        params.Height = 768;
        ASSERT_EQ(render.Init(core.GetWindow()->GetHWND(), params), qrncore::QRN_OK);
    }

    // Reads one pixel of level 0 as a 32-bit word. The texture must have four bytes to a pixel and
    // must not be locked already, since a second lock is refused. The check is an EXPECT because
    // an ASSERT needs a function that returns void.
    uint32_t Pixel(CTexture& texture, int x, int y) {
        qrncore::SLockedRect locked;
        EXPECT_EQ(texture.LockRect(0, locked, nullptr, qrncore::D3DLOCK_READONLY), qrncore::QRN_OK);
        uint32_t value = 0;
        // Rows are Pitch bytes apart, whatever the width. In a texture 16 wide with a pitch of 64,
        // pixel (4, 2) lies at byte 2 * 64 + 4 * 4 = 144.
        std::memcpy(&value, static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
        texture.UnlockRect(0);
        return value;
    }
};

}  // namespace

// Both lossless files hold the same picture and must give the same words exactly. The JPEG is
// checked apart from them, with tolerances, because its compression alters colours.
TEST_F(RenderFixture, LoadsEachPictureFormatWithItsPixels) {
    for (const char* name : {"colors.tga", "colors.png"}) {
        SCOPED_TRACE(name);
        CTexture texture;
        ASSERT_TRUE(render.LoadTexture(Fixture(name), texture));
        EXPECT_EQ(texture.GetWidth(), 4);
        EXPECT_EQ(texture.GetHeight(), 2);
        EXPECT_EQ(texture.GetImageWidth(), 4);
        EXPECT_FLOAT_EQ(texture.GetMaxU(), 1.0f);
        EXPECT_FLOAT_EQ(texture.GetMaxV(), 1.0f);
        EXPECT_EQ(texture.GetFormat(), qrncore::D3DFMT_A8R8G8B8);
        // Top row first whatever the file's row order; ARGB words.
        EXPECT_EQ(Pixel(texture, 0, 0), 0xFFFF0000u);
        EXPECT_EQ(Pixel(texture, 1, 0), 0xFF00FF00u);
        EXPECT_EQ(Pixel(texture, 2, 0), 0xFF0000FFu);
        // The half-transparent white keeps its full colour: alpha is stored beside it and not
        // multiplied in, which would give 0x80808080.
        EXPECT_EQ(Pixel(texture, 3, 0), 0x80FFFFFFu);
        EXPECT_EQ(Pixel(texture, 1, 1), 0xFFFFFF00u);
    }
    CTexture jpg;
    ASSERT_TRUE(render.LoadTexture(Fixture("colors.jpg"), jpg));
    EXPECT_EQ(jpg.GetWidth(), 16);
    EXPECT_EQ(jpg.GetHeight(), 8);
    // JPEG codes blocks of 8 by 8 pixels. Columns 3 and 12 lie inside the first and the second
    // block, away from the border between the two colours, where the loss shows most.
    const uint32_t left = Pixel(jpg, 3, 3);
    const uint32_t right = Pixel(jpg, 12, 3);
    // JPEG stores no alpha, so the loader has to fill in full opacity.
    EXPECT_EQ(left >> 24, 0xFFu);
    EXPECT_GT((left >> 16) & 0xFF, 230u);  // red, within the loss of the format
    EXPECT_LT(left & 0xFF, 25u);
    EXPECT_GT(right & 0xFF, 230u);  // blue
    EXPECT_LT((right >> 16) & 0xFF, 25u);
}

TEST_F(RenderFixture, MissingOrCorruptPicturesFailWithALoggedError) {
    LogCatcher log;
    CTexture texture;
    // A good picture goes in first, so that the empty texture after the failed load shows the old
    // picture was let go as well.
    ASSERT_TRUE(render.LoadTexture(Fixture("colors.png"), texture));
    EXPECT_FALSE(render.LoadTexture(Fixture("corrupt.png"), texture));
    EXPECT_TRUE(texture.IsEmpty());  // the failed load leaves nothing half made
    EXPECT_FALSE(render.LoadTexture(Fixture("missing.tga"), texture));
    EXPECT_FALSE(render.LoadTexture(Fixture("BaseSetings.xml"), texture));
    // Counted before the lock below, so nothing that lock may log can enter the total: one missing
    // file, one damaged picture and one file that is no picture at all.
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error), 3);
    // An empty texture cannot be locked.
    qrncore::SLockedRect locked;
    EXPECT_LT(texture.LockRect(0, locked, nullptr, 0), 0);
}

TEST_F(RenderFixture, PicturesAreSharedByNameUnlessReloaded) {
    CTexture a;
    CTexture b;
    CTexture c;
    ASSERT_TRUE(render.LoadTexture(Fixture("colors.png"), a));
    ASSERT_TRUE(render.LoadTexture(Fixture("colors.png"), b));
    // Equal addresses show that both textures hold one shared picture, not two equal copies.
    EXPECT_EQ(a.Data(), b.Data());
    // The two extra arguments ask for a separate load. As a and b still hold the first picture,
    // its address cannot be reused, so a different address really means a second copy.
    ASSERT_TRUE(render.LoadTexture(Fixture("colors.png"), c, true, false));
    EXPECT_NE(a.Data(), c.Data());
}

TEST_F(RenderFixture, TexturesAreReadThroughTheResourceReader) {
    // The file layer installs its own reader; names then need not be paths.
    std::string png;
    // Read before the test's own reader goes in, since that one answers to a single made-up name.
    ASSERT_TRUE(qrncore::ReadResourceFile(Fixture("colors.png"), png));
    // The reader keeps a reference to png, a local of this test, so it must be taken out again
    // before the test returns.
    qrncore::SetResourceReader([&](const std::wstring& name, std::string& bytes) {
        if (name != L"Packed\\colors.png") return false;
        bytes = png;
        return true;
    });
    CTexture texture;
    const bool loaded = render.LoadTexture(L"Packed\\colors.png", texture);
    // The reader is removed before the result is checked. A failed ASSERT returns at once and
    // would otherwise leave later tests with a reader that refers to a dead string.
    qrncore::SetResourceReader(nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(texture.GetWidth(), 4);
}

TEST_F(RenderFixture, CreatedTexturesAreWrittenThroughLocks) {
    CTexture texture;
    ASSERT_TRUE(render.CreateTexture(texture, 16, 16, 1, 0, qrncore::D3DFMT_A8R8G8B8, 1));
    // A new texture starts as transparent black. The read also leaves it unlocked again for the
    // lock below.
    EXPECT_EQ(Pixel(texture, 5, 5), 0u);
    qrncore::SLockedRect locked;
    // Left, top, right and bottom, with the last two exclusive: this names columns 4 to 7 and rows
    // 2 to 5.
    const qrncore::SRect rect{4, 2, 8, 6};
    ASSERT_EQ(texture.LockRect(0, locked, &rect, 0), qrncore::QRN_OK);
    // The pitch is that of the whole texture row, 64 bytes, and not the 16 bytes the rectangle
    // covers; stepping down a row must use it.
    EXPECT_EQ(locked.Pitch, 16 * 4);
    // Locking twice, or another level, fails while it is locked.
    qrncore::SLockedRect again;
    EXPECT_LT(texture.LockRect(0, again, nullptr, 0), 0);
    // pBits points at the rectangle's top left corner, so index 0 is pixel (4, 2) of the texture,
    // as the read below confirms.
    static_cast<uint32_t*>(locked.pBits)[0] = 0xFF123456u;
    ASSERT_EQ(texture.UnlockRect(0), qrncore::QRN_OK);
    EXPECT_LT(texture.UnlockRect(0), 0);
    EXPECT_EQ(Pixel(texture, 4, 2), 0xFF123456u);
    // The texture has level 0 alone, so asking for level 1 fails even though nothing is locked.
    EXPECT_LT(texture.LockRect(1, locked, nullptr, 0), 0);
    const qrncore::SRect outside{10, 10, 20, 12};
    // The right edge of 20 runs past the width of 16; the lock fails as a whole and is not
    // clipped.
    EXPECT_LT(texture.LockRect(0, locked, &outside, 0), 0);
    EXPECT_FALSE(render.CreateTexture(texture, 0, 16, 1, 0, qrncore::D3DFMT_A8R8G8B8, 1));
    EXPECT_FALSE(render.CreateTexture(texture, 16, 16, 1, 0, 50, 1));
}

TEST_F(RenderFixture, DeclarationsAndVertexBuffers) {
    // 0 is a valid id, so a failed look-up has to be told by -1 and not by testing for zero.
    EXPECT_EQ(render.GetDeclarationID(L"XYZDiffuseTex1"), 0);
    // Three floats of position, a four-byte colour and two floats of texture coordinates make 12 +
    // 4 + 8 = 24 bytes. Without the colour it is 20.
    EXPECT_EQ(render.GetDeclarationStride(render.GetDeclarationID(L"XYZDiffuseTex1")), 24);
    EXPECT_EQ(render.GetDeclarationStride(render.GetDeclarationID(L"XYZTex1")), 20);
    EXPECT_EQ(render.GetDeclarationID(L"XYZNormalTex1"), -1);

    CVertexBuffer buffer;
    ASSERT_TRUE(render.CreateVertexBuffer(6 * 24, 24, 0, qrncore::kFvfXYZDiffuseTex1, 1, buffer));
    EXPECT_EQ(buffer.GetVertexCount(), 6);
    void* memory = nullptr;
    // Offset and size are in bytes: 24 + 144 = 168, while the buffer has 144.
    EXPECT_LT(buffer.Lock(24, 6 * 24, &memory, 0), 0);  // runs past the end
    // A size of 0 sets no length of its own and is accepted; EachFrameRecordsItsDraws locks its
    // whole buffer that way.
    ASSERT_EQ(buffer.Lock(24, 0, &memory, 0), qrncore::QRN_OK);
    EXPECT_LT(buffer.Lock(0, 0, &memory, 0), 0);  // already locked
    buffer.Unlock();
    EXPECT_LT(buffer.Unlock(), 0);
}

// Two draws succeed and two fail on purpose inside the frame, and the record must hold just the
// two good ones, in order. Each entry keeps the state as it stood when its draw was made.
TEST_F(RenderFixture, EachFrameRecordsItsDraws) {
    ASSERT_GE(render.LoadSetingsFromXml(Fixture("BaseSetings.xml"), 1), 0);
    CTexture texture;
    ASSERT_TRUE(render.LoadTexture(Fixture("colors.png"), texture));
    CVertexBuffer buffer;
    // Twelve vertices are enough for exactly four separate triangles.
    ASSERT_TRUE(render.CreateVertexBuffer(12 * 24, 24, 0, qrncore::kFvfXYZDiffuseTex1, 1, buffer));
    void* memory = nullptr;
    ASSERT_EQ(buffer.Lock(0, 0, &memory, 0), qrncore::QRN_OK);
    auto* vertices = static_cast<qrncore::SVertexDiffuseTexture*>(memory);
    // The alpha byte of 0x40 is what the record should report for the vertices: 64 / 255, about
    // 0.251.
    for (int i = 0; i < 12; ++i) vertices[i] = {0, 0, 0, 0x40FFFFFFu, 0, 0};

    // Drawing from a locked buffer fails and records nothing.
    ASSERT_EQ(render.Begin(), qrncore::QRN_OK);
    render.SetVertexBuffer(0, buffer, 0);
    render.BindDeclaration(render.GetDeclarationID(L"XYZDiffuseTex1"));
    LogCatcher log;
    EXPECT_LT(render.DrawPrimitive(qrncore::D3DPT_TRIANGLELIST, 0, 2), 0);
    // Needed before the next draw, which reads the same buffer; it stays bound, so it need not be
    // set again.
    buffer.Unlock();

    const Mat4f world = Mat4f::Translation(1, 2, 3);
    render.SetTransform(qrncore::D3DTS_WORLD, world);
    render.BindRenderSeting(render.GetRenderSetingID(L"MT_PARTICLE"), 1, 0);
    render.BindTexture(0, texture);
    qrncore::SMaterial material;
    material.Diffuse.a = 0.5f;
    render.SetMaterial(material);
    EXPECT_EQ(render.DrawPrimitive(qrncore::D3DPT_TRIANGLELIST, 0, 4), qrncore::QRN_OK);
    // Starting at vertex 6, four triangles need 12 more and would end at 18 of 12. The draw above
    // starts at 0 and fits to the last vertex.
    EXPECT_LT(render.DrawPrimitive(qrncore::D3DPT_TRIANGLELIST, 6, 4), 0);  // past the end

    const qrncore::SVertexTextureCoord strip[4] = {
        {0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}, {1, 1, 0, 1, 1}};
    // Undoing the texture and the transform here must not reach back into the first entry, which
    // is checked after the frame.
    render.UnbindTexture(0);
    render.SetTransformIdentity();
    render.BindDeclaration(render.GetDeclarationID(L"XYZTex1"));
    // In a strip each triangle after the first adds one vertex, so two triangles take 4. The
    // stride of 20 is that of the declaration just bound.
    EXPECT_EQ(render.DrawPrimitiveUP(qrncore::D3DPT_TRIANGLESTRIP, 2, strip, 20), qrncore::QRN_OK);
    ASSERT_EQ(render.End(), qrncore::QRN_OK);

    const auto& record = render.GetDrawRecord();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0].primitive, qrncore::D3DPT_TRIANGLELIST);
    EXPECT_EQ(record[0].vertexCount, 12);
    // The record names a texture by the name it was loaded under, and gives an empty name when
    // none is bound.
    EXPECT_EQ(record[0].texture, Fixture("colors.png"));
    EXPECT_EQ(record[0].renderSetingName, L"MT_PARTICLE");
    EXPECT_EQ(record[0].world, world);
    EXPECT_FLOAT_EQ(record[0].materialAlpha, 0.5f);
    EXPECT_NEAR(record[0].vertexAlpha, 0x40 / 255.0f, 1e-6f);
    EXPECT_TRUE(record[0].alphaBlend);
    EXPECT_FALSE(record[0].lighting);
    EXPECT_EQ(record[1].primitive, qrncore::D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(record[1].vertexCount, 4);
    EXPECT_EQ(record[1].texture, L"");
    EXPECT_EQ(record[1].world, Mat4f::Identity());
    // -1 marks vertices that carry no colour, so it cannot be mistaken for an alpha between 0 and
    // 1.
    EXPECT_FLOAT_EQ(record[1].vertexAlpha, -1.0f);

    // The next frame starts a new record; drawing outside a frame fails.
    ASSERT_EQ(render.Begin(), qrncore::QRN_OK);
    EXPECT_TRUE(render.GetDrawRecord().empty());
    ASSERT_EQ(render.End(), qrncore::QRN_OK);
    EXPECT_LT(render.DrawPrimitiveUP(qrncore::D3DPT_TRIANGLESTRIP, 2, strip, 20), 0);
    // No pixels headless: a screenshot fails with a logged error.
    EXPECT_FALSE(render.SaveScreenshot(L"/nonexistent/shot.png"));
}

// Walks through the states in order: working, lost, back but not reset, and working again after
// ReInit. The loss codes are negative like other failures, so a plain test for less than zero
// catches them too.
TEST_F(RenderFixture, SimulatedDeviceLossNeedsAResetBeforeDrawingAgain) {
    EXPECT_EQ(render.TestCooperativeLevel(), qrncore::QRN_OK);
    EXPECT_FALSE(render.IsDeviceLost());
    render.SimulateDeviceLoss();
    EXPECT_EQ(render.TestCooperativeLevel(), qrncore::D3DERR_DEVICELOST);
    EXPECT_LT(render.TestCooperativeLevel(), 0);
    EXPECT_TRUE(render.IsDeviceLost());
    // Begin and Clear both refuse while the device is lost, so a caller has to check their results
    // and leave out the frame.
    EXPECT_LT(render.Begin(), 0);
    EXPECT_LT(render.Clear(), 0);
    render.SimulateDeviceRestored();
    // The return of the device is not enough by itself; it asks for a reset until ReInit has run.
    EXPECT_EQ(render.TestCooperativeLevel(), qrncore::D3DERR_DEVICENOTRESET);
    // A copy of the parameters in use, so both resets below bring back the same mode.
    qrncore::SDevInitParams params = render.GetParams();
    ASSERT_EQ(render.ReInit(core.GetWindow()->GetHWND(), params, 1), qrncore::QRN_OK);
    EXPECT_EQ(render.TestCooperativeLevel(), qrncore::QRN_OK);
    EXPECT_EQ(render.Begin(), qrncore::QRN_OK);
    render.End();
    // The program's own mark (full screen losing the focus) also asks for a reset.
    render.SetDeviceLost(true);
    EXPECT_TRUE(render.IsDeviceLost());
    // This mark goes straight to the state that asks for a reset, without passing through the lost
    // one, and the same ReInit clears it.
    EXPECT_EQ(render.TestCooperativeLevel(), qrncore::D3DERR_DEVICENOTRESET);
    ASSERT_EQ(render.ReInit(core.GetWindow()->GetHWND(), params, 1), qrncore::QRN_OK);
    EXPECT_FALSE(render.IsDeviceLost());
}

// New coefficients wait until ReWide takes them over, so a change has no effect halfway. The
// fields of view are then compared between a 4:3 and a 16:9 mode.
TEST_F(RenderFixture, WideCoefficientsAndFieldsOfView) {
    render.UpdateTempWideKoef(1.2f, 1.0f);
    EXPECT_FLOAT_EQ(render.GetWideKoefX(), 1.0f);  // not before ReWide
    qrncore::SDevInitParams params;
    params.Width = 1024;
    params.Height = 768;
    render.ReWide(params);
    EXPECT_FLOAT_EQ(render.GetWideKoefX(), 1.2f);
    EXPECT_FLOAT_EQ(render.GetWideKoefY(), 1.0f);
    EXPECT_GT(render.GetFovX(), render.GetFovY());
    // The picture's own fields of view, whatever the mode's shape.
    const float fovX = render.GetFovX();
    params.Width = 1920;
    params.Height = 1080;
    render.ReWide(params);
    EXPECT_FLOAT_EQ(render.GetFovX(), fovX);
    // The picture's shape is the ratio of the half-angle tangents, not of the angles. It stays 4:3
    // although 1920 by 1080 is about 1.78.
    EXPECT_NEAR(std::tan(fovX * 0.5f) / std::tan(render.GetFovY() * 0.5f), 4.0f / 3.0f, 1e-5f);
    render.Set2DOrthoInfo(1024, 768);
    EXPECT_FLOAT_EQ(render.GetOrthoWidth(), 1024.0f);
}
