// The inventory strip and the carried item: adding and scrolling, the
// fly-in from the item pop-up, taking an item onto the cursor and putting
// it back, returning a carried scene object, removal, and the limits.
#include "PanelTestSupport.h"

#include <cmath>

#include "QRNGame/StaticObject3D.h"
#include "Shell/AppGlobals.h"

namespace paneltest {
namespace {

// Refuses one named action and lets the others run.
class CRefusingEpisod : public testsupport::CRecordingEpisod {
public:
    std::wstring refused;
    int RunAction(const std::wstring& action, ERunType type, const SActionStep* pattern, int mask) override {
        CRecordingEpisod::RunAction(action, type, pattern, mask);
        return action == refused ? 0 : 1;
    }
};

using PanelInventory = PanelTest;

TEST_F(PanelInventory, TheEighthItemScrollsAndSlidesInAndAFlightFromThePopUpLandsWithItsSound) {
    AddNumberedItems(7);
    EXPECT_EQ(panel->GetFirstVisible(), 0);
    ASSERT_TRUE(panel->AddItem(L"OfficeKey", std::wstring()));
    // Items 2 to 8 are visible; the new one starts one place to the right
    // of the last and slides into it at the strip's speed.
    EXPECT_EQ(panel->GetFirstVisible(), 1);
    const SPanelItem& key = panel->GetItem(7);
    EXPECT_FLOAT_EQ(key.home.x, 258.0f);
    EXPECT_FLOAT_EQ(key.start.x, 344.0f);
    EXPECT_EQ(key.state, 1);
    for (int i = 0; i < 12; ++i) panel->UpdateItems(1.0f / 60.0f, nullptr);
    EXPECT_FLOAT_EQ(key.current.x, 258.0f) << "86 units at 500 per second take about 0.17 s";

    // From the item pop-up it flies along an arc from the pop-up's point.
    ASSERT_TRUE(panel->AddItem(L"OilCan", std::wstring(L"p_menu")));
    const SPanelItem& can = panel->GetItem(8);
    EXPECT_EQ(can.state, 0);
    const qrnmath::Vec3f from = panel->GetPredmetMenu()->GetItemPosition();
    EXPECT_FLOAT_EQ(can.draw.x, from.x);
    EXPECT_FLOAT_EQ(can.draw.z, from.z);
    panel->UpdateItems(0.5f, nullptr);
    const float straight = (from.z + can.current.z) * 0.5f;
    EXPECT_GT(can.draw.z, straight) << "half way the item is above the straight line";
    EXPECT_EQ(CountSound(L"Popadanie_obekta_na_igrovuyu_panel"), 0);
    panel->UpdateItems(0.6f, nullptr);
    EXPECT_EQ(can.state, 1);
    EXPECT_EQ(CountSound(L"Popadanie_obekta_na_igrovuyu_panel"), 1);
}

TEST_F(PanelInventory, ScrollButtonsMoveBySevenWithinTheStrip) {
    AddNumberedItems(9);
    panel->ScrollItems(0);
    OpenStrip();
    Click(852, 722);  // the right arrow
    EXPECT_EQ(panel->GetFirstVisible(), 2) << "never past count - 7";
    Click(852, 722);
    EXPECT_EQ(panel->GetFirstVisible(), 2);
    Click(172, 722);  // the left arrow
    EXPECT_EQ(panel->GetFirstVisible(), 0);
    EXPECT_FLOAT_EQ(panel->GetItemPosition(L"Item9", 1).x, 258.0f) << "scrolled into view";
    EXPECT_EQ(panel->GetFirstVisible(), 2);
    const qrnmath::Vec3f none = panel->GetItemPosition(L"Nothing", 1);
    EXPECT_EQ(none.x + none.y + none.z, 0.0f);
}

TEST_F(PanelInventory, EdgeCasesOfAddingAndRemoving) {
    // A name the story does not hold, a duplicate, the 51st item.
    EXPECT_FALSE(panel->AddItem(L"Ghost"));
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"AddSimpleObject. No find predmet for logic Ghost"), 1);
    ASSERT_TRUE(panel->AddItem(L"OfficeKey"));
    EXPECT_TRUE(panel->AddItem(L"OfficeKey"));
    EXPECT_EQ(panel->GetItemCount(), 1) << "an item is held once";
    AddNumberedItems(49);
    EXPECT_EQ(panel->GetItemCount(), 50);
    AddPush(L"Extra", L"Extra", L"AMBR_P_key.qrnm", L"P_Klyuch", 1);
    EXPECT_FALSE(panel->AddItem(L"Extra"));
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Too many items"), 1);
    EXPECT_EQ(panel->GetItemCount(), 50);

    // Removing takes a third of a second, then the strip closes up.
    g_currentUser.SetCounter(L"OfficeKey", 1);
    panel->RemoveItem(L"OfficeKey");
    EXPECT_FALSE(g_currentUser.HasCounter(L"OfficeKey"));
    EXPECT_EQ(panel->GetItem(0).state, 2);
    panel->UpdateItems(0.2f, nullptr);
    EXPECT_EQ(panel->GetItemCount(), 50);
    panel->UpdateItems(0.2f, nullptr);
    EXPECT_EQ(panel->GetItemCount(), 49);
    EXPECT_EQ(panel->GetItem(0).name, L"Item1");
    EXPECT_EQ(panel->GetFirstVisible(), 42);
    panel->RemoveItem(L"Nothing");
    panel->UpdateItems(1.0f, nullptr);
    EXPECT_EQ(panel->GetItemCount(), 49);
}

TEST_F(PanelInventory, RemovingTheCarriedItemDropsItFirst) {
    ASSERT_TRUE(panel->AddItem(L"OilCan"));
    panel->TakeItemToCursor(L"OilCan", nullptr);
    ASSERT_TRUE(panel->IsCursorItem(L"OilCan"));
    panel->RemoveItem(L"OilCan");
    EXPECT_TRUE(panel->IsHandEmpty());
    EXPECT_TRUE(episode.Called(L"OnInventoryItem(OilCan)"));
    EXPECT_EQ(panel->GetItem(0).state, 2);
}

TEST_F(PanelInventory, AClickTakesAnItemWhenTheStoryAgreesAndAnotherPutsItBack) {
    ASSERT_TRUE(panel->AddItem(L"OfficeKey"));
    ASSERT_TRUE(panel->AddItem(L"OilCan"));
    OpenStrip();
    Click(PlaceX(1), kPlaceY);
    // The first action is named by the panel text, the second by the name.
    EXPECT_TRUE(episode.Called(L"RunAction(gpanel_mc_Oil can,0,null,-1)"));
    EXPECT_TRUE(episode.Called(L"RunAction(gpanel_in_cursor_OilCan,0,null,-1)"));
    EXPECT_EQ(panel->GetCursorItemName(), L"OilCan");
    EXPECT_TRUE(panel->HasCursorItem());
    EXPECT_EQ(panel->GetItem(1).state, 4);
    EXPECT_EQ(CountSound(L"Vzyatie_obekta_s_igrovoi_paneli"), 1);

    // A left click on its own place puts it back with a flight.
    Click(PlaceX(1), kPlaceY);
    EXPECT_TRUE(panel->IsHandEmpty());
    EXPECT_TRUE(episode.Called(L"OnInventoryItem(OilCan)"));
    EXPECT_EQ(panel->GetItem(1).state, 0);

    // A right click anywhere flies it back too.
    panel->TakeItemToCursor(L"OfficeKey", nullptr);
    Frame();
    Click(500, 300, qrncore::MOUSE_RIGHT);
    EXPECT_TRUE(panel->IsHandEmpty());
    EXPECT_EQ(panel->GetItem(0).state, 0);
}

TEST_F(PanelInventory, ARefusedTakeLeavesTheItemInTheStrip) {
    for (const wchar_t* refused : {L"gpanel_mc_Office key", L"gpanel_in_cursor_OfficeKey"}) {
        CRefusingEpisod story;
        story.refused = refused;
        panel->SetEpisode(&story);
        panel->ClearInventory();
        ASSERT_TRUE(panel->AddItem(L"OfficeKey"));
        OpenStrip();
        Click(PlaceX(0), kPlaceY);
        EXPECT_TRUE(story.Called(std::wstring(L"RunAction(") + refused + L",0,null,-1)"));
        EXPECT_TRUE(panel->IsHandEmpty()) << refused;
        EXPECT_EQ(panel->GetItem(0).state, 1) << refused;
        panel->SetEpisode(&episode);
    }
}

TEST_F(PanelInventory, ACarriedSceneObjectReturnsOnARightClickOrALeftClickAtItsPlace) {
    // Its place is where its model file puts it: the middle of the screen.
    qrngame::CStaticObject3D plank(&core);
    ASSERT_TRUE(plank.LoadModel(L"AMBR_P_plank.qrnm", L"P_Doska", 11, 0));
    struct Case {
        const char* what;
        float x, y;
        int button;
        bool returns;
    } cases[] = {
        {"a left click at its place", 512 + 20, 384, qrncore::MOUSE_LEFT, true},
        {"a left click with the carried picture over its place", 512 - 47, 384 - 30, qrncore::MOUSE_LEFT, true},
        {"a left click elsewhere", 700, 200, qrncore::MOUSE_LEFT, false},
        {"a right click anywhere", 700, 200, qrncore::MOUSE_RIGHT, true},
    };
    for (const Case& c : cases) {
        episode.calls.clear();
        const int landings = CountSound(L"Popadanie_obekta_na_igrovuyu_panel");
        panel->TakeItemToCursor(L"B1Doska", &plank);
        EXPECT_FALSE(panel->IsHandEmpty());
        // The click that picked it up is not also a drop.
        MoveTo(512, 384);
        Button(qrncore::MOUSE_LEFT, true);
        Frame();
        Button(qrncore::MOUSE_LEFT, false);
        Frame();
        ASSERT_EQ(panel->GetCursorItemName(), L"B1Doska") << c.what;
        plank.SetPosition3D({200.0f, 0.0f, -100.0f});  // drawn at the cursor
        // The press's own frame starts the flight and carries it 1/20 s.
        MoveTo(c.x, c.y);
        Button(c.button, true);
        Frame(0.05f);
        Button(c.button, false);
        EXPECT_EQ(panel->GetCursorItemName().empty(), c.returns) << c.what;
        EXPECT_EQ(episode.Called(L"RunAction(a_return_sfind_B1Doska,0,null,-1)"), c.returns) << c.what;
        EXPECT_EQ(episode.Called(L"OpenSimpleTask(sfind,B1Doska,,,0)"), c.returns) << c.what;
        if (!c.returns) {
            panel->DropCursorItem(2);
            continue;
        }
        // It arcs back into its place in a third of a second: read in
        // frames, at 0.1 s it is three tenths of the way, lifted above the
        // straight line by 4 u (1 - u) 0.3 of the distance; at 0.3 s it is
        // still in the air; just past 1/3 s it stands in its place, landed
        // with one sound.
        const float u = 0.3f, distance = std::hypot(200.0f, 100.0f);
        Frame(0.05f);
        EXPECT_NEAR(plank.GetPosition3D().x, 200.0f * (1.0f - u), 0.01f) << c.what;
        EXPECT_NEAR(plank.GetPosition3D().z, -100.0f * (1.0f - u) + 4.0f * u * (1.0f - u) * 0.3f * distance, 0.01f)
            << c.what;
        for (int i = 0; i < 4; ++i) Frame(0.05f);
        EXPECT_FALSE(panel->IsHandEmpty()) << c.what << ": landed before a third of a second";
        EXPECT_NEAR(plank.GetPosition3D().x, 20.0f, 0.01f) << c.what;
        EXPECT_EQ(CountSound(L"Popadanie_obekta_na_igrovuyu_panel"), landings) << c.what;
        Frame(0.05f);
        EXPECT_TRUE(panel->IsHandEmpty()) << c.what << ": still flying past a third of a second";
        EXPECT_FLOAT_EQ(plank.GetPosition3D().x, 0.0f);
        EXPECT_FLOAT_EQ(plank.GetPosition3D().z, 0.0f);
        for (int i = 0; i < 10; ++i) Frame();
        EXPECT_EQ(CountSound(L"Popadanie_obekta_na_igrovuyu_panel") - landings, 1) << c.what << ": lands with one sound";
    }
}

TEST_F(PanelInventory, AnItemWithoutAModelIsHeldTakenAndUsedWithoutOne) {
    AddPush(L"Note", L"A note", L"", L"", 1);
    ASSERT_TRUE(panel->AddItem(L"Note"));
    EXPECT_EQ(panel->GetItem(0).model, nullptr);
    OpenStrip();
    Click(PlaceX(0), kPlaceY);
    EXPECT_EQ(panel->GetCursorItemName(), L"Note");
    EXPECT_FALSE(panel->HasCursorItem()) << "carried, but without a model";
    panel->Render();
    panel->RenderCursorItem();
    panel->DropCursorItem(1);
    for (int i = 0; i < 70; ++i) Frame();
    panel->Render();
    EXPECT_EQ(panel->GetItem(0).state, 1);
}

TEST_F(PanelInventory, ResetRebuildsTheStripInPlaceFromTheCountersAndSkipsUnknownItems) {
    AddNumberedItems(9);
    g_currentUser.Counters.clear();
    for (const wchar_t* name : {L"Item1", L"Gone", L"Item2", L"OilCan", L"Item3", L"Item4", L"Item5", L"Item6",
                                L"Item7", L"Item8"})
        g_currentUser.Counters.push_back({name, 1});
    panel->TakeItemToCursor(L"Item1", nullptr);
    panel->SetPanelMode(L"hog", L"");
    panel->ResetPanel();
    EXPECT_EQ(panel->GetPanelMode(), CGamePanel::kModePush);
    EXPECT_TRUE(panel->IsHandEmpty());
    EXPECT_EQ(panel->GetItemCount(), 9);
    EXPECT_EQ(panel->GetFirstVisible(), 2);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"Gone"), 1);
    for (int i = 0; i < 9; ++i) {
        const SPanelItem& item = panel->GetItem(i);
        EXPECT_EQ(item.state, 1);
        EXPECT_FLOAT_EQ(item.draw.x, item.home.x) << i;
    }
    EXPECT_EQ(panel->GetItem(2).name, L"OilCan");
}

}  // namespace
}  // namespace paneltest
