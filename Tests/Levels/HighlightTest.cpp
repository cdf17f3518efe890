// What guides the player: glows over objects that take an item, selection
// particles with their random waits, the collection burst, and tips (a
// level's start forgets a lasting one).
#include "PlayFixture.h"

#include <functional>

#include "Common/GameRandom.h"
#include "Levels/BaseLevel.h"
#include "Logic/ActionKeywords.h"
#include "Logic/Logic.h"
#include "QRNCore/Utf.h"
#include "QRNGame/DialogManager.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ParticleStateManager.h"
#include "QRNGame/ParticleSystem.h"
#include "QRNGame/TextManager.h"
#include "Support/LogCatcher.h"
#include "Support/RecordingSounds.h"
#include "Support/SceneHarness.h"

namespace playtest {
namespace {

// A frame of 1/12 s moves a fade by a quarter.
constexpr float kQuarter = 1.0f / 12.0f;

class Glow : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        glow = Add(L"Gap_sel", 0);
        gap = AddSimple(L"push", L"Gap", glow);
        back.AddHighlight(gap, glow);
    }
    const SHighlight& Entry() { return back.Highlights.at(0); }
    void Frames(int n, bool hovered) {
        for (int i = 0; i < n; ++i) {
            if (hovered) back.OnClickObject(gap, 0, nullptr);
            back.UpdateHighlights(kQuarter);
        }
    }
    int glow = -1, gap = -1;
};

TEST_F(Glow, HoveringFadesInOverAThirdOfASecondPulsesAndFadesOutWhenLeft) {
    Frames(1, false);
    EXPECT_EQ(Entry().State, 0);
    EXPECT_EQ(Record(glow).Visible, 0);
    Frames(1, true);  // the hold starts the fade
    EXPECT_EQ(Entry().State, 1);
    Frames(3, true);
    EXPECT_EQ(Entry().State, 1);
    EXPECT_NEAR(Entry().Alpha, std::sin(0.75f * 1.5707964f), 1e-5);
    EXPECT_EQ(Record(glow).Visible, 1);
    Frames(1, true);
    EXPECT_EQ(Entry().State, 2);
    EXPECT_EQ(Entry().Alpha, 1.0f);
    // A full rise and fall of the pulse takes a second.
    Frames(5, true);
    EXPECT_NEAR(Entry().Pulse, 1.0f, 1e-5);
    Frames(6, true);
    EXPECT_NEAR(Entry().Pulse, 0.0f, 1e-5);

    Frames(1, false);
    EXPECT_EQ(Entry().State, -1);
    Frames(4, false);
    EXPECT_EQ(Entry().State, 0);
    EXPECT_EQ(Entry().Alpha, 0.0f);
    Frames(1, false);
    EXPECT_EQ(Record(glow).Visible, 0);
    // A glow object whose object is drawn on top is drawn on top too.
    Record(gap).RenderPass = 2;
    Frames(1, false);
    EXPECT_EQ(Record(glow).RenderPass, 3);
}

TEST_F(Glow, DroppingALitGlowFadesItOutAndADarkOneGoesAtOnce) {
    Frames(6, true);
    ASSERT_EQ(Entry().State, 2);
    back.DropHighlight(gap);
    EXPECT_EQ(Entry().State, -2);
    back.HoldHighlight(gap);  // no hold brings it back
    Frames(3, false);
    EXPECT_EQ(back.Highlights.size(), 1u);
    Frames(1, false);
    EXPECT_TRUE(back.Highlights.empty());
    EXPECT_EQ(Record(glow).Visible, 0);
    EXPECT_EQ(Record(glow).CustomRender, 0);
    EXPECT_EQ(Record(glow).RenderPass, 0);

    back.AddHighlight(gap, glow);
    back.DropHighlight(gap);
    EXPECT_TRUE(back.Highlights.empty());
}

TEST_F(Glow, ASecondAddFadesTheGlowOutInsteadOfAddingAnother) {
    back.AddHighlight(gap, glow);
    ASSERT_EQ(back.Highlights.size(), 1u);
    EXPECT_EQ(Entry().State, -1);
    back.AddHighlight(gap, -1);
    EXPECT_EQ(back.Highlights.size(), 1u);
    back.SetHighlightAlpha(0.5f);
    EXPECT_EQ(Entry().AlphaFactor, 0.5f);
}

TEST_F(Glow, ThePushClickDropsTheGlowOfTheUsedObject) {
    Frames(6, true);
    Carry(L"Gap");
    back.OnClickObject(gap, 1, nullptr);
    EXPECT_EQ(Entry().State, -2);
    EXPECT_EQ(Record(gap).Visible, 1);
    EXPECT_EQ(Record(gap).State, 3);
}

// ---- Selection particles and the burst ------------------------------------------------------------

class Particles : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        ASSERT_TRUE(core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        layer.Init(0);
        back.ParticleLayerA = &layer;
    }
    void TearDown() override {
        ForceGameRand(-1);
        back.ParticleLayerA = nullptr;
        PlayTest::TearDown();
    }
    // `n` sparkling objects; the first one's wait with Rand01 forced to `r`.
    float Wait(int n, float r) {
        back.Release(0);
        back.ParticleLayerA = &layer;
        for (int i = 0; i < n; ++i) back.AddSelectionParticle(Add(L"Obj" + std::to_wstring(i)), 1);
        EXPECT_EQ(back.SelectionParticles.size(), static_cast<size_t>(n));
        ForceGameRand(r > 0.5f ? kGameRandMax : 0);
        back.UpdateSelectionParticles(0.0f);
        return back.SelectionParticles[0].Timer;
    }

    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    testsupport::DemoData demo;
    qrngame::CParticleSystem layer{&core};
};

TEST_F(Particles, TheWaitBeforeABurstGrowsWithTheNumberOfSparklingObjects) {
    EXPECT_FLOAT_EQ(Wait(1, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(Wait(1, 1.0f), 5.0f);
    EXPECT_FLOAT_EQ(Wait(14, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(Wait(14, 1.0f), 16.0f);
    EXPECT_FLOAT_EQ(Wait(3, 1.0f), 8.0f);  // 2 + 14 * 3/7
}

TEST_F(Particles, AStyleOneBurstLastsThreeSecondsAndAStyleZeroOneThreeToSix) {
    for (float r : {0.0f, 1.0f}) {
        back.Release(0);
        back.ParticleLayerA = &layer;
        back.AddSelectionParticle(Add(L"Net"), 1);
        back.AddSelectionParticle(Add(L"Hog"), 0);
        ForceGameRand(r > 0.5f ? kGameRandMax : 0);
        back.UpdateSelectionParticles(0.0f);  // waits drawn
        back.UpdateSelectionParticles(20.0f);  // both burst
        for (const SSelectionParticle& entry : back.SelectionParticles) {
            EXPECT_EQ(entry.Phase, 2);
            EXPECT_TRUE(layer.HasEmiter(entry.EmitterId));
            EXPECT_FLOAT_EQ(entry.Timer, entry.Style == 1 ? 3.0f : 3.0f + 3.0f * r);
        }
        back.UpdateSelectionParticles(6.0f);
        for (const SSelectionParticle& entry : back.SelectionParticles) EXPECT_EQ(entry.Phase, 0);
    }
}

TEST_F(Particles, OnlyPickableObjectsWithAHitMeshSparkleAndOnlyOnceAStyle) {
    const int closed = Add(L"Closed", 0);
    back.AddSelectionParticle(closed, 1);
    EXPECT_TRUE(back.SelectionParticles.empty());
    Record(closed).Open = 1;
    back.AddSelectionParticle(closed, 1);
    back.AddSelectionParticle(closed, 1);
    back.AddSelectionParticle(closed, 2);
    EXPECT_EQ(back.SelectionParticles.size(), 1u);
    const int bare = Add(L"Bare");
    delete Record(bare).HitMesh;
    Record(bare).HitMesh = nullptr;
    back.AddSelectionParticle(bare, 1);
    EXPECT_EQ(back.SelectionParticles.size(), 1u);

    const int id = back.SelectionParticles[0].EmitterId;
    back.RemoveSelectionParticle(closed, 1);
    EXPECT_TRUE(back.SelectionParticles.empty());
    EXPECT_FALSE(layer.HasEmiter(id));

    // Each kind opened into play sparkles in its style; a free object does not.
    AddSimple(L"find", L"Net");
    AddSimple(L"hog", L"Bell");
    AddSimple(L"free", L"Coin");
    for (const wchar_t* kind : {L"find", L"hog", L"free"}) back.OpenSimpleObject(kind, back.SimpleInfo[kind][0].Name, L"", 0);
    ASSERT_EQ(back.SelectionParticles.size(), 2u);
    EXPECT_EQ(back.SelectionParticles[0].Style, 1);
    EXPECT_EQ(back.SelectionParticles[1].Style, 0);
}

TEST_F(Particles, ACollectedHogPieceBurstsOnceAndLeavesNoEntry) {
    AddComplex(L"hog", L"Loft", 1);
    OpenComplexTask(L"hog", L"Loft", 1);
    panel.answers[L"CanMarkHogObjectFound"] = 1;
    episode.answers[L"CollectComplexPiece"] = 1;
    back.OnClickObject(back.ComplexInfo[L"hog"][0].Pieces[0].ind, 1, nullptr);
    EXPECT_TRUE(back.SelectionParticles.empty());
    EXPECT_TRUE(layer.HasEmiter(1));
}

// ---- Tips ------------------------------------------------------------------------------------------

class CTipBack : public CBaseBack {
public:
    explicit CTipBack(qrngame::CGameCore* core) : CBaseBack(core) {
        SoundManager = sounds = new testsupport::CRecordingSounds;
    }
    int infos = 0;
    testsupport::CRecordingSounds* sounds;  // the scene's
    void ShowTipDialog(const std::wstring& /*text*/) override { ++infos; }
};

class Tips : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(core.GetTextManager()->Load(L"DataLoc\\Text\\texts.xml"));
        dialogs = std::make_unique<qrngame::CDialogManager>(&core);
        ASSERT_GE(dialogs->Load(L"Data\\Interface\\GPDialogs.xml", 3), 0);
        story.dialogs = dialogs.get();
        context.story = &story;
        back.SetContext(&context);
    }
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    testsupport::DemoData demo;
    // The panel's dialogs, lent through the story's view.
    std::unique_ptr<qrngame::CDialogManager> dialogs;
    testsupport::CStoryDouble story;
    SGameContext context;
    CTipBack back{&core};
};

TEST_F(Tips, TheGenericTipPlaysItsSoundAndAKeyWithoutTextShowsNothing) {
    back.ShowTip(L"no_such_key");
    back.ShowTipText(L"t_generic_tip", L"k_menu");
    back.ShowTipById(L"Gap");  // no story controller, no item hint
    EXPECT_EQ(back.infos, 0);
    EXPECT_FALSE(dialogs->IsActive());
    EXPECT_TRUE(back.sounds->played.empty());

    back.ShowTip(L"");
    EXPECT_EQ(back.infos, 0) << "the generic tip has no text of its own";
    EXPECT_EQ(back.sounds->played, std::vector<std::wstring>{L"I_Info"});
    dialogs->Update(0.1f, nullptr);
    EXPECT_EQ(dialogs->GetCurrentDialog(), L"tips_gp");

    dialogs->Stop();
    dialogs->ClearListEvent();
    back.ShowTip(L"t_gap_tip");
    EXPECT_EQ(back.infos, 1);

    story.dialogs = nullptr;
    back.ShowTip(L"t_gap_tip");
    EXPECT_EQ(back.infos, 1);
}

// Each way of showing a tip: the dialog it shows in, its text and the tip's
// sound.
TEST_F(Tips, EachTipShowsItsTextInItsDialogWithTheTipSound) {
    qrngame::CTextManager& texts = *core.GetTextManager();
    story.pushPredmets[L"Gap"].TextLevelHint = L"A plank would bridge it.";
    struct SCase {
        const char* what;
        std::function<void(CBaseBack&)> show;
        const wchar_t* dialog;
        std::wstring text;
    };
    const SCase cases[] = {
        {"the generic tip", [](CBaseBack& b) { b.ShowTip(L""); }, L"tips_gp",
         texts.GetText(L"k_game_text", L"t_generic_tip")},
        {"a tip dialog", [](CBaseBack& b) { b.ShowTipDialog(L"The plank is too short."); }, L"tips2_gp",
         L"The plank is too short."},
        {"a tip by its key", [](CBaseBack& b) { b.ShowTip(L"t_gap_tip"); }, L"tips2_gp",
         L"The gap is too wide to step over."},
        {"a tip by its key and group", [](CBaseBack& b) { b.ShowTipText(L"t_seif", L"k_game_text"); }, L"tips2_gp",
         texts.GetText(L"k_game_text", L"t_seif")},
        {"an item's level hint", [](CBaseBack& b) { b.ShowTipById(L"Gap"); }, L"tips_gp", L"A plank would bridge it."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.text.empty());
        CBaseBack plain(&core);
        plain.SetContext(&context);
        auto* sounds = new testsupport::CRecordingSounds;
        plain.SoundManager = sounds;
        c.show(plain);
        dialogs->Update(0.1f, nullptr);
        EXPECT_EQ(dialogs->GetCurrentDialog(), c.dialog);
        EXPECT_EQ(dialogs->GetCurrentText(), c.text);
        EXPECT_EQ(sounds->played, std::vector<std::wstring>{L"I_Info"});
        dialogs->Stop();
        dialogs->ClearListEvent();
        dialogs->Update(1.0f, nullptr);
    }
}

// A TopText step with par_i1 1 (a close-up's clue line) outstays the panel's
// tips, which go after their 5 seconds; a TopText step without a key ends it.
TEST_F(Tips, ALastingTopTextStaysPastTheTipsTimeUntilAStepClosesIt) {
    CBaseBack plain(&core);
    plain.SetContext(&context);
    const auto step = [&](const std::wstring& key, int lasting) {
        SActionStep topText;
        topText.Command = kCommandVisible;
        topText.Type = kTypeTopText;
        topText.par1 = key;
        topText.par_i1 = lasting;
        plain.ExecuteActionStep(topText, ERunType::Plain, 1);
    };
    const auto seconds = [&](float time) {
        for (int n = 0; n < static_cast<int>(time * 20.0f); ++n) dialogs->Update(0.05f, nullptr);
    };
    step(L"t_gap_tip", 0);
    seconds(6.0f);
    EXPECT_FALSE(dialogs->IsActive()) << "a tip goes after its time";

    step(L"t_gap_tip", 1);
    seconds(30.0f);
    EXPECT_EQ(dialogs->GetCurrentDialog(), L"tips2_gp");
    EXPECT_FALSE(dialogs->GetCurrentText().empty());
    step(L"", 0);
    seconds(1.0f);
    EXPECT_FALSE(dialogs->IsActive());
}

// A TopText step may name the dialog its tip shows in (par3), for a scene
// that places its tips away from what they speak of; a name the panel's
// dialogs lack is logged and the tip shows in the usual dialog.
TEST_F(Tips, ATopTextShowsItsTipInTheDialogItNames) {
    const std::wstring text = core.GetTextManager()->GetText(L"k_game_text", L"t_gap_tip");
    ASSERT_FALSE(text.empty());
    struct SCase {
        const wchar_t* named;
        const wchar_t* shownIn;
        int errors;
    };
    for (const SCase& c : {SCase{L"tips_top_gp", L"tips_top_gp", 0}, SCase{L"no_such_gp", L"tips2_gp", 1}}) {
        SCOPED_TRACE(qrncore::WideToUtf8(c.named));
        testsupport::LogCatcher log;
        CBaseBack plain(&core);
        plain.SetContext(&context);
        auto* sounds = new testsupport::CRecordingSounds;
        plain.SoundManager = sounds;
        SActionStep topText;
        topText.Command = kCommandVisible;
        topText.Type = kTypeTopText;
        topText.par1 = L"t_gap_tip";
        topText.par3 = c.named;
        plain.ExecuteActionStep(topText, ERunType::Plain, 1);
        dialogs->Update(0.1f, nullptr);
        EXPECT_EQ(dialogs->GetCurrentDialog(), c.shownIn);
        EXPECT_EQ(dialogs->GetCurrentText(), text);
        EXPECT_EQ(sounds->played, std::vector<std::wstring>{L"I_Info"});
        EXPECT_EQ(log.Count(qrncore::LogLevel::Error, c.named), c.errors);
        dialogs->Stop();
        dialogs->ClearListEvent();
        dialogs->Update(1.0f, nullptr);
    }
}

// A level's start closes the line on screen and forgets a lasting one for
// good, at whatever moment of its giving way to a passing tip the start
// comes: before it gave way, while it fades out for the tip, or with the
// tip on screen and the line waiting to come back. The tip itself, once
// asked for, shows after the start all the same (waiting still, or on
// screen) and goes after its time as before.
TEST_F(Tips, ALevelsStartForgetsALastingLineThatGaveWayToATip) {
    const std::wstring line = L"The gap is too wide to step over.";
    const std::wstring tip = core.GetTextManager()->GetText(L"k_game_text", L"t_seif");
    ASSERT_FALSE(tip.empty());
    struct SMoment {
        const char* what;
        float afterTip;  // seconds from the tip's request to the start; < 0: no tip
        bool lineFading;  // the line still fades out after the start
    };
    const SMoment moments[] = {
        {"the line alone", -1.0f, true},
        {"the tip just asked for", 0.0f, true},
        {"the line fading out for the tip", 0.1f, true},
        {"the tip on screen, the line waiting", 1.5f, false},
    };
    const auto seconds = [&](float time) {
        for (int n = 0; n < static_cast<int>(time * 20.0f); ++n) dialogs->Update(0.05f, nullptr);
    };
    for (const SMoment& moment : moments) {
        SCOPED_TRACE(moment.what);
        CBaseLevel level(&core);
        level.SetContext(&context);
        level.InitBack(nullptr, nullptr);
        const auto topText = [&](const std::wstring& key, int lasting) {
            SActionStep step;
            step.Command = kCommandVisible;
            step.Type = kTypeTopText;
            step.par1 = key;
            step.par_i1 = lasting;
            level.ExecuteActionStep(step, ERunType::Plain, 1);
        };
        topText(L"t_gap_tip", 1);
        seconds(2.0f);
        ASSERT_EQ(dialogs->GetCurrentText(), line);
        if (moment.afterTip >= 0.0f) {
            topText(L"t_seif", 0);
            seconds(moment.afterTip);
        }
        ASSERT_EQ(level.StartBack(0), 1);
        // Each text shown after the start, once for each time it shows.
        std::vector<std::wstring> shown;
        for (int n = 0; n < 600; ++n) {
            dialogs->Update(0.05f, nullptr);
            const std::wstring text = dialogs->GetCurrentText();
            if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
        }
        std::vector<std::wstring> expected;
        if (moment.lineFading) expected.push_back(line);
        if (moment.afterTip >= 0.0f) expected.push_back(tip);
        EXPECT_EQ(shown, expected);
        EXPECT_FALSE(dialogs->IsActive()) << "still shown: " << qrncore::WideToUtf8(dialogs->GetCurrentText());
        dialogs->Stop();
        dialogs->ClearListEvent();
        seconds(1.0f);
    }
}

}  // namespace
}  // namespace playtest
