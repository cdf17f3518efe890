// What the GUI draws: rectangles through the render system, text through
// the font layer's quad drawer, pictures that reload after an unload, and
// nothing for hidden or faded elements.
#include "GuiTestSupport.h"

#include "QRNCore/Font/TextDraw.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/GUILabel.h"

using namespace qrngame;

namespace guitest {

class Render : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        core.GetRender()->SetRecordDraws(true);
        qrncore::SetTextQuadDrawer([this](const qrncore::CFontAtlas&, const std::vector<qrncore::STextQuad>& q) {
            textDraws.push_back(q);
        });
    }
    void TearDown() override { qrncore::SetTextQuadDrawer(nullptr); }
    // Draws the element in one frame; the number of rectangles drawn.
    size_t Draw(CGUIBaseObject& element) {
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
    const size_t loadedDraws = Draw(form);
    EXPECT_GT(loadedDraws, 0u);
    form.UnLoad(2);
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_FALSE(form.GetChild(L"Pic")->IsLoaded());
    form.Update(0.1f, nullptr);  // updating does not need the device
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(Draw(form), loadedDraws);
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_TRUE(form.GetChild(L"Pic")->IsLoaded());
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
    float left = 1e9f, right = -1e9f;
    for (const auto& q : textDraws[0]) left = std::min(left, q.x0), right = std::max(right, q.x1);
    EXPECT_GT(left, 100.0f);
    EXPECT_LT(right, 220.0f);
    EXPECT_NEAR((left + right) * 0.5f, 160.0f, 3.0f) << "centred on the button";

    form.SetAlpha(0.5f);
    form.SetPosition2D({512.0f + 300.0f, 384.0f, 0.0f});
    ASSERT_EQ(Draw(form), 1u);
    EXPECT_NEAR(core.GetRender()->GetDrawRecord()[0].vertexAlpha, 0.5f, 0.01f);
    ASSERT_EQ(textDraws.size(), 1u);
    EXPECT_NEAR(textDraws[0].front().x0, left + 300.0f, 0.01f);
    EXPECT_EQ(textDraws[0].front().color >> 24, 0x80u);

    form.SetAlpha(0.0f);
    EXPECT_EQ(Draw(form), 0u);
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
    EXPECT_GE(textDraws[0].front().x0, 10.0f);
    EXPECT_EQ(textDraws[0].front().color, 0xFFFFFF00u);
    EXPECT_EQ(label.ReInit(), 0);
}

}  // namespace guitest
