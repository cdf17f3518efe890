// The hint and skip charge by difficulty, the ready sound once per charge,
// the cover, the hint's flight path, and where hints fly.
#include "PanelTestSupport.h"

#include <cmath>

#include "Interface/HintFlight.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNGame/StaticObject3D.h"
#include "Shell/AppGlobals.h"

class CGamePanelTestAccess {
public:
    static qrngame::CStaticObject3D* Cover(CGamePanel& panel) { return panel.alphaHint_.get(); }
    static qrngame::CGUIBaseObject* HintButton(CGamePanel& panel) { return panel.bHint_; }
    static qrngame::CGUIBaseObject* SkipButton(CGamePanel& panel) { return panel.bSkip_; }
    // The leading sparks of a flight (slot 0 or 1).
    static ParticleEngine::CParticleEffect* Sparks(CGamePanel& panel, size_t slot) {
        return panel.hintEffects_[slot * 2].get();
    }
};

namespace paneltest {
namespace {

using Access = CGamePanelTestAccess;

class PanelHint : public PanelTest {
protected:
    // Steps of dt until the button shows; the seconds that took.
    float SecondsToReady(qrngame::CGUIBaseObject* button, float dt = 0.1f) {
        float seconds = 0.0f;
        while (!button->GetVisible() && seconds < 1000.0f) {
            panel->UpdateHintCharge(dt);
            seconds += dt;
        }
        return seconds;
    }
};

TEST_F(PanelHint, EachDifficultyChargesTheHintAndTheSkipInItsOwnTime) {
    struct Case {
        int difficulty;
        float hint, hog, skip;
    } cases[] = {{0, 60, 60, 60}, {1, 30, 30, 60}, {2, 60, 60, 120}};
    for (const Case& c : cases) {
        g_currentUser = SUserInfo{};
        g_currentUser.Difficulty = c.difficulty;
        panel->ApplyDifficulty();
        EXPECT_EQ(panel->GetHintLimit(), c.hint);
        EXPECT_EQ(panel->GetHogHintLimit(), c.hog);
        EXPECT_EQ(panel->GetSkipLimit(), c.skip);
        struct Mode {
            const wchar_t* name;
            qrngame::CGUIBaseObject* button;
            float limit;
        } modes[] = {{L"push", Access::HintButton(*panel), c.hint},
                     {L"hog", Access::HintButton(*panel), c.hog},
                     {L"minigame", Access::SkipButton(*panel), c.skip}};
        for (const Mode& m : modes) {
            panel->SetPanelMode(m.name, std::wstring());
            core.GetSound()->ClearEvents();
            const float seconds = SecondsToReady(m.button);
            EXPECT_NEAR(seconds, m.limit, 0.15f) << c.difficulty << " " << qrncore::WideToUtf8(m.name);
            // The ready chime once, on the frame the charge completes, for
            // the skip as for the hint; the timer then rests at limit + 1.
            for (int i = 0; i < 50; ++i) panel->UpdateHintCharge(0.1f);
            EXPECT_EQ(CountSound(L"Podskazka_gotova"), 1) << qrncore::WideToUtf8(m.name);
            const float timer = m.button == Access::SkipButton(*panel) ? g_currentUser.SkipTimer
                                : std::wstring(m.name) == L"hog"       ? g_currentUser.HogHintTimer
                                                                       : g_currentUser.HintTimer;
            EXPECT_FLOAT_EQ(timer, m.limit + 1.0f);
        }
    }
}

TEST_F(PanelHint, TheCoverShrinksFromFullToAFifthOfATenthAndMakeHintReadyIsAtOnce) {
    panel->SetPanelMode(L"push", std::wstring());
    qrngame::CStaticObject3D* cover = Access::Cover(*panel);
    ASSERT_NE(cover, nullptr);
    g_currentUser.HintTimer = 0.0f;
    panel->UpdateHintCharge(0.0f);
    EXPECT_FLOAT_EQ(cover->GetScale().z, 1.0f);
    g_currentUser.HintTimer = panel->GetHintLimit() - 1e-3f;
    panel->UpdateHintCharge(0.0f);
    EXPECT_NEAR(cover->GetScale().z, 0.05f, 1e-4f);
    EXPECT_FALSE(Access::HintButton(*panel)->GetVisible());
    core.GetSound()->ClearEvents();
    g_currentUser.HintTimer = 0.0f;
    panel->MakeHintReady();
    EXPECT_TRUE(Access::HintButton(*panel)->GetVisible());
    EXPECT_EQ(CountSound(L"Podskazka_gotova"), 1);
}

TEST_F(PanelHint, AHintThatFoundNothingIsReadyAgainAfterTwoSeconds) {
    episode.answers[L"OnHintButton"] = 1;
    episode.answers[L"ShowHint"] = -1;
    panel->SetPanelMode(L"push", std::wstring());
    panel->MakeHintReady();
    Click(982, 722);
    ASSERT_TRUE(episode.Called(L"ShowHint()"));
    EXPECT_FLOAT_EQ(g_currentUser.HintTimer, panel->GetHintLimit() - 2.0f);
    panel->UpdateHintCharge(0.0f);
    EXPECT_NEAR(SecondsToReady(Access::HintButton(*panel), 0.05f), 2.0f, 0.06f);
}

TEST(HintFlight, StraightFromTheButtonOntoTheCircleThenOrbiting) {
    using hintflight::FlightPoint;
    const qrnmath::Vec3f target{473.0f, 0.0f, -1.0f};  // 300 straight above the button
    // u = the way up turned by acos(75 / 300); T = target + 75 u.
    const float a = std::acos(0.25f);
    const qrnmath::Vec3f u{-std::sin(a), 0.0f, std::cos(a)};
    const qrnmath::Vec3f tangent = target + u * 75.0f;
    const float straight = std::hypot(tangent.x - 473.0f, tangent.z + 301.0f) / 900.0f;
    struct Case {
        float t;
        qrnmath::Vec3f point;
    } cases[] = {
        {0.0f, hintflight::kSource},
        {straight / 2.0f, (tangent + hintflight::kSource) * 0.5f},
        {straight, tangent},
        // Half a turn at 900 units/s on the circle of 75.
        {straight + std::numbers::pi_v<float> * 75.0f / 900.0f, target - u * 75.0f},
    };
    for (const Case& c : cases) {
        const qrnmath::Vec3f p = FlightPoint(target, c.t);
        EXPECT_NEAR(p.x, c.point.x, 0.05f) << c.t;
        EXPECT_NEAR(p.z, c.point.z, 0.05f) << c.t;
    }
    // In orbit the distance to the target stays the radius.
    for (float t = straight; t < 3.0f; t += 0.37f)
        EXPECT_NEAR((FlightPoint(target, t) - target).Length(), 75.0f, 0.05f);
}

TEST_F(PanelHint, HintsFlyToTheirPointAnObjectDeepInTheSceneAndNeverToTheCarriedItem) {
    qrngame::CStaticObject3D deep(&core);
    deep.SetPosition3D({100.0f, 5.0f, -400.0f});
    panel->ShowHintAtPoint(10.0f, 0.0f, 20.0f, nullptr, 1);
    EXPECT_EQ(panel->GetHintSlot(1).active, 1);
    EXPECT_EQ(panel->GetHintSlot(1).target, (qrnmath::Vec3f{10.0f, 0.0f, 20.0f}));
    panel->ShowHintAtPoint(10.0f, 0.0f, 20.0f, &deep, 0);
    EXPECT_EQ(panel->GetHintSlot(0).target, (qrnmath::Vec3f{100.0f, 5.0f, -320.0f}));
    EXPECT_EQ(CountSound(L"Poyavlenie_podskazki"), 2);

    panel->ResetPanel();
    ASSERT_TRUE(panel->AddItem(L"OilCan"));
    panel->TakeItemToCursor(L"OilCan", nullptr);
    core.GetSound()->ClearEvents();
    panel->ShowHintOnItem(L"OilCan");
    EXPECT_EQ(CountSound(L"Poyavlenie_podskazki"), 1);
    EXPECT_EQ(panel->GetHintSlot(0).active, 0);
    EXPECT_EQ(panel->RenderItemHint(), 0);
}

// Two flights started together (the thing to take and the place it goes):
// the first leaves the button at once, the second only once the first has
// flown three quarters of a second, and each ends 3.5 seconds after it
// left.
TEST_F(PanelHint, TheSecondFlightLeavesThreeQuartersOfASecondAfterTheFirst) {
    panel->ShowHintAtPoint(-200.0f, 0.0f, 100.0f, nullptr, 0);
    panel->ShowHintAtPoint(250.0f, 0.0f, 150.0f, nullptr, 1);
    ParticleEngine::CParticleEffect* first = Access::Sparks(*panel, 0);
    ParticleEngine::CParticleEffect* second = Access::Sparks(*panel, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto away = [](const ParticleEngine::CParticleEffect* sparks) {
        return (sparks->GetPosition3D() - hintflight::kSource).Length() > 1.0f;
    };
    // Frames of a tenth of a second: the moment each leaves and ends.
    float firstLeaves = -1.0f, secondLeaves = -1.0f, firstEnds = -1.0f, secondEnds = -1.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        panel->UpdateInScene(0.1f, nullptr);
        const float now = 0.1f * static_cast<float>(frame);
        if (firstLeaves < 0.0f && away(first)) firstLeaves = now;
        if (secondLeaves < 0.0f && away(second)) secondLeaves = now;
        if (firstEnds < 0.0f && panel->GetHintSlot(0).active == 0) firstEnds = now;
        if (secondEnds < 0.0f && panel->GetHintSlot(1).active == 0) secondEnds = now;
    }
    EXPECT_NEAR(firstLeaves, 0.1f, 1e-3f);
    // The first frame after the first flight's 0.75 seconds.
    EXPECT_NEAR(secondLeaves, 0.8f, 1e-3f);
    EXPECT_NEAR(firstEnds, 3.6f, 0.11f);
    EXPECT_NEAR(secondEnds - firstEnds, 0.7f, 0.11f);
}

TEST_F(PanelHint, AnItemHintWaitsForTheStripAndKeepsItOpen) {
    ASSERT_TRUE(panel->AddItem(L"OilCan"));
    panel->ShowHintOnItem(L"OilCan");
    ASSERT_EQ(panel->GetHintSlot(0).active, 1);
    // The strip slides open for half a second before the sparks leave.
    for (int i = 0; i < 5; ++i) panel->UpdateInScene(0.1f, nullptr);
    EXPECT_FLOAT_EQ(panel->GetHintSlot(0).time, 0.0f);
    panel->UpdateInScene(0.1f, nullptr);
    panel->UpdateInScene(0.1f, nullptr);
    EXPECT_GT(panel->GetHintSlot(0).time, 0.0f);
    for (int i = 7; i < 34; ++i) panel->UpdateInScene(0.1f, nullptr);
    EXPECT_EQ(panel->RenderItemHint(), 1);
    panel->UpdateInScene(0.2f, nullptr);
    EXPECT_EQ(panel->RenderItemHint(), 0);
}

}  // namespace
}  // namespace paneltest
