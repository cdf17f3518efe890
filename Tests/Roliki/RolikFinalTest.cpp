// The final clip with the demo's form, models and texture, headless and in a
// real window.
#include "RolikTestSupport.h"

#include "Interface/RolikInterfaceMenu.h"
#include "Logic/Logic.h"
#include "QRNCore/Font/FontManager.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/VideoObject3D.h"
#include "Roliki/RolikFinal.h"
#include "Shell/AppGlobals.h"
#include "Support/DemoWindow.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace roliktest {
namespace {

using qrnsound::SoundEventKind;

class RolikFinalTest : public RolikTest {
public:
    void SetUp() override {
        RolikTest::SetUp();
        WriteClip("Final.xml", "<Video File='count.ogv'/><Loop Value='1'/>");
    }
    std::unique_ptr<CRolikFinal> Play() {
        auto clip = std::make_unique<CRolikFinal>(&core, L"FinalLoop", L"Final.xml");
        clip->SetContext(&context);
        EXPECT_EQ(clip->IsLoaded() ? clip->Load(3) : clip->Reload(3), 1);
        clip->Start();
        Frame(*clip, 0.0f);
        return clip;
    }
    // Frames of `dt` until SceneTime passes `sceneTime`.
    void RunTo(CRolikFinal& clip, float sceneTime, float dt = 0.1f) {
        while (clip.SceneTime <= sceneTime) Frame(clip, dt);
    }

    void Click(CRolikFinal& clip) {
        MoveTo(512, 300);
        Press(true);
        Frame(clip);
        Press(false);
        Frame(clip);
    }
};

TEST_F(RolikFinalTest, ItLoadsItsPartsAndTheClosingTextsInOrderAndKeepsThem) {
    auto clip = Play();
    for (auto* part : {clip->BlackRect, clip->Logo, clip->LogoGlint, clip->TheEnd, clip->ClickText})
        EXPECT_NE(part, nullptr);
    EXPECT_EQ(clip->LogoGlint->GetRender2D(), 0);
    EXPECT_FALSE(clip->ScreenLineTexture.IsEmpty());
    ASSERT_NE(clip->TextLabel, nullptr);
    const std::wstring& text = clip->TextLabel->GetText();
    size_t at = 0;
    for (int i = 1; i <= 6; ++i) {
        const std::wstring part = core.GetTextManager()->GetText(L"Video", L"t_final_text_0" + std::to_wstring(i));
        const size_t found = text.find(part, at);
        ASSERT_NE(found, std::wstring::npos) << i;
        if (i > 1) {
            EXPECT_EQ(text.substr(found - 2, 2), L"\n\n") << i;
        }
        at = found + part.size();
    }
    EXPECT_EQ(at, text.size());
    // Later loads and unloads keep everything.
    qrngame::CVideoObject3D* video = clip->Video;
    EXPECT_EQ(clip->UnLoad(3), 1);
    EXPECT_EQ(clip->Load(3), 1);
    EXPECT_EQ(clip->Video, video);
    EXPECT_NE(clip->TextForm, nullptr);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error), 0);
}

TEST_F(RolikFinalTest, AClosingTextLongerThanAnyBufferIsKeptWhole) {
    const std::string longText(5000, 'x');
    ASSERT_TRUE(root.Write("texts.xml", "<Texts><Group Name='Video'><Text Key='t_final_text_03'>" + longText +
                                            "</Text></Group></Texts>"));
    ASSERT_TRUE(core.GetTextManager()->Load(root.WideFile(L"texts.xml")));
    const std::wstring joined = CRolikFinal::JoinClosingTexts(&core);
    EXPECT_NE(joined.find(std::wstring(5000, L'x')), std::wstring::npos);
    EXPECT_GT(joined.size(), 5000u);
}

TEST_F(RolikFinalTest, WithoutItsFormAndModelsItStillPlaysAndIsClickedAway) {
    ASSERT_TRUE(root.Write("Data/Interface/FinalRolik.xml", "<Form"));
    Mount(false);  // no demo data: no models, no texture
    auto clip = Play();
    EXPECT_EQ(clip->TextForm, nullptr);
    EXPECT_EQ(clip->Logo, nullptr);
    EXPECT_GE(log.Count(L"FinalRolik.xml"), 1);
    EXPECT_GE(log.Count(L"S_textTheEnd"), 1);
    RunTo(*clip, 57.0f, 0.5f);
    Draw(*clip);
    Click(*clip);
    EXPECT_EQ(clip->Clicked, 1);
    EXPECT_GT(RunToEnd(*clip), 0);
}

TEST_F(RolikFinalTest, StartRecordsTheCompletionOnceAndThePictureIsHeardThroughItsOwnTrack) {
    g_currentUser.Name = L"Anna";
    g_currentUser.StepName = L"Step_003";
    g_currentUser.CollectibleCount = 5;
    auto clip = Play();
    EXPECT_EQ(g_currentUser.GameCompleted, 1);
    EXPECT_EQ(g_currentUser.BonusUnlockCount, 1);
    EXPECT_EQ(g_currentUser.StepName, L"");
    EXPECT_EQ(g_currentUser.CollectibleCount, 0);
    EXPECT_EQ(g_currentUser.Name, L"Anna");
    EXPECT_FLOAT_EQ(clip->Video->GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(clip->GlintTimer, 1.1f);
    clip->Start();
    EXPECT_EQ(g_currentUser.BonusUnlockCount, 1) << "once per play";
    story.StartGame();  // a new play (with no steps it plays nothing)
    clip->Start();
    EXPECT_EQ(g_currentUser.BonusUnlockCount, 2);
}

TEST_F(RolikFinalTest, TheTimedSoundsStartOnceEachInTheirWindows) {
    auto clip = Play();
    // About three seconds for the first half unit.
    RunTo(*clip, 0.5f, 0.05f);
    EXPECT_NEAR(clip->Time, 3.0f, 0.1f);
    RunTo(*clip, 2.0f, 0.05f);
    for (const wchar_t* name : {L"AS_Nature", L"track03", L"FinalText"})
        EXPECT_EQ(SoundEvents(name, SoundEventKind::Start).size(), 1u) << qrncore::WideToUtf8(name);
    // One already playing is not started again in its window.
    auto again = Play();
    RunTo(*again, 2.0f, 0.05f);
    EXPECT_EQ(SoundEvents(L"AS_Nature", SoundEventKind::Start).size(), 1u);
}

TEST_F(RolikFinalTest, OnlyTheFirstClickAfter56Point3EndsTheClip) {
    auto clip = Play();
    RunTo(*clip, 56.0f, 0.5f);
    Click(*clip);
    EXPECT_EQ(clip->Clicked, 0) << "too early";
    EXPECT_FALSE(g_rolikInterfaceMenu->IsFadingOut());
    RunTo(*clip, 56.4f, 0.05f);
    story.SetOverlayClip(clip.get());
    Click(*clip);
    EXPECT_EQ(clip->Clicked, 1);
    EXPECT_EQ(story.OverlayClip(), nullptr);
    EXPECT_TRUE(g_rolikInterfaceMenu->IsFadingOut());
    for (const wchar_t* name : {L"AS_Nature", L"track03", L"FinalText"})
        EXPECT_GE(SoundEvents(name, SoundEventKind::FadeOut).size() + SoundEvents(name, SoundEventKind::End).size(),
                  1u)
            << qrncore::WideToUtf8(name);
    const float fade = g_rolikInterfaceMenu->GetFade();
    Click(*clip);
    EXPECT_NEAR(g_rolikInterfaceMenu->GetFade(), fade + 0.1f, 1e-4f) << "a further click changes nothing";
    EXPECT_GT(RunToEnd(*clip), 0);
    EXPECT_TRUE(clip->IsFinished());
}

TEST_F(RolikFinalTest, TheGlintSlidesTheScreenLineOnTheSecondStageAndPutsTheStateBack) {
    auto clip = Play();
    RunTo(*clip, 54.0f, 0.5f);
    clip->GlintTimer = 0.3f;
    Draw(*clip);
    const auto glints = Draws(L"S_logoBlik");
    ASSERT_EQ(glints.size(), 2u) << "drawn twice";
    for (const auto& g : glints) {
        EXPECT_FLOAT_EQ(g.textureTransform1.m[0][0], 0.5f);
        EXPECT_FLOAT_EQ(g.textureTransform1.m[2][0], 0.3f);
        EXPECT_FLOAT_EQ(g.textureTransform1.m[1][1], 1.0f);
        EXPECT_EQ(g.textureTransformFlags1, 2u);
        EXPECT_EQ(g.texture1, L"MM_Start_Screenline.tga");
        EXPECT_EQ(g.renderSetingName, kGlintSeting);
    }
    const auto& state = core.GetRender()->GetState();
    EXPECT_EQ(state.stageStates[0][qrncore::D3DTSS_TEXTURETRANSFORMFLAGS], 0u);
    EXPECT_EQ(state.stageStates[1][qrncore::D3DTSS_TEXTURETRANSFORMFLAGS], 0u);
    EXPECT_EQ(state.stageStates[1][qrncore::D3DTSS_TEXCOORDINDEX], 1u);
    // Not drawn while the timer waits above 1.
    clip->GlintTimer = 1.5f;
    Draw(*clip);
    EXPECT_TRUE(Draws(L"S_logoBlik").empty());
    // It restarts between 1.0 and 2.2 once it runs out.
    clip->GlintTimer = 0.01f;
    Frame(*clip, 0.1f);
    EXPECT_GE(clip->GlintTimer, 1.0f);
    EXPECT_LE(clip->GlintTimer, 2.2f);
}

TEST_F(RolikFinalTest, TheTimelineShowsTheWindowLogoTheEndAndThePrompt) {
    auto clip = Play();
    struct Case {
        float sceneTime;
        float black;  // 0: not drawn
        bool logo, theEnd, click;
    };
    const Case cases[] = {
        {2.5f, 0.5f, false, false, false}, {20.0f, 1.0f, false, false, false}, {52.0f, 0.6f, true, false, false},
        {55.0f, 0.0f, true, true, false},  {57.0f, 0.0f, true, true, true},
    };
    for (const Case& c : cases) {
        clip->SceneTime = c.sceneTime;
        Draw(*clip);
        const auto black = Draws(L"Back_black_rect");
        if (c.black == 0.0f) {
            EXPECT_TRUE(black.empty()) << c.sceneTime;
        } else {
            ASSERT_EQ(black.size(), 1u) << c.sceneTime;
            EXPECT_NEAR(black[0].materialAlpha, 0.85f * c.black, 1e-3f) << c.sceneTime;
        }
        EXPECT_EQ(!Draws(L"S_logo").empty(), c.logo) << c.sceneTime;
        EXPECT_EQ(!Draws(L"S_textTheEnd").empty(), c.theEnd) << c.sceneTime;
        EXPECT_EQ(!Draws(L"S_textClick").empty(), c.click) << c.sceneTime;
        // The texts scroll up and are put back.
        EXPECT_NEAR(clip->TextLabel->GetPosition3D().z, clip->TextForm->GetChild(L"Text")->GetPosition3D().z, 1e-3f);
    }
}

// The skip button stands beside the prompt until a click anywhere counts;
// then it goes (the form does not draw a hidden button), a click where it
// stood leaves as any click does, and the next playing shows the button
// again from its start.
TEST_F(RolikFinalTest, TheSkipButtonGoesWhenAClickAnywhereTakesOver) {
    const auto skipShown = [] { return g_rolikInterfaceMenu->GetSkipButton()->GetVisible() != 0; };
    auto clip = Play();
    RunTo(*clip, 55.0f, 0.5f);
    RunTo(*clip, 56.25f, 0.05f);
    Draw(*clip);
    EXPECT_FALSE(Draws(L"S_textClick").empty());
    EXPECT_TRUE(skipShown()) << "beside the prompt, before a click anywhere counts";
    RunTo(*clip, 56.35f, 0.05f);
    EXPECT_FALSE(skipShown()) << "a skip button beside a click anywhere";
    ClickSkip(*clip);
    EXPECT_EQ(clip->Clicked, 1) << "a click where the button stood leaves as any click does";
    auto again = Play();
    EXPECT_TRUE(skipShown()) << "the next playing starts with its skip button";
}

// A click is a press and a release some frames apart; around the end card's
// change one of the two ways out takes every click on the skip button: the
// button while it stands, and while a press begun on it is held. A click
// beside it counts only when pressed after 56.3.
TEST_F(RolikFinalTest, AcrossTheChangeAClickOnTheSkipButtonLeavesAndAnEarlyOneBesideItDoesNot) {
    struct Case {
        float press, release;  // the SceneTime each is given after
        bool onSkip;
        bool leaves;
    };
    const Case cases[] = {
        {55.90f, 56.10f, true, true},    // pressed before the prompt
        {55.95f, 56.40f, true, true},    // held across the prompt and the change
        {56.00f, 56.05f, true, true},    // as the prompt shows
        {56.20f, 56.25f, true, true},    // just before the change
        {56.25f, 56.50f, true, true},    // held across the change
        {56.27f, 56.31f, true, true},    // at the change
        {56.05f, 56.40f, false, false},  // beside it: pressed too early
        {56.25f, 56.50f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "press " << c.press << ", release " << c.release << ", "
                                        << (c.onSkip ? "on the skip button" : "beside it"));
        auto clip = Play();
        RunTo(*clip, 55.0f, 0.5f);
        RunTo(*clip, c.press, 0.01f);
        if (c.onSkip) {
            const qrngame::SGUIRect r = g_rolikInterfaceMenu->GetSkipButton()->GetRect2D();
            MoveTo(r.CenterX(), r.CenterY());
        } else {
            MoveTo(512, 300);
        }
        Press(true);
        Frame(*clip, 0.01f);
        RunTo(*clip, c.release, 0.01f);
        Press(false);
        Frame(*clip, 0.01f);
        EXPECT_EQ(g_rolikInterfaceMenu->IsFadingOut(), c.leaves);
        if (c.leaves) {
            EXPECT_GE(RunToEnd(*clip, 0.05f, 40), 0) << "faded out and finished";
        } else {
            EXPECT_EQ(clip->Clicked, 0);
        }
    }
}

TEST_F(RolikFinalTest, WithoutTheLogoModelTheEndAndItsPromptStillShow) {
    auto clip = Play();
    auto* logo = std::exchange(clip->Logo, nullptr);
    clip->SceneTime = 57.0f;
    Draw(*clip);
    clip->Logo = logo;
    EXPECT_TRUE(Draws(L"S_logo").empty());
    EXPECT_FALSE(Draws(L"S_textTheEnd").empty());
    EXPECT_FALSE(Draws(L"S_textClick").empty());
}

// The demo's final clip in a real window (under xvfb-run), as the player
// sees it: its own clip file, video, form, fonts and models. With
// QRN_CLIP_SCREENSHOTS set to a folder, the picture is saved there.
class RolikFinalWindowTest : public RolikTest {
public:
    RolikFinalWindowTest() : RolikTest(qrncore::EPlatformBackend::Auto) {}
    void SetUp() override {
        if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
        // The picture is looked at, not heard: the clips' sounds play on
        // SDL's silent driver, whatever device the machine has or lacks.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        RolikTest::SetUp();
        ASSERT_FALSE(core.IsHeadless());
        // The game's camera: the video is drawn through it.
        camera.emplace(core);
        ASSERT_GE(core.GetFontManager()->AddResourceFont(L"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                                         SourcePath("Demo/Data/Fonts/DejaVuSans_Metrik.xml")),
                  0);
    }

    std::optional<testsupport::CDemoCamera> camera;
};

// Luminance (0 to 1) of an XRGB pixel.
float Luminance(uint32_t pixel) {
    return (0.2126f * static_cast<float>((pixel >> 16) & 0xFF) + 0.7152f * static_cast<float>((pixel >> 8) & 0xFF) +
            0.0722f * static_cast<float>(pixel & 0xFF)) /
           255.0f;
}

// The closing texts must read: pale lines over a window that darkens the
// video behind them. The window's colour counts only where its render
// setting reads it (a material colour under an unlit setting draws white),
// so the picture, not the draw record, says whether it came out dark.
TEST_F(RolikFinalWindowTest, TheClosingTextsScrollAsBrightLinesOverADarkWindow) {
    auto clip = std::make_unique<CRolikFinal>(&core, L"FinalLoop", L"Final.xml");
    clip->SetContext(&context);
    ASSERT_EQ(clip->Reload(3), 1);
    ASSERT_NE(clip->BlackRect, nullptr);
    ASSERT_NE(clip->Video, nullptr);
    clip->Start();
    Frame(*clip, 0.0f);
    while (clip->SceneTime <= 20.0f) Frame(*clip, 0.1f);

    testsupport::CWindowShots shots(core, "QRN_CLIP_SCREENSHOTS");
    const std::vector<uint32_t> picture = shots.Take("final_clip_texts.png", [&] {
        camera->SetView();
        clip->Render();
    });
    ASSERT_EQ(picture.size(), 1024u * 768u);
    // Luminances of the picture's points x0 <= x < x1 over the video's rows
    // (its 1024 x 576 picture drawn 42 to 982 across, 120 to 648 down).
    const auto area = [&](int x0, int x1) {
        std::vector<float> found;
        for (int y = 130; y < 640; ++y)
            for (int x = x0; x < x1; ++x) found.push_back(Luminance(picture[static_cast<size_t>(y) * 1024 + x]));
        return found;
    };
    const auto median = [](std::vector<float> values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    // The window (192 to 832 across, its sides by 8 points left out),
    // where most points are no letter, and the video beside it.
    const std::vector<float> window = area(200, 824);
    const float behind = median(window);
    const float beside = median(area(50, 184));
    EXPECT_LT(behind, 0.2f) << "the window behind the lines";
    EXPECT_LT(behind, beside * 0.5f) << "the window darkens the video, " << beside << " beside it";
    const auto bright = std::count_if(window.begin(), window.end(), [&](float l) { return l > behind + 0.5f; });
    EXPECT_GT(bright, 2000) << "the lines stand out from the window, " << behind << " behind them";
}

}  // namespace
}  // namespace roliktest
