// The cursor kinds, the hidden-object list with its count and found-name
// flights, and the collectible window.
#include "PanelTestSupport.h"

#include "QRNGame/GUILabel.h"
#include "QRNGame/StaticObject3D.h"
#include "Shell/AppGlobals.h"

namespace paneltest {
namespace {

// An episode whose hidden-object list is a table the test sets.
class CListEpisod : public testsupport::CRecordingEpisod {
public:
    std::vector<SHogItem> items;
    // The scene name has no effect on the result, so NetLoft and Empty both get whatever the table
    // holds at that moment. The base call comes first because the assignment must have the last
    // word on what the panel receives.
    void GetHogItems(std::vector<SHogItem>& out, const std::wstring& hog) override {
        CRecordingEpisod::GetHogItems(out, hog);
        out = items;
    }
};

class PanelHog : public PanelTest {
protected:
    CListEpisod list;
    // The base SetUp has to run first, since the panel is used right after it. The table is filled
    // before SetHogList because the panel takes its entries during that call; a later change to
    // the table shows only after another SetHogList.
    void SetUp() override {
        PanelTest::SetUp();
        panel->SetEpisode(&list);
        list.answers[L"GetMode"] = 1;
        // Place 0 gets Anchor with pieces 3, 4 and 5, place 1 gets Net with piece 7, and Float has
        // no pieces. The last number is the label's fade mark: Anchor at 1 is already fully shown,
        // Net at -1 is still waiting.
        list.items = {{1, L"Anchor", {3, 4, 5}, {}, 1.0f}, {2, L"Net", {7}, {}, -1.0f}, {0, L"Float", {}, {}, 0.0f}};
        panel->SetHogList(L"NetLoft");
    }
    // A place without a label gives an empty string, the same as a label with blank text, so
    // comparing with an empty text does not tell the two apart.
    std::wstring LabelText(int place) {
        const SHogListEntry& entry = panel->GetHogEntry(place);
        return entry.label ? entry.label->GetText() : std::wstring();
    }
};

TEST_F(PanelHog, CursorKeywordsChooseTheKindAndThePortalArrowPointsFlatAtItsTarget) {
    struct Case {
        const wchar_t* keyword;
        int kind;
    } cases[] = {{L"shesterni", 1}, {L"Push", 2}, {L"CLICK", 3}, {L"lupa", 5}, {L"PORTAL", 6}, {L"door", 0}};
    for (const Case& c : cases) {
        panel->SetCursorByName(c.keyword, nullptr, nullptr);
        EXPECT_EQ(panel->GetCursorKind(), c.kind) << qrncore::WideToUtf8(c.keyword);
    }
    // The portal hides the engine cursor for the arrow.
    panel->SetCursorByName(L"portal", nullptr, nullptr);
    Frame();
    EXPECT_EQ(cursor->GetVisible(), 0);
    // The portal arrow turns toward its target, flat.
    qrngame::CStaticObject3D arrow(&core), target(&core);
    ASSERT_TRUE(arrow.LoadModel(L"AMBR_P_key.qrnm", L"P_Klyuch", 11, 0));
    arrow.SetPosition3D({0.0f, 0.0f, 0.0f});
    target.SetPosition3D({30.0f, 50.0f, 40.0f});
    panel->SetCursorByName(L"portal", &arrow, &target);
    // The offset to the target is (30, 50, 40). Dropping the height leaves a length of 50, so the
    // direction is 30 / 50 = 0.6 and 40 / 50 = 0.8. With the height kept in the length, x would be
    // about 0.42.
    EXPECT_NEAR(panel->GetPortalDirection().x, 0.6f, 1e-4f);
    EXPECT_NEAR(panel->GetPortalDirection().y, 0.0f, 1e-6f);
    EXPECT_NEAR(panel->GetPortalDirection().z, 0.8f, 1e-4f);
}

TEST_F(PanelHog, TheListCountsDownPiecesThenEmptiesThePlace) {
    EXPECT_EQ(LabelText(0), L"Anchor (3)");
    // A single remaining piece shows the bare name; the number in brackets appears from two pieces
    // up.
    EXPECT_EQ(LabelText(1), L"Net");
    // Listed objects with pieces and the waiting one without.
    EXPECT_TRUE(panel->GetChild(L"LOstalos") == nullptr ||
                dynamic_cast<qrngame::CGUILabel*>(panel->GetChild(L"LOstalos"))->GetText().ends_with(L" 3"));
    qrngame::CStaticObject3D piece(&core);
    // Pieces are matched by id and may be found in any order, here 4, 3, then 5.
    ASSERT_TRUE(panel->MarkHogObjectFound(L"NetLoft", 4, &piece));
    EXPECT_EQ(LabelText(0), L"Anchor (2)");
    ASSERT_TRUE(panel->MarkHogObjectFound(L"NetLoft", 3, &piece));
    EXPECT_EQ(LabelText(0), L"Anchor");
    ASSERT_TRUE(panel->MarkHogObjectFound(L"NetLoft", 5, nullptr));
    EXPECT_EQ(panel->GetHogEntry(0).empty, 1);
    EXPECT_EQ(LabelText(0), L"Anchor");  // kept until the next list
    // Two flights: the piece without an object has none.
    EXPECT_EQ(panel->GetFoundNameFlights().size(), 2u);
    list.items[0].ActiveIds.clear();
    panel->SetHogList(L"NetLoft");
    // An object listed without pieces leaves its place blank; Net does not move up into it.
    EXPECT_EQ(LabelText(0), L"");
    EXPECT_FALSE(panel->MarkHogObjectFound(L"NetLoft", 5, nullptr));
}

TEST_F(PanelHog, CanMarkAgreesWithMarkAndNeitherTouchesAnotherScene) {
    struct Case {
        const wchar_t* task;
        int piece;
        bool marks;
    } cases[] = {{L"NetLoft", 3, true}, {L"NetLoft", 7, true}, {L"NetLoft", 9, false},
                 {L"Other", 3, false},  {L"NetLoft", 3, false}, {L"netloft", 4, false}};
    // The rows share one panel, so their order matters: piece 3 is accepted in the first row and
    // refused in the fifth because it is already found. The last row asks for a piece that is
    // still there, so it is the lower-case scene name that is refused.
    for (const Case& c : cases) {
        // The question must come before the mark, because a successful mark uses up the piece.
        // Marking right after it also shows that asking alone takes nothing.
        const bool can = panel->CanMarkHogObjectFound(c.task, c.piece);
        EXPECT_EQ(can, c.marks) << qrncore::WideToUtf8(c.task) << c.piece;
        EXPECT_EQ(panel->MarkHogObjectFound(c.task, c.piece, nullptr), can);
    }
    EXPECT_EQ(LabelText(0), L"Anchor (2)");
}

TEST_F(PanelHog, AnEmptyListIsLoggedAndLabelsFadeInFromTheirMark) {
    // "Net" was just taken over (-1): it waits a second, then fades in.
    panel->UpdateHogLabels(0.5f);
    EXPECT_FLOAT_EQ(panel->GetHogEntry(0).label->GetAlpha(), 1.0f);
    // Net's mark goes from -1 to -0.5, still below zero, so it is invisible. The next full second
    // brings it to 0.5, which is then its alpha.
    EXPECT_FLOAT_EQ(panel->GetHogEntry(1).label->GetAlpha(), 0.0f);
    panel->UpdateHogLabels(1.0f);
    EXPECT_FLOAT_EQ(panel->GetHogEntry(1).label->GetAlpha(), 0.5f);
    list.items.clear();
    panel->SetHogList(L"Empty");
    EXPECT_TRUE(log.HasProblem(L"Invalid complex object hog Empty"));
}

TEST_F(PanelHog, LettersLeaveOneAfterAnother) {
    const std::vector<float> fifteen = CGamePanel::LetterDelays(15);
    ASSERT_EQ(fifteen.size(), 15u);
    EXPECT_FLOAT_EQ(fifteen[0], 0.0f);
    // Fifteen letters are spread over 0.8: one step is 0.8 / 15 = 0.05333 and fourteen steps make
    // 0.74667. Five letters sit closer than that rule would give: the last is at 0.32, or 0.08 a
    // step, not 0.16.
    EXPECT_NEAR(fifteen[1], -0.05333f, 1e-4f);
    EXPECT_NEAR(fifteen[14], -0.74667f, 1e-4f);
    const std::vector<float> five = CGamePanel::LetterDelays(5);
    EXPECT_NEAR(five[4], -0.32f, 1e-5f);
    // A flight runs its letters, glows, fades and is gone.
    qrngame::CStaticObject3D piece(&core);
    ASSERT_TRUE(panel->MarkHogObjectFound(L"NetLoft", 7, &piece));
    std::vector<int> states;
    // The limit of 400 steps, four seconds in all, keeps a flight that never ends from hanging the
    // test. The state is read before each update so that the starting state is caught, and only
    // changes are stored.
    for (int i = 0; i < 400 && !panel->GetFoundNameFlights().empty(); ++i) {
        const int state = panel->GetFoundNameFlights().front().state;
        if (states.empty() || states.back() != state) states.push_back(state);
        panel->UpdateFoundNameFlights(0.01f);
    }
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2}));
}

TEST_F(PanelHog, TheCollectibleWindowSlidesInFlashesTheDiaryAndClosesEarlyOnlyOnceIn) {
    panel->AddCollectible();
    EXPECT_EQ(g_currentUser.CollectibleCount, 1);
    EXPECT_EQ(dynamic_cast<qrngame::CGUILabel*>(panel->GetChild(L"LGhost"))->GetText(), L"1/18");
    panel->UpdateInScene(0.05f, nullptr);
    panel->AddCollectible();  // a second one keeps the window's time
    // The timer must still show the 0.05 seconds the window had run before the second call, while
    // the count on the label moves on to 2.
    EXPECT_NEAR(panel->GetCollectibleTimer(), 1.45f, 1e-5f);
    EXPECT_EQ(dynamic_cast<qrngame::CGUILabel*>(panel->GetChild(L"LGhost"))->GetText(), L"2/18");
    // Clearing the events here makes both counts below cover only the next step, so the sounds
    // must come from the window's progress and not from AddCollectible.
    core.GetSound()->ClearEvents();
    panel->UpdateInScene(0.1f, nullptr);
    EXPECT_EQ(CountSound(L"I_Informaciya_o_fleshkah"), 1);
    EXPECT_EQ(CountSound(L"Otkrytie_dnevnika"), 1);
    EXPECT_GT(panel->GetDiaryFlash(), 4.8f);
    // A click on the close button before the window is fully in does nothing.
    Input();
    MoveTo(512, 384);
    Button(qrncore::MOUSE_LEFT, true);
    Input();
    panel->UpdateInScene(0.1f, cursor.get());
    EXPECT_LT(panel->GetCollectibleTimer(), 5.0f);
    // Fifty steps of 0.1 give the window five more seconds to run out, with no cursor passed in.
    for (int i = 0; i < 50; ++i) panel->UpdateInScene(0.1f, nullptr);
    EXPECT_EQ(panel->IsCollectibleShown(), 0);
}

TEST_F(PanelHog, TheListIsDrawnUnderTheButtonsAndAResetForgetsItsScene) {
    panel->SetPanelMode(L"hog", std::wstring());
    // Two seconds take Net's mark from -1 to 1, so both labels are fully opaque when the panel is
    // drawn.
    panel->UpdateHogLabels(2.0f);
    qrncore::CRenderSystem& render = *core.GetRender();
    render.SetRecordDraws(true);
    render.Begin();
    panel->Render();
    render.End();
    // The first label's text (its column on the form starts at x 200; the
    // strip's slide moves it down) comes before the diary button (10, 686).
    long label = -1, diary = -1, index = 0;
    for (const auto& record : render.GetDrawRecord()) {
        if (record.what == L"text" && record.boundsMin.x >= 200.0f && record.boundsMin.x < 350.0f &&
            record.boundsMin.y >= 700.0f && label < 0)
            label = index;
        // This rfind from position 0 is a prefix test. Index counts every record, not just the
        // matches, so the two stored positions can be compared as drawing order.
        if (record.what.str().rfind(L"GP_BDnevnik", 0) == 0 && diary < 0) diary = index;
        ++index;
    }
    ASSERT_GE(label, 0);
    // A diary button that was not drawn leaves -1 here, and this comparison then fails as well,
    // because the label's index is at least 0.
    EXPECT_LT(label, diary);
    // Piece 7 must be markable before the reset, or the refusal after it would prove nothing.
    ASSERT_TRUE(panel->CanMarkHogObjectFound(L"NetLoft", 7));
    panel->ResetPanel();
    EXPECT_FALSE(panel->CanMarkHogObjectFound(L"NetLoft", 7));
}

}  // namespace
}  // namespace paneltest
