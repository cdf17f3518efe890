// The darkening screen and the blackout, alpha fades of objects, the Beg and End counters, hidden-object
// entries shown with a transition and the panel's hint pointed at an object.
#include "Shell/AppGlobals.h"
#include "SceneSaveFixture.h"
#include "QRNCore/Utf.h"
#include "Support/SceneDoubles.h"

using scenesave::CTestBack;
using scenesave::SceneSaveTest;

namespace {

// An overlay that counts its draws.
class CCountingOverlay : public qrngame::CStaticObject3D {
public:
    CCountingOverlay() : qrngame::CStaticObject3D(nullptr) {}
    int Render() override {
        ++draws;
        return 0;
    }
    int draws = 0;
};

}  // namespace

// ---- Alpha fades ---------------------------------------------------------------------------------

TEST_F(SceneSaveTest, AlphaTextsGiveDirectionAndDuration) {
    const struct {
        const wchar_t* text;
        bool starts;
        int direction;
        float duration;
    } cases[] = {
        {L"alpha+_0.5", true, 0, 0.5f},  {L"alpha1+", true, 0, 1.0f},       {L"alpha2+_2", true, 0, 2.0f},
        {L"alpha-_0.5", true, 1, 0.5f},  {L"alpha-", true, 1, 1.0f},        {L"alpha1-", true, 1, 0.7f},
        {L"alpha1-_0.3", true, 1, 0.3f}, {L"alpha2-", true, 1, 1.0f},
        // A time that is no finite number above 0 is a second.
        {L"alpha+_x", true, 0, 1.0f},    {L"alpha+_0", true, 0, 1.0f},      {L"alpha+_-2", true, 0, 1.0f},
        {L"alpha+_inf", true, 0, 1.0f},  {L"alpha+_nan", true, 0, 1.0f},    {L"alpha+_1e60", true, 0, 1.0f},
        {L"alpha+_", true, 0, 1.0f},     {L"alpha1-_0.5_2", true, 1, 1.0f},
        // Kinds are compared exactly.
        {L"Alpha+_0.5", false, 0, 0.0f}, {L"alpha_0.5", false, 0, 0.0f},    {L"", false, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << qrncore::WideToUtf8(c.text) << '"');
        CTestBack scene(L"Quay.xml");
        const int gull = scene.Add(L"Gull", L"", true);
        scene.Objects[0].Visible = 0;
        scene.Drawable(gull)->SetAlpha(0.5f);
        scene.StartAlphaAction(gull, c.text);
        ASSERT_EQ(scene.AlphaFades.size(), c.starts ? 1u : 0u);
        if (!c.starts) {
            EXPECT_EQ(scene.Drawable(gull)->GetAlpha(), 0.5f);
            continue;
        }
        const SAlphaFade& fade = scene.AlphaFades[0];
        EXPECT_EQ(fade.Direction, c.direction);
        EXPECT_FLOAT_EQ(fade.Duration, c.duration);
        EXPECT_EQ(fade.Time, 0.0f);
        // A fade-out starts from a shown, opaque object; a fade-in from a clear one.
        EXPECT_EQ(scene.Drawable(gull)->GetAlpha(), c.direction == 0 ? 0.0f : 1.0f);
        EXPECT_EQ(scene.Objects[0].Visible, c.direction == 0 ? 0 : 1);
    }
}

TEST_F(SceneSaveTest, FadesRunOverTimeAndAFadeOutEndsHiddenAndOpaque) {
    const int gull = level.Add(L"Gull", L"", true);
    const int coin = level.Add(L"Coin", L"", true);
    level.StartAlphaAction(gull, L"alpha-_0.5");
    level.StartAlphaAction(coin, L"alpha+_1");
    level.UpdateAlphaFades(0.25f, 0.8f);
    EXPECT_FLOAT_EQ(level.Drawable(gull)->GetAlpha(), 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(level.Drawable(coin)->GetAlpha(), 0.8f * 0.25f);
    EXPECT_EQ(level.Objects[0].Visible, 1);

    level.UpdateAlphaFades(0.25f, 1.0f);
    EXPECT_EQ(level.Objects[0].Visible, 0);
    EXPECT_EQ(level.Drawable(gull)->GetAlpha(), 1.0f);
    ASSERT_EQ(level.AlphaFades.size(), 1u);
    EXPECT_EQ(level.AlphaFades[0].Index, coin);

    level.UpdateAlphaFades(0.6f, 1.0f);
    EXPECT_TRUE(level.AlphaFades.empty());
    EXPECT_EQ(level.Drawable(coin)->GetAlpha(), 1.0f);
    EXPECT_EQ(level.Objects[1].Visible, 1);
}

TEST_F(SceneSaveTest, ASecondActionReplacesTheFirstAndANonsenseOneLeavesItRunning) {
    const int gull = level.Add(L"Gull", L"", true);
    level.Add(L"Coin", L"");  // no drawable: its fade runs without one
    level.StartAlphaAction(gull, L"alpha-_2");
    level.StartAlphaAction(1, L"alpha+_0.5");
    level.UpdateAlphaFades(0.5f, 1.0f);
    level.StartAlphaAction(gull, L"alpha+_0.5");
    level.StartAlphaAction(gull, L"fade_0.1");
    level.StartAlphaAction(5, L"alpha+_0.5");
    ASSERT_EQ(level.AlphaFades.size(), 1u);
    EXPECT_EQ(level.AlphaFades[0].Direction, 0);
    EXPECT_EQ(level.AlphaFades[0].Time, 0.0f);
    EXPECT_EQ(level.Objects[1].Visible, 1);

    // Leaving the scene mid-fade: objects opaque again, nothing left running.
    level.UpdateAlphaFades(0.1f, 1.0f);
    level.ClearAlphaFades();
    EXPECT_TRUE(level.AlphaFades.empty());
    EXPECT_EQ(level.Drawable(gull)->GetAlpha(), 1.0f);

    // A fade whose object went with the scene's objects is dropped.
    level.StartAlphaAction(gull, L"alpha+_0.5");
    level.Release(0);
    level.UpdateAlphaFades(0.1f, 1.0f);
    EXPECT_TRUE(level.AlphaFades.empty());
}

// ---- Darkening screen -----------------------------------------------------------------------------

TEST_F(SceneSaveTest, DarkeningScreenCallsByState) {
    enum Call { In, Out, Update };
    const struct {
        const char* what;
        int state;
        float level;
        Call call;
        float argument;
        int newState;
        float newLevel;
        float target;
        float objectAlpha;  // -1: untouched
    } cases[] = {
        {"in from off", 0, 1.0f, In, 0.7f, 1, 0.0f, 0.7f, 0.0f},
        {"in while fading in", 1, 0.5f, In, 0.3f, 1, 0.5f, 0.6f, -1.0f},
        {"in while shown", 2, 1.0f, In, 0.3f, 2, 1.0f, 0.6f, -1.0f},
        {"in while fading out", -1, 0.5f, In, 0.3f, 1, 0.5f, 0.3f, -1.0f},
        {"out while off", 0, 0.0f, Out, 0.5f, 0, 0.0f, 0.6f, -1.0f},
        {"out while fading in", 1, 0.5f, Out, 0.5f, -1, 0.5f, 0.6f, -1.0f},
        {"out while shown", 2, 1.0f, Out, 0.5f, -1, 3.0f, 0.6f, 0.6f},
        {"out while fading out", -1, 0.5f, Out, 0.5f, -1, 0.5f, 0.6f, -1.0f},
        {"update while off", 0, 0.0f, Update, 0.1f, 0, 0.0f, 0.6f, -1.0f},
        {"update fading in", 1, 0.5f, Update, 0.1f, 1, 0.9f, 0.6f, 0.6f * 0.9f},
        {"update reaching full", 1, 0.9f, Update, 0.1f, 2, 1.0f, 0.6f, 0.6f},
        {"update while shown", 2, 1.0f, Update, 0.1f, 2, 1.0f, 0.6f, -1.0f},
        {"update holding", -1, 2.0f, Update, 0.1f, -1, 1.6f, 0.6f, 0.6f},
        {"update fading out", -1, 0.5f, Update, 0.1f, -1, 0.1f, 0.6f, 0.6f * 0.1f},
        {"update reaching off", -1, 0.3f, Update, 0.1f, 0, 0.0f, 0.6f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTestBack scene(L"Quay.xml");
        qrngame::CStaticObject3D screen(nullptr);
        screen.SetAlpha(0.25f);
        scene.DarkScreen = &screen;
        scene.DarkScreenState = c.state;
        scene.DarkScreenAlpha = c.level;
        scene.DarkScreenTarget = 0.6f;
        if (c.call == In) scene.FadeInDarkScreen(c.argument);
        if (c.call == Out) scene.FadeOutDarkScreen(c.argument);
        if (c.call == Update) scene.UpdateDarkScreen(c.argument);
        EXPECT_EQ(scene.DarkScreenState, c.newState);
        EXPECT_NEAR(scene.DarkScreenAlpha, c.newLevel, 1e-5f);
        EXPECT_FLOAT_EQ(scene.DarkScreenTarget, c.target);
        EXPECT_NEAR(screen.GetAlpha(), c.objectAlpha < 0.0f ? 0.25f : c.objectAlpha, 1e-5f);
    }
}

TEST_F(SceneSaveTest, FadingOutAShownScreenHoldsItThenFadesInAQuarterSecond) {
    CCountingOverlay screen;
    level.DarkScreen = &screen;
    level.RenderDarkScreen();
    EXPECT_EQ(screen.draws, 0);
    level.FadeInDarkScreen(0.7f);
    for (int i = 0; i < 5; ++i) level.UpdateDarkScreen(0.05f);
    ASSERT_EQ(level.DarkScreenState, 2);
    EXPECT_FLOAT_EQ(screen.GetAlpha(), 0.7f);

    level.FadeOutDarkScreen(0.5f);
    float held = 0.0f, gone = -1.0f;
    for (int step = 1; step <= 20; ++step) {
        level.UpdateDarkScreen(0.05f);
        if (screen.GetAlpha() >= 0.7f - 1e-5f) held = 0.05f * static_cast<float>(step);
        if (gone < 0.0f && level.DarkScreenState == 0) gone = 0.05f * static_cast<float>(step);
        level.RenderDarkScreen();
    }
    EXPECT_NEAR(held, 0.5f, 1e-4f);
    EXPECT_NEAR(gone, 0.75f, 1e-4f);
    EXPECT_EQ(screen.GetAlpha(), 0.0f);
    EXPECT_EQ(screen.draws, 14);  // drawn while it is not off
}

// ---- Blackout --------------------------------------------------------------------------------------

TEST_F(SceneSaveTest, BlackoutEndsFinishTheFrontModeAndItDrawsWhileOn) {
    CCountingOverlay blackout;
    level.Blackout = &blackout;
    level.FadeOutBlackout();  // off: nothing
    EXPECT_EQ(level.BlackoutState, 0);
    level.FadeInBlackout();
    EXPECT_EQ(blackout.GetAlpha(), 0.0f);
    level.UpdateBlackout(0.1f);
    EXPECT_FLOAT_EQ(blackout.GetAlpha(), 0.4f);
    level.RenderBlackout();
    EXPECT_TRUE(level.calls.empty());
    level.UpdateBlackout(0.2f);
    EXPECT_EQ(level.BlackoutState, 2);
    EXPECT_EQ(blackout.GetAlpha(), 1.0f);
    EXPECT_EQ(level.calls, (std::vector<std::wstring>{L"FinishMode(0)"}));
    level.UpdateBlackout(0.1f);  // shown: nothing more
    EXPECT_EQ(level.calls.size(), 1u);

    level.FadeOutBlackout();
    level.UpdateBlackout(0.1f);
    level.FadeInBlackout();  // turns back from where it has got to
    EXPECT_EQ(level.BlackoutState, 1);
    EXPECT_FLOAT_EQ(level.BlackoutAlpha, 0.6f);
    level.FadeOutBlackout();
    level.UpdateBlackout(1.0f);
    EXPECT_EQ(level.BlackoutState, 0);
    EXPECT_EQ(blackout.GetAlpha(), 0.0f);
    EXPECT_EQ(level.calls.size(), 2u);
    level.RenderBlackout();
    EXPECT_EQ(blackout.draws, 1);

    // Without the panel's object the machine still runs and finishes modes.
    region.FadeInBlackout();
    region.UpdateBlackout(0.5f);
    region.RenderBlackout();
    region.FadeInDarkScreen(0.7f);
    region.UpdateDarkScreen(0.5f);
    region.RenderDarkScreen();
    EXPECT_EQ(region.calls, (std::vector<std::wstring>{L"FinishMode(0)"}));
    EXPECT_EQ(region.DarkScreenState, 2);
}

// ---- Beg and End counters ------------------------------------------------------------------------

TEST_F(SceneSaveTest, BegAndEndCountDownForALevelAndForARegion) {
    SBackProgress quay;
    quay.Beg = 1;
    quay.End = 2;
    quay.RegionBeg = {{L"Crate.xml", 1}, {L"Net.xml", 1}};
    quay.RegionEnd = {{L"Crate.xml", 3}, {L"Net.xml", 3}};
    g_currentUser.EpisodState.Progress[L"Quay.xml"] = quay;
    SBackProgress crate;  // a level of the region's name must not be touched
    crate.Beg = 5;
    crate.End = 5;
    g_currentUser.EpisodState.Progress[L"Crate.xml"] = crate;

    level.MarkVisited();
    level.DecEnd();
    region.MarkVisited();
    region.DecEnd();
    region.DecEndByName(L"");      // its own again
    level.MarkVisitedByName(L"Net.xml");
    region.DecEndByName(L"Net.xml");  // a sibling, through the parent's name

    const SBackProgress& q = g_currentUser.EpisodState.Progress.at(L"Quay.xml");
    EXPECT_EQ(q.Beg, 0);
    EXPECT_EQ(q.End, 1);
    EXPECT_EQ(q.RegionBeg.at(L"Crate.xml"), 0);
    EXPECT_EQ(q.RegionEnd.at(L"Crate.xml"), 1);
    EXPECT_EQ(q.RegionBeg.at(L"Net.xml"), 0);
    EXPECT_EQ(q.RegionEnd.at(L"Net.xml"), 2);
    EXPECT_EQ(g_currentUser.EpisodState.Progress.at(L"Crate.xml"), crate);
}

// ---- Entries shown with a transition ----------------------------------------------------------------

TEST_F(SceneSaveTest, HiddenObjectEntriesAreShownWithTheirTransitionAndSaved) {
    const int key = level.Add(L"Key", L"T_Key", true);
    const int piece1 = level.Add(L"Shell_kus1", L"", true);
    const int piece2 = level.Add(L"Shell_kus2", L"", true);
    level.SimpleInfo[L"find"] = {{L"Key", key, -1}};
    level.ComplexInfo[L"push"] = {{L"Shell", {{1, piece1, -1}, {2, piece2, -1}, {3, 99, -1}}, {}}};

    level.ShowSimpleWithCamera(L"find", L"Key", 1, L"alpha+_0.5", 0);
    ASSERT_EQ(level.AlphaFades.size(), 1u);
    EXPECT_EQ(level.AlphaFades[0].Index, key);
    level.ShowSimpleWithCamera(L"find", L"Key", 0, L"CAMERA", 1);
    level.ShowComplexWithCamera(L"push", L"Shell", 0, L"camera", 0);
    level.ShowSimpleWithCamera(L"find", L"Gone", 0, L"camera", 0);  // no entry: nothing
    EXPECT_EQ(level.calls, (std::vector<std::wstring>{L"AddRevealObject(simple,find,Key)",
                                                      L"AddRevealObject(complex,push,Shell)",
                                                      L"AddRevealObject(complex,push,Shell)"}));
    for (const int index : {key, piece1, piece2}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(level.Objects[static_cast<size_t>(index)].Visible, 0);
        int saved = -1;
        EXPECT_TRUE(level.GetSavedVisibleAt(index, saved));
        EXPECT_EQ(saved, 0);
    }
    level.ShowComplexWithCamera(L"push", L"Shell", 1, L"alpha-", 0);
    EXPECT_EQ(level.AlphaFades.size(), 3u);
    EXPECT_EQ(level.Objects[static_cast<size_t>(piece2)].Visible, 1);
}

// ---- The panel's hint ---------------------------------------------------------------------------------

TEST_F(SceneSaveTest, HintPointsAtTheDrawableElseTheHitMeshAndNeedsThePanel) {
    const int both = level.Add(L"Both", L"T_Both", true, true);
    const int meshOnly = level.Add(L"", L"T_Mesh", false, true);
    const int neither = level.Add(L"Neither", L"");
    level.Drawable(both)->SetPosition3D(1.0f, 2.0f, 3.0f);
    level.Mesh(meshOnly)->SetPosition3D(4.0f, 5.0f, 6.0f);

    level.ShowHintAtObject(both, nullptr, 1);  // no panel yet
    EXPECT_EQ(level.HintEffectRunning, 0);

    testsupport::CRecordingGamePanel panel;
    testsupport::HarnessContext().panel = &panel;
    for (const int index : {neither, -1, 3}) level.ShowHintAtObject(index, nullptr, 1);
    EXPECT_EQ(panel.Count(L"ShowHintAtPoint"), 0);
    EXPECT_EQ(level.HintEffectRunning, 0);

    level.ShowHintAtObject(both, level.Drawable(both), 2);
    level.ShowHintAtObject(meshOnly, nullptr, 0);
    EXPECT_TRUE(panel.Called(L"ShowHintAtPoint(1.000000,2.000000,3.000000,obj,2)"));
    EXPECT_TRUE(panel.Called(L"ShowHintAtPoint(4.000000,5.000000,6.000000,null,0)"));
    EXPECT_EQ(level.HintEffectRunning, 1);
}
