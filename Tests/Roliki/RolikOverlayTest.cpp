// The clip overlay on its own: fade, skip, bars and cover.
#include "RolikTestSupport.h"

#include "Interface/RolikInterfaceMenu.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/StaticObject3D.h"

namespace roliktest {
namespace {

class RolikOverlayTest : public RolikTest {
public:
    CRolikInterfaceMenu& overlay() { return *g_rolikInterfaceMenu; }
    // One frame of the overlay alone; its result.
    int Step(float dt) {
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
        return overlay().Update(dt, nullptr);
    }
    void Draw() {
        core.GetRender()->SetRecordDraws(true);
        core.GetRender()->Begin();
        overlay().Render();
        core.GetRender()->End();
    }
    // The black bars as drawn: their rectangles' top and bottom edges.
    std::vector<std::pair<float, float>> Bars() const {
        std::vector<std::pair<float, float>> bars;
        for (const auto& r : core.GetRender()->GetDrawRecord())
            if (r.boundsMax.x - r.boundsMin.x > 1100.0f) bars.emplace_back(r.boundsMin.y, r.boundsMax.y);
        return bars;
    }
};

TEST_F(RolikOverlayTest, TheDemoFormHasItsPartsAndTheCover) {
    EXPECT_NE(overlay().GetSkipButton(), nullptr);
    EXPECT_NE(overlay().GetTextLabel(), nullptr);
    EXPECT_NE(overlay().GetChild(L"Back1"), nullptr);
    EXPECT_NE(overlay().GetChild(L"Back2"), nullptr);
    ASSERT_NE(overlay().GetCover(), nullptr);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error), 0);
}

TEST_F(RolikOverlayTest, ASkipInTheFirstHalfSecondFadesOutAtOnceFromZero) {
    overlay().Start();
    EXPECT_FLOAT_EQ(overlay().GetFade(), 1.0f);
    EXPECT_EQ(Step(0.1f), 0);
    EXPECT_NEAR(overlay().GetFade(), 0.8f, 1e-5f);
    const qrngame::SGUIRect r = overlay().GetSkipButton()->GetRect2D();
    MoveTo(r.CenterX(), r.CenterY());
    Press(true);
    EXPECT_EQ(Step(0.1f), 0);
    Press(false);
    EXPECT_EQ(Step(0.1f), 1);
    EXPECT_TRUE(overlay().IsFadingOut());
    EXPECT_FLOAT_EQ(overlay().GetFade(), 0.0f);
    // A second fade-out changes nothing; the fade now rises by dt a second.
    EXPECT_EQ(Step(0.5f), 0);
    overlay().BeginFadeOut();
    EXPECT_FLOAT_EQ(overlay().GetFade(), 0.5f);
    EXPECT_FALSE(overlay().IsFadedOut());
    EXPECT_EQ(Step(0.6f), 0);
    EXPECT_TRUE(overlay().IsFadedOut());
    // Start again: clear, with the skip button taken again.
    overlay().Start();
    EXPECT_FALSE(overlay().IsFadingOut());
    EXPECT_FLOAT_EQ(overlay().GetSkipButton()->GetAlpha(), 1.0f);
}

TEST_F(RolikOverlayTest, BarsMoveByTheOffsetAndPartLateInTheFadeThenGoBack) {
    overlay().Start();
    overlay().SetBarOffset(32.0f);
    struct Case {
        float fade;
        float apart;     // how far each bar moved from its place
        float cover;     // alpha of the cover, 0 not drawn
        float skipAlpha; // -1: not checked
    };
    const Case cases[] = {
        {0.0f, 32.0f, 0.0f, 1.0f},   {0.5f, 32.0f, 0.5f, 1.0f}, {1.5f, 32.0f, 1.0f, 0.5f},
        {4.0f, 32.0f + 128.0f, 1.0f, 0.0f}, {6.0f, 32.0f + 256.0f, 1.0f, 0.0f},
    };
    const qrnmath::Vec3f place = overlay().GetChild(L"Back1")->GetPosition3D();
    for (const Case& c : cases) {
        overlay().SetFade(c.fade);
        Draw();
        const auto bars = Bars();
        ASSERT_EQ(bars.size(), 2u) << c.fade;
        EXPECT_NEAR(bars[0].second, 128.0f - c.apart, 0.01f) << c.fade;  // the top bar's bottom edge
        EXPECT_NEAR(bars[1].first, 640.0f + c.apart, 0.01f) << c.fade;   // the bottom bar's top edge
        const auto covers = Draws(kRolikCoverModel);
        if (c.cover == 0.0f) {
            EXPECT_TRUE(covers.empty()) << c.fade;
        } else {
            ASSERT_EQ(covers.size(), 1u) << c.fade;
            EXPECT_NEAR(covers[0].materialAlpha, c.cover, 1e-5f) << c.fade;
        }
        EXPECT_EQ(overlay().GetChild(L"Back1")->GetPosition3D(), place) << "put back after the draw";
        EXPECT_FLOAT_EQ(overlay().GetSkipButton()->GetAlpha(), 1.0f);
    }
}

TEST_F(RolikOverlayTest, OverASceneTheCoverIsNeverDrawnButTheRestIs) {
    CBaseRolik clip(&core, L"Over", L"");
    story.SetOverlayClip(&clip);
    overlay().Start();
    overlay().SetText(L"A line");
    overlay().SetTextAlpha(1.0f);
    Draw();
    EXPECT_TRUE(Draws(kRolikCoverModel).empty());
    EXPECT_EQ(Bars().size(), 2u);
    EXPECT_EQ(overlay().GetTextLabel()->GetText(), L"A line");
    EXPECT_TRUE(overlay().GetTextLabel()->GetVisible());
    EXPECT_TRUE(overlay().GetSkipButton()->GetVisible());
    story.SetOverlayClip(nullptr);
}

}  // namespace
}  // namespace roliktest
