// The mini-game frame: its window and buttons form by buttons type, what a
// missing or broken file leaves it, its states from start to done, and the
// buttons that close it.
#include "MiniGameFixture.h"

#include "QRNCore/RenderSystem.h"
#include "QRNGame/StaticObject3D.h"

using minigametest::MiniGameFixture;

namespace {

// The frame picks its form file by type plus one: type 0 reads MGButtons_v_01.xml and type 4 reads
// MGButtons_v_05.xml. Each file's only button carries the file's number, so finding B3 for type 2
// proves that the third file was the one loaded.
TEST_F(MiniGameFixture, EachButtonsTypeLoadsItsFormAndOtherTypesLoadNoneButStillAnswerZero) {
    // Forms 1 to 5, each with its own button.
    for (int n = 1; n <= 5; ++n)
        ASSERT_TRUE(folder.Write("Data/MiniGame/MGButtons_v_0" + std::to_string(n) + ".xml",
                                 "<Form><Button Name=\"B" + std::to_string(n) + "\" X=\"0\" Y=\"0\" Width=\"9\" Height=\"9\"/></Form>"));
    // The window model has to be in place even though this test is about forms: without it a frame
    // ends up with no form at all, as the next test shows.
    CopyWindowModel();
    MountFolder();
    struct Case {
        int type;
        const wchar_t* button;  // null: an undefined type, no form
    };
    for (const Case& c : {Case{0, L"B1"}, Case{1, L"B2"}, Case{2, L"B3"}, Case{3, L"B4"}, Case{4, L"B5"},
                          Case{5, nullptr}, Case{-1, nullptr}}) {
        SCOPED_TRACE(c.type);
        // The log belongs to the fixture and outlives each case, so it is emptied here to make the
        // count below cover this case's frame alone.
        log.Clear();
        // The check on the zero answer sits inside MakeFrame, which expects Init to return 0;
        // types 5 and -1 pass through it too, leaving only a log entry and a null form.
        auto frame = MakeFrame(c.type);  // answers 0 in every case
        const qrngame::CGUIForm* form = frame->GetButtonsForm();
        EXPECT_EQ(form != nullptr, c.button != nullptr);
        if (form) {
            EXPECT_NE(form->GetChild(c.button), nullptr);
        }
        EXPECT_EQ(log.CountProblems(L"Undefined buttons type. Invalid variable \"ButtonsType\""), c.button ? 0 : 1);
    }
}

TEST_F(MiniGameFixture, AMissingModelOrFormIsLoggedWithItsFileAndLeavesTheFrameWithoutButtons) {
    struct Case {
        const char* what;
        bool model;
        const char* form;  // null: no form file
        const wchar_t* logged;
    };
    // In the first case the form file is sound, yet the frame still gets no form, because the
    // model is missing. An absent form and an unparsable one give the same log text and both keep
    // the model.
    const Case cases[] = {
        {"no window model", false, "<Form><Button Name=\"BClose\"/></Form>", L"minigame fail load model Alpha_ekran"},
        {"no form", true, nullptr, L"Load custom MiniGameMenu Data\\MiniGame\\MGButtons_v_01.xml"},
        {"malformed form", true, "<Form><Button Name=\"BClose\"", L"Load custom MiniGameMenu Data\\MiniGame\\MGButtons_v_01.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder of its own, so a model or form written for one case can't be
        // found by the next.
        testsupport::TempFolder own;
        if (c.form) {
            ASSERT_TRUE(own.Write("Data/MiniGame/MGButtons_v_01.xml", c.form));
        }
        if (c.model) {
            std::filesystem::create_directories(own.NativeFile("Data/Models"));
            std::filesystem::copy_file(std::string(QRN_SOURCE_ROOT) + "/Demo/Data/Models/minigame_window.qrnm",
                                       own.NativeFile("Data/Models/minigame_window.qrnm"));
        }
        files.emplace(own.Wide());
        files->InsertPath(L"Data\\Models", qrnfile::PATH_MODELS);
        log.Clear();
        auto frame = MakeFrame();
        EXPECT_EQ(frame->GetButtonsForm(), nullptr);
        EXPECT_EQ(frame->GetWindowModel() != nullptr, c.model);
        EXPECT_EQ(log.CountProblems(c.logged), 1) << qrncore::WideToUtf8(log.ProblemTexts().front());
        // The file system is dropped while its folder still exists; the folder itself goes at the
        // end of this pass.
        files.reset();
    }
}

TEST_F(MiniGameFixture, AFreshFrameIsIdleAfterItsFirstUpdateAndDoneOnlyOnceFinishedAndFadedIn) {
    MountDemo();
    auto frame = MakeFrame();
    ASSERT_NE(frame->GetButtonsForm(), nullptr);
    ASSERT_NE(frame->GetWindowModel(), nullptr);
    // Load comes before Begin here and again at the restart below; Begin leaves the frame in its
    // countdown state, and the first update moves it on.
    EXPECT_EQ(frame->Load(3), 1);
    EXPECT_EQ(frame->Begin(), 0);
    EXPECT_EQ(frame->GetWindowState(), CBaseMiniGame::kStateCountdown);
    EXPECT_FALSE(frame->IsDone());

    // The countdown starts at 0: idle at once, the tutorial pop-up asked for
    // the frame's own hint; the window model stays clear.
    hints.answers[L"SelectHint"] = 1;
    Step(*frame);
    EXPECT_EQ(frame->GetWindowState(), CBaseMiniGame::kStateIdle);
    EXPECT_TRUE(hints.Called(L"SelectHint(Board_Hint_01)"));
    EXPECT_EQ(hints.Count(L"Show"), 1);
    EXPECT_FLOAT_EQ(frame->GetWindowModel()->GetAlpha(), 0.0f);
    // Twenty steps of 0.1 make two seconds, twice the length of the closing fade, so a frame that
    // timed out by itself would be caught.
    for (int i = 0; i < 20; ++i) Step(*frame);
    EXPECT_FALSE(frame->IsDone()) << "an idle frame waits for the player";
    EXPECT_EQ(player.TutorialHints, 1);

    // The pop-up closed with its don't-show-again box ticked.
    hints.answers[L"Update"] = 0x80 | 0x20;
    Step(*frame);
    EXPECT_EQ(player.TutorialHints, 0);
    // Both values are put back so that the next drop of TutorialHints to 0 can only come from
    // Finish reading the ticked box, not from the pop-up's earlier answer.
    hints.answers[L"Update"] = 0;
    player.TutorialHints = 1;

    // Finished: the pop-up goes, its ticked box turns the tutorial off, and
    // the window fades in over a second before the frame is done.
    hints.answers[L"GetCheck"] = 1;
    frame->Finish();
    EXPECT_TRUE(hints.Called(L"Hide(1,0.000000)"));
    EXPECT_EQ(player.TutorialHints, 0);
    EXPECT_FALSE(frame->IsDone());
    // Each step adds 0.1 to the fade, so ten of them bring the model's alpha from 0 to 1, and the
    // frame counts as done only then.
    const int frames = RunUntilDone(*frame);
    EXPECT_EQ(frames, 10);
    EXPECT_FLOAT_EQ(frame->GetWindowModel()->GetAlpha(), 1.0f);

    // Started again, it begins afresh rather than done at once.
    frame->Load(3);
    frame->Begin();
    EXPECT_FALSE(frame->IsDone());
    Step(*frame);
    EXPECT_FALSE(frame->IsDone());
    EXPECT_FLOAT_EQ(frame->GetWindowModel()->GetAlpha(), 0.0f);
}

TEST_F(MiniGameFixture, CloseAndSkipEndTheFrameUnsolvedAndTheHintButtonShowsThePopUpAgainWhenAllowed) {
    MountDemo();
    for (const wchar_t* button : {L"BClose", L"BSkip"}) {
        SCOPED_TRACE(qrncore::WideToUtf8(button));
        auto frame = MakeFrame();
        frame->Load(3);
        frame->Begin();
        Step(*frame);
        ClickButton(*frame, button);
        EXPECT_EQ(frame->GetWindowState(), CBaseMiniGame::kStateClosing);
        // The fade needs about ten steps of 0.1; the bound leaves room for rounding and for the
        // short steps of the click, while a frame that never ended would return the limit of 100.
        EXPECT_LT(RunUntilDone(*frame), 12);
        EXPECT_TRUE(frame->IsDone());
        EXPECT_FALSE(frame->IsSolved());
    }

    hints.answers[L"SelectHint"] = 1;
    auto frame = MakeFrame();
    frame->Begin();
    Step(*frame);
    // The first update has already shown the pop-up by itself, so the count is taken after it and
    // the clicks are measured against that number.
    const int shown = hints.Count(L"Show");
    ClickButton(*frame, L"BHint");
    EXPECT_EQ(hints.Count(L"Show"), shown) << "the hint button is off by default";
    // The same click on the same frame now adds exactly one Show, and the frame stays idle instead
    // of closing.
    frame->EnableHintButton();
    ClickButton(*frame, L"BHint");
    EXPECT_EQ(hints.Count(L"Show"), shown + 1);
    EXPECT_EQ(frame->GetWindowState(), CBaseMiniGame::kStateIdle);
}

TEST_F(MiniGameFixture, AFrameWithoutFormEndsItselfAndSaysSoOnce) {
    CopyWindowModel();
    MountFolder();
    auto frame = MakeFrame();
    ASSERT_EQ(frame->GetButtonsForm(), nullptr);
    frame->Begin();
    // Clearing after Begin drops the load failure logged during Init. The single count then covers
    // the whole run, so the message must not repeat at each update.
    log.Clear();
    EXPECT_LT(RunUntilDone(*frame), 12);
    EXPECT_TRUE(frame->IsDone());
    EXPECT_EQ(log.CountProblems(L"Mini-game Board has no buttons form: it closes itself"), 1);
}

TEST_F(MiniGameFixture, TheWindowDrawsItsFormThenThePopUpThenTheDarkeningModelWithoutDepthTest) {
    MountDemo();
    auto frame = MakeFrame();
    frame->Load(3);
    frame->Begin();
    Step(*frame);
    qrncore::CRenderSystem& render = *core.GetRender();
    // Draws one frame and returns the name and alpha of each record in drawing order, checking on
    // the way that depth testing was off for each. The records are read before End.
    auto drawn = [&] {
        render.Begin();
        frame->Render();
        std::vector<std::pair<std::wstring, float>> names;
        for (const qrncore::SDrawRecord& record : render.GetDrawRecord()) {
            names.emplace_back(record.what.str(), record.materialAlpha);
            EXPECT_FALSE(record.zEnable) << qrncore::WideToUtf8(record.what.str());
        }
        render.End();
        return names;
    };
    using Draws = std::vector<std::pair<std::wstring, float>>;
    // Idle: the window model is clear and draws nothing.
    EXPECT_EQ(drawn(), (Draws{{L"MG_Fon", 1.0f}, {L"MG_BClose", 1.0f}, {L"MG_BSkip", 1.0f}, {L"MG_BHint", 1.0f}}));
    EXPECT_TRUE(hints.Called(L"Render()"));
    // Closing: it darkens everything, drawn last.
    frame->Finish();
    // Five steps of 0.1 stop half way through the one-second fade, which gives the alpha of 0.5
    // expected below.
    for (int i = 0; i < 5; ++i) Step(*frame);
    const Draws closing = drawn();
    // The four draws of the form plus the window model; the size is asserted first because back()
    // needs a list that isn't empty.
    ASSERT_EQ(closing.size(), 5u);
    EXPECT_EQ(closing.back().first, L"Alpha_ekran");
    EXPECT_NEAR(closing.back().second, 0.5f, 1e-4f);
}

}  // namespace
