// What the GUI draws: rectangles through the render system, text through
// the font layer's quad drawer, pictures that reload after an unload, and
// nothing for hidden or faded elements.
#include "GuiTestSupport.h"

#include <fstream>
#include <functional>
#include <iterator>

#include "QRNCore/Font/FontManager.h"
#include "QRNCore/Font/TextDraw.h"
#include "QRNCore/Font/TextLayout.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/GUILabel.h"

using namespace qrngame;

namespace guitest {

// Draws GUI elements one frame at a time and checks what reaches the renderer. Rectangles are read
// from the render system's draw record, while text goes to a replacement quad drawer that stores
// the quads of every call in textDraws. The tests load an element, pass it to Draw and then
// inspect both records. The last test also compares the engine's running count of text layouts
// before and after drawing, to tell a kept layout from a new one.
class Render : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        core.GetRender()->SetRecordDraws(true);
        qrncore::SetTextQuadDrawer([this](const qrncore::CFontAtlas&, const std::vector<qrncore::STextQuad>& q) {
            textDraws.push_back(q);
        });
    }
    // The drawer set in SetUp captures this fixture, so it is taken out before the fixture is
    // destroyed; a later text draw would otherwise write into a dead textDraws.
    void TearDown() override { qrncore::SetTextQuadDrawer(nullptr); }
    // Draws the element in one frame; the number of rectangles drawn.
    size_t Draw(CGUIBaseObject& element) {
        // The drawer only appends, so the text of the previous frame has to be dropped here for
        // the size checks to mean one frame.
        textDraws.clear();
        core.GetRender()->Begin();
        element.Render();
        core.GetRender()->End();
        return core.GetRender()->GetDrawRecord().size();
    }
    std::vector<std::vector<qrncore::STextQuad>> textDraws;
};

TEST_F(Render, AnUnloadedFormLoadsAgainBeforeItIsDrawn) {
    CGUIForm form(&core);
    ASSERT_EQ(form.Load(Fixture("AllControls.xml"), Fixture("gui.qrnm"), L"", L"", 3), 0);
    // Kept as the reference for the redraw after the unload: the same count means no rectangle was
    // lost on the way.
    const size_t loadedDraws = Draw(form);
    EXPECT_GT(loadedDraws, 0u);
    form.UnLoad(2);
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_FALSE(form.GetChild(L"Pic")->IsLoaded());
    form.Update(0.1f, nullptr);  // updating does not need the device
    EXPECT_FALSE(form.IsLoaded());
    // Drawing is what brings the form back, and its picture with it; the Update above left it
    // unloaded.
    EXPECT_EQ(Draw(form), loadedDraws);
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_TRUE(form.GetChild(L"Pic")->IsLoaded());
    // The explicit way back: Load restores the child picture as well, without a frame being drawn.
    form.UnLoad(2);
    form.Load(2);
    EXPECT_TRUE(form.GetChild(L"Pic")->IsLoaded());
}

TEST_F(Render, RectanglesAndTextFollowThePlacementAndOpacity) {
    CGUIForm form(&core);
    ASSERT_EQ(form.Load(Fixture("AllControls.xml"), 3), 0);
    // Only the button with its caption is left to draw.
    for (CGUIBaseObject* child = form.IterateChild(nullptr); child; child = form.IterateChild(child)) {
        child->SetVisible(child->GetName() == L"BOk");
    }
    ASSERT_EQ(Draw(form), 1u);
    const qrncore::SDrawRecord& rect = core.GetRender()->GetDrawRecord()[0];
    EXPECT_EQ(rect.declaration, core.GetRender()->GetDeclarationID(L"XYZDiffuseTex1"));
    EXPECT_TRUE(rect.alphaBlend);
    EXPECT_FLOAT_EQ(rect.vertexAlpha, 1.0f);
    ASSERT_EQ(textDraws.size(), 1u);
    // Both ends start far outside any screen position, so the first quad replaces them and the
    // loop ends with the full horizontal extent of the caption.
    float left = 1e9f, right = -1e9f;
    for (const auto& q : textDraws[0]) left = std::min(left, q.x0), right = std::max(right, q.x1);
    // The caption has to stay between 100 and 220, whose middle is (100 + 220) / 2 = 160. The
    // tolerance of 3 allows for glyphs that do not fill their space evenly.
    EXPECT_GT(left, 100.0f);
    EXPECT_LT(right, 220.0f);
    EXPECT_NEAR((left + right) * 0.5f, 160.0f, 3.0f) << "centred on the button";

    form.SetAlpha(0.5f);
    // Only x changes, by 300, so the caption's first quad is expected at the old left edge plus
    // 300.
    form.SetPosition2D({512.0f + 300.0f, 384.0f, 0.0f});
    ASSERT_EQ(Draw(form), 1u);
    EXPECT_NEAR(core.GetRender()->GetDrawRecord()[0].vertexAlpha, 0.5f, 0.01f);
    ASSERT_EQ(textDraws.size(), 1u);
    EXPECT_NEAR(textDraws[0].front().x0, left + 300.0f, 0.01f);
    // The top byte of the colour is the opacity: 0.5 * 255 = 127.5, which rounds up to 128, or
    // 0x80.
    EXPECT_EQ(textDraws[0].front().color >> 24, 0x80u);

    form.SetAlpha(0.0f);
    EXPECT_EQ(Draw(form), 0u);
    // Full opacity is restored first, so that the next zero can come only from the form being
    // hidden.
    form.SetAlpha(1.0f);
    form.SetVisible(0);
    EXPECT_EQ(Draw(form), 0u);
    form.RenderAlways();  // outside a frame nothing is drawn and nothing fails
}

TEST_F(Render, AStandaloneLabelLoadsFromAnElementAndShowsNumbers) {
    TiXmlDocument doc;
    ASSERT_TRUE(ParseXmlDocument(doc, R"(<Fps><Label X="10" Y="10" Width="80" Height="20" Align="Left" ColorText="0xFFFFFF00"/></Fps>)", L"inline"));
    CGUILabel label(&core);
    ASSERT_EQ(label.Load(doc.RootElement()->FirstChildElement(), 3), 0);
    label.SetText(60);
    EXPECT_EQ(label.GetText(), L"60");
    Draw(label);
    ASSERT_EQ(textDraws.size(), 1u);
    // With left alignment the text starts at the label's X of 10 or a little after it, never
    // before.
    EXPECT_GE(textDraws[0].front().x0, 10.0f);
    EXPECT_EQ(textDraws[0].front().color, 0xFFFFFF00u);
    EXPECT_EQ(label.ReInit(), 0);
}

// A label is laid out on its first frame and then drawn from what it kept:
// over a hundred still frames the engine lays out no text. Its text, font,
// size or box lays it out again; what is applied as it is drawn (opacity,
// colour, where its form stands) does not, and still shows.
TEST_F(Render, ALabelKeepsItsLayoutUntilItsTextFontSizeOrBoxChanges) {
    // The test needs this font at this path and stops here without it. It is registered as "Mono",
    // the name the "another font" case below switches to.
    std::ifstream mono("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", std::ios::binary);
    ASSERT_TRUE(mono) << "DejaVu Sans Mono";
    ASSERT_EQ(core.GetFontManager()->AddFontFromMemory(L"Mono", {std::istreambuf_iterator<char>(mono), {}},
                                                       qrncore::SFontMetrics{}, qrncore::SFontEffect{}, L"mono"),
              qrncore::kFontOk);
    TiXmlDocument doc;
    ASSERT_TRUE(ParseXmlDocument(
        doc, R"(<F><Label X="100" Y="100" Width="200" Height="120" Wrap="1" Align="Left" ColorText="0xFFFFFFFF"/></F>)",
        L"inline"));
    CGUILabel label(&core);
    ASSERT_EQ(label.Load(doc.RootElement()->FirstChildElement(), 3), 0);
    label.SetText(L"The tide brings the crates in, one after another, all morning long.");
    const auto layouts = [] { return qrncore::TextLayoutCount(); };

    // The layout count is a running total that earlier work may already have raised, so only
    // differences from a noted value are compared.
    const uint64_t before = layouts();
    Draw(label);
    ASSERT_EQ(textDraws.size(), 1u);
    // A copy, because the next Draw clears textDraws.
    const std::vector<qrncore::STextQuad> first = textDraws[0];
    EXPECT_GT(label.GetLines().size(), 1u) << "wrapped";
    // The first frame may take more than one layout, so its cost is measured and later compared,
    // not assumed to be one.
    const uint64_t firstFrame = layouts() - before;
    EXPECT_GT(firstFrame, 0u);
    for (int frame = 1; frame < 100; ++frame) Draw(label);
    (void)label.GetLines();
    (void)label.GetTextLenght();
    EXPECT_EQ(layouts() - before, firstFrame) << "99 more frames, the lines and the width laid nothing out";
    ASSERT_EQ(textDraws.size(), 1u);
    ASSERT_EQ(textDraws[0].size(), first.size());
    EXPECT_EQ(textDraws[0].back().x0, first.back().x0);
    EXPECT_EQ(textDraws[0].back().color, first.back().color);

    // One change to the label: laidOut tells whether the next frame must lay the text out again,
    // and shows, which may be empty, checks the quads of that frame.
    struct SCase {
        const char* what;
        std::function<void()> change;
        bool laidOut;
        std::function<void(const std::vector<qrncore::STextQuad>&)> shows;
    };
    // Taken before any change. The cases ahead of the move leave the text in place, so the moved
    // label must start at exactly this x plus 40.
    const float firstX = first.front().x0;
    // The cases run in order on the same label and their changes add up. The label is still half
    // faded when its colour changes, for example, which is why that check masks out the opacity
    // byte. "Gulls." has six characters, so fewer than eight quads show that the long text is
    // gone.
    const SCase cases[] = {
        {"the same text set again", [&] { label.SetText(label.GetText()); }, false, {}},
        {"half faded", [&] { label.SetAlpha(0.5f); }, false,
         [](const auto& quads) { EXPECT_EQ(quads.front().color >> 24, 0x80u); }},
        {"another colour", [&] { label.SetColorText(0xFF00FF00u); }, false,
         [](const auto& quads) { EXPECT_EQ(quads.back().color & 0x00FFFFFFu, 0x0000FF00u); }},
        {"moved with its placement",
         [&] {
             const qrnmath::Vec3f at = label.GetPosition2D();
             label.SetPosition2D({at.x + 40.0f, at.y, at.z});
         },
         false,
         [&](const auto& quads) { EXPECT_NEAR(quads.front().x0, firstX + 40.0f, 0.01f); }},
        {"a new text", [&] { label.SetText(L"Gulls."); }, true,
         [](const auto& quads) { EXPECT_LT(quads.size(), 8u); }},
        {"another font", [&] { label.SetFont(L"Mono"); }, true, {}},
        {"a larger size", [&] { label.GetTextLook().scale = 1.5f; }, true, {}},
        {"a narrower box", [&] { label.SetLayoutRect({100.0f, 100.0f, 160.0f, 220.0f}); }, true, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Read after the change, so a layout made inside the setter would not count; the frame
        // itself has to do it.
        const uint64_t start = layouts();
        Draw(label);
        EXPECT_EQ(layouts() != start, c.laidOut);
        ASSERT_EQ(textDraws.size(), 1u);
        // Calling an empty std::function throws, so cases without a check are skipped.
        if (c.shows) c.shows(textDraws[0]);
        // Whatever the case did, a second frame without a change must add nothing to the count.
        const uint64_t after = layouts();
        Draw(label);
        EXPECT_EQ(layouts(), after) << "kept again";
    }
}

}  // namespace guitest
