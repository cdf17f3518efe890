// Text quads and the game's mouse cursor in the headless draw record, and
// the cursor's list, choices, animation and positions.
#include "RenderTestSupport.h"

#include <functional>

#include "QRNGame/CursorList.h"
#include "Support/TempFolder.h"

#include "QRNCore/Font/FontManager.h"
#include "QRNCore/Font/TextDraw.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/TextQuadRenderer.h"
#include "QRNGame/MouseCursor.h"

using qrngame::CMouseCursor;
using qrnmath::Vec2f;
using qrnmath::Vec3f;

namespace {

class TextAndCursor : public rendertest::HeadlessRender {
protected:
    qrncore::CInputSystem& input() { return *core.GetInput(); }
    std::wstring Cursors() { return rendertest::FixtureFolder() + L"/Cursors.xml"; }
};

}  // namespace

TEST_F(TextAndCursor, TextQuadsAreDrawnFromOneAtlasTextureUploadedPerRevision) {
    qrncore::CFontResource& font = core.GetFontManager()->DefaultFont();
    qrncore::STextStyle style;
    style.color = 0x80FFFFFFu;
    style.useFontShadow = false;
    const int uploadsBefore = core.GetTextRenderer()->GetUploadCount();

    ASSERT_EQ(render().Begin(), qrncore::QRN_OK);
    const qrncore::STextLayout layout = qrncore::DrawTextAt(font, L"Hello", 100.0f, 50.0f, style);
    render().End();
    ASSERT_EQ(Frame().size(), 1u);
    const qrncore::SDrawRecord& text = Frame()[0];
    EXPECT_EQ(text.what, L"text");
    EXPECT_EQ(text.primitiveCount, static_cast<int>(layout.quads.size()) * 2);
    EXPECT_TRUE(text.alphaBlend);
    EXPECT_EQ(text.srcBlend, static_cast<uint32_t>(qrncore::D3DBLEND_SRCALPHA));
    EXPECT_EQ(text.destBlend, static_cast<uint32_t>(qrncore::D3DBLEND_INVSRCALPHA));
    EXPECT_NEAR(text.vertexAlpha, 0.5f, 0.01f);
    EXPECT_FALSE(text.zEnable);
    // In the interface space where the layout put it.
    EXPECT_GE(text.boundsMin.x, 100.0f);
    EXPECT_LE(text.boundsMax.x, 100.0f + layout.width + 1.0f);
    EXPECT_GE(text.boundsMin.y, 50.0f - 1.0f);
    EXPECT_EQ(core.GetTextRenderer()->GetUploadCount(), uploadsBefore + 1);

    // The same glyphs again: no upload. Glyphs new to the atlas change it: one more.
    ASSERT_EQ(render().Begin(), qrncore::QRN_OK);
    qrncore::DrawTextAt(font, L"Hello", 100.0f, 50.0f, style);
    EXPECT_EQ(core.GetTextRenderer()->GetUploadCount(), uploadsBefore + 1);
    qrncore::DrawTextAt(font, L"\x0416\x03A9", 100.0f, 90.0f, style);  // glyphs not baked yet
    render().End();
    EXPECT_EQ(core.GetTextRenderer()->GetUploadCount(), uploadsBefore + 2);
    EXPECT_EQ(Frame().size(), 2u);

    // Outside a frame text is skipped quietly.
    testsupport::LogCatcher log;
    qrncore::DrawTextAt(font, L"Hello", 0.0f, 0.0f, style);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error), 0);
}

// Text, flat pictures and particles set their own states and put back only
// what they changed: after each kind of draw the whole state, the world, the
// bound setting and the declaration are the caller's again.
TEST_F(TextAndCursor, TextPictureAndParticleDrawsLeaveTheWholeStateAsTheyFoundIt) {
    qrncore::CTexture picture, second;
    ASSERT_TRUE(render().LoadTexture(L"arrow.png", picture));
    ASSERT_TRUE(render().LoadTexture(L"card.png", second));
    const int setting = render().GetRenderSetingID(L"MT_CARD");
    ASSERT_GE(setting, 0);
    qrncore::SFlatQuad lit;
    lit.width = 40.0f;
    lit.height = 20.0f;
    lit.alpha = 0.5f;
    lit.interface2D = true;
    qrncore::SFlatQuad flat = lit;
    flat.lit = false;
    flat.interface2D = false;
    const qrncore::SVertexDiffuseTexture quad[6] = {
        {0, 0, 0, 0xFFFFFFFFu, 0, 0}, {1, 0, 0, 0xFFFFFFFFu, 1, 0}, {0, 1, 0, 0xFFFFFFFFu, 0, 1},
        {1, 0, 0, 0xFFFFFFFFu, 1, 0}, {1, 1, 0, 0xFFFFFFFFu, 1, 1}, {0, 1, 0, 0xFFFFFFFFu, 0, 1},
    };
    qrncore::STextStyle plain;
    plain.useFontShadow = false;
    const int declaration = render().GetDeclarationID(L"XYZTex1");
    ASSERT_GE(declaration, 0);
    struct SDraw {
        const char* what;
        std::function<void()> draw;
    };
    const SDraw draws[] = {
        {"text", [&] { qrncore::DrawTextAt(core.GetFontManager()->DefaultFont(), L"Hello", 10.0f, 20.0f, plain); }},
        {"lit picture in the interface", [&] { render().DrawFlatQuad(picture, lit, L"lit"); }},
        {"unlit picture", [&] { render().DrawFlatQuad(picture, flat, L"flat"); }},
        {"particles without a setting",
         [&] { render().DrawParticleQuads(picture, -1, qrnmath::Mat4f::Translation(5, 6, 7), true, quad, 1, L"p"); }},
        {"particles under a setting",
         [&] { render().DrawParticleQuads(picture, setting, qrnmath::Mat4f::Identity(), false, quad, 1, L"p"); }},
    };
    for (const SDraw& draw : draws) {
        SCOPED_TRACE(draw.what);
        ASSERT_EQ(render().Begin(), qrncore::QRN_OK);
        // A caller's state unlike any these draws set.
        render().BindTexture(0, second);
        render().BindTexture(1, second);
        render().SetRenderState(qrncore::D3DRS_ZENABLE, 1);
        render().SetRenderState(qrncore::D3DRS_CULLMODE, qrncore::D3DCULL_CW);
        render().SetTextureStageState(1, qrncore::D3DTSS_COLOROP, qrncore::D3DTOP_ADD);
        render().SetSamplerState(0, qrncore::D3DSAMP_ADDRESSU, qrncore::D3DTADDRESS_WRAP);
        render().SetTransform(qrncore::D3DTS_WORLD, qrnmath::Mat4f::Translation(1, 2, 3));
        ASSERT_TRUE(render().BindRenderSeting(setting, 0, 0));
        ASSERT_TRUE(render().BindDeclaration(declaration));
        const qrncore::SPipelineState before = render().GetState();
        draw.draw();
        rendertest::ExpectStateAsBefore(before, render().GetState());
        EXPECT_EQ(render().GetState().world, before.world);
        EXPECT_EQ(render().GetBoundRenderSeting(), setting);
        // The declaration shows in the next draw's record.
        const float triangle[3][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}};
        render().DrawPrimitiveUP(qrncore::D3DPT_TRIANGLELIST, 1, triangle, static_cast<int>(sizeof(triangle[0])));
        render().End();
        ASSERT_EQ(Frame().size(), 2u);
        EXPECT_EQ(Frame()[1].declaration, declaration);
    }
}

TEST_F(TextAndCursor, CursorByNameAndByNumber) {
    testsupport::LogCatcher log;
    CMouseCursor cursor(&core);
    ASSERT_TRUE(cursor.Load(Cursors()));
    // The nameless entry and the one without a picture are left out.
    EXPECT_EQ(cursor.GetCursorCount(), 3);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning), 1);
    EXPECT_GE(log.Count(qrncore::LogLevel::Error), 1);
    EXPECT_EQ(cursor.GetCursorName(), L"cur_def");

    struct Case {
        const wchar_t* name;
        int number;
    };
    for (const Case& c : {Case{L"CUR_VZAT", 2}, Case{L"cur_click", 1}, Case{L"cur_def", 0}}) {
        EXPECT_TRUE(cursor.SetCursor(c.name, 0)) << c.number;
        EXPECT_EQ(cursor.GetCursorNumber(), c.number);
    }
    EXPECT_TRUE(cursor.SetCursor(2, 0));
    EXPECT_EQ(cursor.GetCursorName(), L"cur_vzat");
    // Hot spot (8, 8) of a 16-pixel frame drawn 32 units large.
    EXPECT_EQ(cursor.GetHotSpot(), Vec2f(16.0f, 16.0f));

    // Unknown choices keep the cursor shown and warn once each.
    const int warnings = log.Count(qrncore::LogLevel::Warning);
    EXPECT_FALSE(cursor.SetCursor(L"cur_lupa", 0));
    EXPECT_FALSE(cursor.SetCursor(L"cur_lupa", 0));
    EXPECT_FALSE(cursor.SetCursor(9, 0));
    EXPECT_EQ(cursor.GetCursorName(), L"cur_vzat");
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning), warnings + 2);

    // The animation runs across repeated choices and restarts on request.
    EXPECT_TRUE(cursor.SetCursor(L"cur_click", 1));
    cursor.Update(0.3f);
    EXPECT_EQ(cursor.GetFrame(), 1);
    cursor.SetCursor(L"cur_def", 0);
    cursor.SetCursor(L"cur_click", 0);
    EXPECT_EQ(cursor.GetFrame(), 1);
    cursor.SetCursor(L"cur_click", 1);
    EXPECT_EQ(cursor.GetFrame(), 0);
}

TEST_F(TextAndCursor, MissingOrBrokenCursorListFails) {
    testsupport::LogCatcher log;
    CMouseCursor cursor(&core);
    EXPECT_FALSE(cursor.Load(L"Data\\Cursors\\Cursors.xml"));
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error), 1);
    EXPECT_FALSE(cursor.Load(rendertest::FixtureFolder() + L"/RenderSetings.xml"))  // XML, but no cursors
        << "a list without a usable cursor";
    EXPECT_EQ(cursor.GetCursorCount(), 0);
    // A cursor without pictures draws nothing and answers quietly.
    input().OnMouseInside(true);
    ASSERT_EQ(render().Begin(), qrncore::QRN_OK);
    cursor.Render();
    render().End();
    EXPECT_TRUE(Frame().empty());
}

// A drag puts the cursor on the part it holds, away from the pointer. The
// pointer is brought under it, so the two never part; where the display
// server cannot move the pointer, the cursor keeps its distance while the
// press lasts and stands on the pointer again once it has ended.
TEST_F(TextAndCursor, PositionSetByCodeBringsThePointerOrLastsOnlyWhileThePressLasts) {
    for (const bool movable : {true, false}) {
        SCOPED_TRACE(movable ? "the pointer can be moved" : "the pointer cannot be moved");
        qrncore::SDesktopInfo desktop = core.GetWindow()->GetDesktop();
        desktop.PointerMovable = movable;
        core.GetWindow()->SetHeadlessDesktop(desktop);
        CMouseCursor cursor(&core);
        ASSERT_TRUE(cursor.Load(Cursors()));
        input().OnMouseInside(true);
        input().OnMouseMove(512, 384);
        cursor.UpdatePosition();
        EXPECT_EQ(cursor.GetPosition3D(), Vec3f(0, 0, 0));

        input().OnButton(qrncore::MOUSE_LEFT, true);
        input().Update();
        cursor.SetPosition3D({100.0f, 35.0f, -50.0f}, 1);
        Vec3f point;
        cursor.GetPosition3D(point, 1);
        EXPECT_EQ(point, Vec3f(100, 0, -50));
        EXPECT_EQ(cursor.GetPosition(), Vec2f(612, 434));
        cursor.UpdatePosition();  // the player's hand has not moved: the set point holds
        EXPECT_EQ(cursor.GetPosition3D(), Vec3f(100, 0, -50));
        EXPECT_EQ(input().GetMouseX(), movable ? 612 : 512);
        EXPECT_EQ(input().GetMouseY(), movable ? 434 : 384);

        // The hand moves 10 right and 20 down: so does the cursor, from the set point.
        input().OnMouseMove(input().GetMouseX() + 10, input().GetMouseY() + 20);
        cursor.UpdatePosition();
        EXPECT_EQ(cursor.GetPosition3D(), Vec3f(110, 0, -70));

        // The press ends: its frame still sees the cursor where the drag
        // left it; after it the cursor and the pointer are one.
        input().OnButton(qrncore::MOUSE_LEFT, false);
        input().Update();
        cursor.UpdatePosition();
        EXPECT_EQ(cursor.GetPosition3D(), Vec3f(110, 0, -70));
        input().Update();
        cursor.UpdatePosition();
        EXPECT_EQ(cursor.GetPosition3D(), movable ? Vec3f(110, 0, -70) : Vec3f(10, 0, -20));
        input().OnMouseMove(300, 200);
        cursor.UpdatePosition();
        EXPECT_EQ(cursor.GetPosition(), Vec2f(300, 200)) << "a click lands where the cursor shows";

        // Set with no press under way, and then out of the window and back:
        // it follows the pointer itself again.
        cursor.SetPosition({700.0f, 500.0f});
        cursor.UpdatePosition();
        EXPECT_EQ(cursor.GetPosition(), movable ? Vec2f(700, 500) : Vec2f(300, 200));
        input().OnMouseInside(false);
        cursor.UpdatePosition();
        EXPECT_FALSE(cursor.IsWindow());
        input().OnMouseInside(true);
        input().OnMouseMove(0, 0);
        cursor.UpdatePosition();
        EXPECT_EQ(cursor.GetPosition(), Vec2f(0, 0));
    }
}

TEST_F(TextAndCursor, CursorIsDrawnAtItsHotSpotUnlessHiddenOrOutside) {
    CMouseCursor cursor(&core);
    ASSERT_TRUE(cursor.Load(Cursors()));
    cursor.SetCursor(L"cur_vzat", 1);
    input().OnMouseInside(true);
    cursor.SetPosition({300.0f, 200.0f});

    auto drawFrame = [&] {
        EXPECT_EQ(render().Begin(), qrncore::QRN_OK);
        cursor.Render();
        render().End();
        return Frame();
    };
    auto frame = drawFrame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].what, L"cursor:cur_vzat");
    EXPECT_NE(frame[0].texture.find(L"hand.png"), std::wstring::npos);
    EXPECT_EQ(frame[0].boundsMin, Vec3f(284.0f, 184.0f, 0.5f));
    EXPECT_EQ(frame[0].boundsMax, Vec3f(316.0f, 216.0f, 0.5f));

    cursor.SetVisible(0);
    EXPECT_TRUE(drawFrame().empty());
    cursor.SetVisible(1);
    input().OnMouseInside(false);
    EXPECT_FALSE(cursor.IsWindow());
    EXPECT_TRUE(drawFrame().empty());
    input().OnMouseInside(true);

    // A tooltip set for a frame is drawn with it, then forgotten.
    cursor.SetHint({0.0f, 0.0f, 100.0f}, L"hint_def", L"Key", 1, 8);
    frame = drawFrame();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].what, L"text");
    EXPECT_EQ(drawFrame().size(), 1u);
}

// Frame times that are no time at all: the cursor is drawn as one picture,
// and a valid animation's frame stays in range however long it runs.
TEST_F(TextAndCursor, CursorFrameTimesThatAreNotUsableAreRefused) {
    testsupport::TempFolder folder;
    folder.Write("Cursors.xml",
                 "<Cursors>"
                 "<Cursor Name='a' Image='x.png' Frames='4' FrameTime='nan'/>"
                 "<Cursor Name='b' Image='x.png' Frames='4' FrameTime='1e-30'/>"
                 "<Cursor Name='c' Image='x.png' Frames='4' FrameTime='-inf'/>"
                 "<Cursor Name='d' Image='x.png' Frames='4' FrameTime='0.05'/>"
                 "</Cursors>");
    testsupport::LogCatcher log;
    std::vector<qrngame::SCursorInfo> cursors;
    ASSERT_TRUE(qrngame::ReadCursorList(folder.WideFile(L"Cursors.xml"), cursors));
    ASSERT_EQ(cursors.size(), 4u);
    // nan and inf are not read (the default time stays); a time too short
    // to see makes the cursor one picture.
    const int frames[] = {4, 1, 4, 4};
    const float times[] = {0.1f, 0.1f, 0.1f, 0.05f};
    for (size_t i = 0; i < cursors.size(); ++i) {
        EXPECT_EQ(cursors[i].frames, frames[i]) << i;
        EXPECT_FLOAT_EQ(cursors[i].frameTime, times[i]) << i;
    }

    CMouseCursor cursor(&core);
    ASSERT_TRUE(cursor.Load(rendertest::FixtureFolder() + L"/Cursors.xml"));
    cursor.SetCursor(L"cur_vzat", 1);
    for (int second = 0; second < 3; ++second) cursor.Update(1e9f);  // decades of play
    EXPECT_GE(cursor.GetFrame(), 0);
}

// Fonts made by name and height, and text drawn in pixel rectangles under a
// 2D placement: the draw record names the text, and the quads land where the
// alignment and the placement put them.
TEST_F(TextAndCursor, FontsByNameDrawAlignedTextUnderThePlacement) {
    qrncore::CFont small, large, unknown, none;
    ASSERT_EQ(render().CreateFontW(small, L"", 18, 1, 0, 0, 100, 9), qrncore::E_FAIL);
    EXPECT_FALSE(small.IsUsable());
    EXPECT_EQ(small.GetMaxHChar(), 0.0f);
    ASSERT_EQ(render().CreateFontW(small, core.GetFontManager()->DefaultFont().Name(), 10, 1, 0, 0, 100, 9),
              qrncore::QRN_OK);
    ASSERT_EQ(render().CreateFontW(large, core.GetFontManager()->DefaultFont().Name(), 40, 1, 0, 0, 100, 9),
              qrncore::QRN_OK);
    EXPECT_NEAR(large.GetMaxHChar(), 4.0f * small.GetMaxHChar(), 0.01f);
    {
        testsupport::LogCatcher log;
        ASSERT_EQ(render().CreateFontW(unknown, L"No Such Font", 20, 1, 0, 0, 100, 9), qrncore::QRN_OK);
        EXPECT_TRUE(unknown.IsUsable()) << "an unknown name takes the default font";
        EXPECT_EQ(log.Count(qrncore::LogLevel::Warning), 1);
    }

    const qrncore::STextRect rect{100.0f, 50.0f, 500.0f, 90.0f};
    ASSERT_EQ(render().Begin(), qrncore::QRN_OK);
    EXPECT_EQ(render().DrawTextW(none, rect, L"never", 0, 0xFFFFFFFFu, 2, -1, 5), qrncore::E_FAIL);
    render().DrawTextW(large, rect, L"Left", 0, 0xFFD2D26Eu, 2, -1, 4);
    render().DrawTextW(large, rect, L"Mid", 0, 0xFFD2D26Eu, 2, -1, 5);
    // Half size, moved by (200, 100) pixels: the window's placement.
    render().SetTransform2DWorld2D(qrnmath::Mat4f::Scaling(0.5f, 0.5f, 1.0f) *
                                   qrnmath::Mat4f::Translation(200.0f, 100.0f, 0.0f));
    render().DrawTextW(large, rect, L"Mid", 0, 0xFFD2D26Eu, 2, -1, 5);
    render().SetTransform2DWorld2D(qrnmath::Mat4f::Identity());
    render().End();

    ASSERT_EQ(Frame().size(), 3u);
    const qrncore::SDrawRecord& left = Frame()[0];
    const qrncore::SDrawRecord& mid = Frame()[1];
    const qrncore::SDrawRecord& placed = Frame()[2];
    EXPECT_EQ(left.what, L"text");
    EXPECT_EQ(left.text, L"Left");
    EXPECT_EQ(mid.text, L"Mid");
    EXPECT_NEAR(left.boundsMin.x, 100.0f, 4.0f);
    EXPECT_GE(left.boundsMin.y, 50.0f - 1.0f);
    EXPECT_NEAR((mid.boundsMin.x + mid.boundsMax.x) / 2.0f, 300.0f, 4.0f);
    EXPECT_NEAR((placed.boundsMin.x + placed.boundsMax.x) / 2.0f, 150.0f + 200.0f, 3.0f);
    EXPECT_NEAR(placed.boundsMax.x - placed.boundsMin.x, (mid.boundsMax.x - mid.boundsMin.x) / 2.0f, 2.0f);
    EXPECT_GE(placed.boundsMin.y, 25.0f + 100.0f - 1.0f);
}

TEST_F(TextAndCursor, ThePointerKeepsItsShapeInAWideWindow) {
    // 1280 x 800: the interface is stretched 1.25 across and 1.04 down.
    ASSERT_TRUE(core.GetWindow()->ReInit(1280, 800, 0, 1, nullptr));
    qrncore::SDevInitParams params;
    params.Width = 1280;
    params.Height = 800;
    ASSERT_GE(render().ReInit(core.GetWindow()->GetHWND(), params, 1), 0);
    CMouseCursor cursor(&core);
    ASSERT_TRUE(cursor.Load(Cursors()));
    cursor.SetCursor(L"cur_vzat", 1);  // a 32 x 32 picture, hot spot in its middle
    input().OnMouseInside(true);
    cursor.SetPosition({300.0f, 200.0f});
    ASSERT_EQ(render().Begin(), qrncore::QRN_OK);
    cursor.Render();
    render().End();
    ASSERT_EQ(Frame().size(), 1u);
    const Vec3f size = Frame()[0].boundsMax - Frame()[0].boundsMin;
    const float pixelsWide = size.x * 1280.0f / 1024.0f;
    const float pixelsHigh = size.y * 800.0f / 768.0f;
    EXPECT_NEAR(pixelsWide, pixelsHigh, 0.01f) << "square on the screen, as its picture";
    EXPECT_NEAR((Frame()[0].boundsMin.x + Frame()[0].boundsMax.x) / 2.0f, 300.0f, 0.01f) << "around its hot spot";
}
