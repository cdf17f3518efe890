// What the panel draws and in which order: the diary button's opening
// frames while the diary shows or flashes, the layers around it, and the
// collectible window over everything in every play mode; and the reset a
// level's start gives the panel.
#include "PanelTestSupport.h"

#include "Interface/Dnevnik.h"
#include "QRNGame/StaticObject3D.h"

namespace paneltest {
namespace {

class PanelRender : public PanelTest {
protected:
    // The models one frame of the panel drew, in order; a button's plain
    // draw is named by its place on the form: "diary" (the diary button and
    // its close button share it), "menu".
    std::vector<std::wstring> Frame() {
        qrncore::CRenderSystem& render = *core.GetRender();
        render.SetRecordDraws(true);
        render.Begin();
        panel->Render();
        render.End();
        std::vector<std::wstring> names;
        // The diary and menu buttons are drawn by their looks' pictures.
        for (const auto& record : render.GetDrawRecord()) {
            const std::wstring what = record.what.str();
            if (what.rfind(L"GP_BDnevnik", 0) == 0) {
                names.push_back(L"diary");
            } else if (what.rfind(L"GP_BMenu", 0) == 0) {
                names.push_back(L"menu");
            } else if (!what.empty()) {
                names.push_back(what);
            }
        }
        return names;
    }
    static long Where(const std::vector<std::wstring>& names, const std::wstring& name) {
        const auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? -1 : static_cast<long>(it - names.begin());
    }
    static std::wstring FrameName(int k) {
        wchar_t name[32];
        std::swprintf(name, 32, L"O_DnevnikAnim_%.2d", k + 1);
        return name;
    }
};

TEST_F(PanelRender, TheDiaryFrameFollowsTheOpenValueAndTheFlash) {
    struct Case {
        float open, flash;
        int k;
    } cases[] = {
        {0.0f, 0.0f, 0},    {0.2f, 0.0f, 4},   {0.5f, 0.0f, 11},  {0.63f, 0.0f, 15}, {1.0f, 0.0f, 15},
        // The flash: rising over its first half second, held, falling over its last.
        {0.0f, 4.99f, 0},   {0.0f, 4.8f, 6},   {0.0f, 4.5f, 15},  {0.0f, 3.0f, 15},  {0.0f, 0.49f, 15},
        {0.0f, 0.25f, 7},   {0.0f, 0.02f, 0},  {0.3f, 0.25f, 7},  {0.4f, 0.25f, 9},  {0.4f, 4.9f, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGamePanel::DiaryFrameIndex(c.open, c.flash), c.k) << c.open << " " << c.flash;
}

TEST_F(PanelRender, AFlashAnimatesTheDiaryButtonInPlaceOfItsPlainOne) {
    EXPECT_TRUE(Holds(Frame(), L"diary"));
    panel->FlashDiaryButton(1);
    panel->UpdateInScene(0.1f, nullptr);  // f = 4.9
    std::vector<std::wstring> names = Frame();
    EXPECT_FALSE(Holds(names, L"diary")) << "neither diary button while the frames run";
    EXPECT_TRUE(Holds(names, FrameName(3))) << "k = int(0.2 x 15.99)";
    for (int i = 0; i < 10; ++i) panel->UpdateInScene(0.1f, nullptr);  // f = 3.9: fully open
    names = Frame();
    EXPECT_EQ(Where(names, FrameName(3)), -1);
    // The open diary's button, the one the flash's click is taken from.
    const long close = Where(names, L"diary");
    ASSERT_GE(close, 0);
    // The animation before the menu button, the flash over both.
    EXPECT_LT(close, Where(names, L"menu"));
    EXPECT_LT(Where(names, L"menu"), Where(names, L"B_dnevnikClose_sel"));
    // Without an episode the button has no animation.
    panel->SetEpisode(nullptr);
    names = Frame();
    EXPECT_FALSE(Holds(names, L"diary"));
    EXPECT_FALSE(Holds(names, FrameName(3)));
}

TEST_F(PanelRender, OverTheDiaryTheFramesFollowItsOpening) {
    CDnevnik diary(&core);
    g_dnevnik = &diary;
    episode.answers[L"GetMode"] = 8;
    diary.SetOpenValue(0.2f);
    std::vector<std::wstring> names = Frame();
    EXPECT_TRUE(Holds(names, FrameName(int(0.2f * 15.99f * 1.5f))));
    EXPECT_FALSE(Holds(names, L"diary"));
    diary.SetOpenValue(1.0f);
    EXPECT_TRUE(Holds(Frame(), L"diary")) << "the close button at k = 15";
    // A level's start closes the diary's opening.
    panel->ResetPanel();
    EXPECT_EQ(diary.GetOpenValue(), 0.0f);
    g_dnevnik = nullptr;
}

TEST_F(PanelRender, TheCollectibleWindowIsDrawnLastInEveryPlayMode) {
    for (const wchar_t* mode : {L"push", L"hog", L"minigame"}) {
        panel->SetPanelMode(mode, L"t_test");
        panel->AddCollectible();
        panel->UpdateInScene(0.5f, nullptr);
        const std::vector<std::wstring> names = Frame();
        const long window = Where(names, L"ghost_window_back");
        ASSERT_GE(window, 0) << qrncore::WideToUtf8(mode);
        EXPECT_GT(window, Where(names, L"menu")) << qrncore::WideToUtf8(mode);
        EXPECT_GT(window, Where(names, L"gp_verh")) << qrncore::WideToUtf8(mode);
        panel->ResetPanel();
        EXPECT_EQ(panel->IsCollectibleShown(), 0);
        EXPECT_EQ(panel->GetCollectibleTimer(), 0.0f);
        EXPECT_EQ(Where(Frame(), L"ghost_window_back"), -1);
    }
}

TEST_F(PanelRender, ThePortalArrowIsDrawnOverTheCarriedItemWhileTheCursorIsInTheWindow) {
    qrngame::CStaticObject3D arrow(&core), can(&core);
    ASSERT_TRUE(arrow.LoadModel(L"AMBR_P_key.qrnm", L"P_Klyuch", 11, 0));
    ASSERT_TRUE(can.LoadModel(L"AMBR_P_oilcan.qrnm", L"P_Maslenka", 11, 0));
    panel->TakeItemToCursor(L"OilCan", &can);
    panel->SetCursorByName(L"portal", &arrow, nullptr);
    PanelTest::Frame();
    std::vector<std::wstring> names = Drawn([&] { panel->RenderCursorItem(); });
    ASSERT_EQ(names, (std::vector<std::wstring>{L"P_Maslenka", L"P_Klyuch"}));
    // The cursor leaves the window: the carried item stays, the arrow goes.
    Inject({qrncore::EPlatformEvent::MouseInside, 0, 0, false});
    PanelTest::Frame();
    names = Drawn([&] { panel->RenderCursorItem(); });
    EXPECT_EQ(names, std::vector<std::wstring>{L"P_Maslenka"});
}

}  // namespace
}  // namespace paneltest
