// The item pop-up: opening for a push item, its number, the click that
// closes it, and the results the scene's item menu waits on.
#include "PanelTestSupport.h"

#include "QRNGame/GUILabel.h"
#include "QRNGame/StaticObject3D.h"

namespace paneltest {
namespace {

using PredmetMenu = PanelTest;

TEST_F(PredmetMenu, OpensForAPushItemWithItsNumberAndClosesOnAClickThatCameAfterIt) {
    CPredmetMenu* menu = panel->GetPredmetMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(panel->UpdateItemMenu(0.1f, cursor.get()), -2) << "closed until an item comes";
    EXPECT_FALSE(panel->ShowItemMenu(L"Nothing"));
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"SetPredmet. No find logic push predmet."), 1);

    // The player still holds the button that led here.
    MoveTo(512, 300);
    Button(qrncore::MOUSE_LEFT, true);
    Input();
    ASSERT_TRUE(panel->ShowItemMenu(L"Wick"));
    EXPECT_TRUE(episode.Called(L"IsReplacedPredmet(Wick)"));
    EXPECT_EQ(menu->GetState(), CPredmetMenu::kOpening);
    EXPECT_EQ(menu->GetCountLabel()->GetText(), L"3");
    EXPECT_TRUE(menu->GetCountLabel()->GetVisible());
    for (int i = 0; i < 20; ++i) {
        Input();
        EXPECT_EQ(panel->UpdateItemMenu(1.0f / 60.0f, cursor.get()), 0);
    }
    EXPECT_EQ(menu->GetState(), CPredmetMenu::kShown) << "open after pi/14 s";
    int received = 0;
    for (int i = 1; i <= 4; ++i) received += CountSound(L"Poluchenie_obekta" + std::to_wstring(i));
    EXPECT_EQ(received, 1);
    Button(qrncore::MOUSE_LEFT, false);
    Input();
    EXPECT_EQ(panel->UpdateItemMenu(1.0f / 60.0f, cursor.get()), 0) << "that release does not close it";

    // A click of its own closes it: -1 once, then -2 when it has shrunk.
    Button(qrncore::MOUSE_LEFT, true);
    Input();
    EXPECT_EQ(panel->UpdateItemMenu(1.0f / 60.0f, cursor.get()), 0);
    Button(qrncore::MOUSE_LEFT, false);
    Input();
    EXPECT_EQ(panel->UpdateItemMenu(1.0f / 60.0f, cursor.get()), -1);
    EXPECT_EQ(CountSound(L"Zakrytie_okna"), 1);
    // While it closes the window shrinks alone, without the item.
    const auto closing = Drawn([&] { panel->RenderItemMenu(); });
    EXPECT_FALSE(Holds(closing, L"P_Doska"));
    int result = 0;
    for (int i = 0; i < 20 && result != -2; ++i) result = panel->UpdateItemMenu(1.0f / 60.0f, cursor.get());
    EXPECT_EQ(result, -2);
}

TEST_F(PredmetMenu, TheNumberShowsOnlyAboveOneAndTheModelOnlyWhenTheItemHasOne) {
    ASSERT_TRUE(panel->ShowItemMenu(L"OfficeKey"));
    CPredmetMenu* menu = panel->GetPredmetMenu();
    EXPECT_EQ(menu->GetCountLabel()->GetText(), L"");
    EXPECT_FALSE(menu->GetCountLabel()->GetVisible());
    for (int i = 0; i < 20; ++i) panel->UpdateItemMenu(1.0f / 60.0f, nullptr);
    EXPECT_TRUE(Holds(Drawn([&] { panel->RenderItemMenu(); }), L"P_Klyuch"));

    // An item without a model shows its text and number only.
    AddPush(L"Note", L"A note", L"", L"", 2);
    ASSERT_TRUE(panel->ShowItemMenu(L"Note"));
    EXPECT_EQ(menu->GetItemModel(), nullptr);
    EXPECT_EQ(menu->GetCountLabel()->GetText(), L"2");
    for (int i = 0; i < 20; ++i) panel->UpdateItemMenu(1.0f / 60.0f, nullptr);
    EXPECT_FALSE(Holds(Drawn([&] { panel->RenderItemMenu(); }), L"P_Klyuch"));

    // Without an episode the panel opens nothing.
    panel->SetEpisode(nullptr);
    EXPECT_FALSE(panel->ShowItemMenu(L"OfficeKey"));
}

}  // namespace
}  // namespace paneltest
