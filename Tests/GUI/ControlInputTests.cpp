// The controls under the mouse and keyboard: clicks and their commands,
// hidden and disabled controls, list selection, text typing, sliders, and
// placement moving where a control answers.
#include "GuiTestSupport.h"

#include "QRNGame/GUICheckBox.h"
#include "QRNGame/GUIEditBox.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/GUIListBox.h"
#include "QRNGame/GUISlider.h"
#include "QRNGame/MouseCursor.h"
#include "Support/TempFolder.h"

using namespace qrngame;

namespace guitest {

class ControlInput : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_EQ(form.Load(Fixture("AllControls.xml"), 3), 0);
    }
    CGUIForm form{&core};
};

TEST_F(ControlInput, AClickRunsTheBoundCommandOnceAndIsReportedForThatFrameOnly) {
    int* ok = Counter(L"testbcok");  // command names match without regard to case
    CGUIBaseObject* button = form.GetChild(L"BOk");
    const std::vector<int> events = Click(form, 150, 120, button);
    EXPECT_EQ(events[0] & (GUI_EVENT_OVER | GUI_EVENT_PRESSED), GUI_EVENT_OVER | GUI_EVENT_PRESSED);
    EXPECT_EQ(events[0] & GUI_EVENT_CLICK, 0);
    EXPECT_NE(events[1] & GUI_EVENT_CLICK, 0);
    EXPECT_EQ(*ok, 1);
    Frame(form);
    EXPECT_EQ(button->GetEvent() & GUI_EVENT_CLICK, 0);
    EXPECT_EQ(*ok, 1);

    // Pressed on the button but released elsewhere: no click.
    MoveMouse(150, 120);
    Button(true);
    Frame(form);
    MoveMouse(600, 700);
    Button(false);
    Frame(form);
    EXPECT_EQ(button->GetEvent() & GUI_EVENT_CLICK, 0);
    EXPECT_NE(button->GetEvent() & GUI_EVENT_RELEASED, 0);
    // Pressed elsewhere and released on it: no click either.
    Button(true);
    Frame(form);
    MoveMouse(150, 120);
    Button(false);
    Frame(form);
    EXPECT_EQ(button->GetEvent() & GUI_EVENT_CLICK, 0);
    EXPECT_EQ(*ok, 1);
}

TEST_F(ControlInput, HiddenAndDisabledControlsReportNothingButADisabledCheckBoxRunsItsOwnCommand) {
    int* hidden = Counter(L"TestBCHidden");
    int* off = Counter(L"TestBCOff");
    int* checkCommand = Counter(L"TestCheck");
    int* checkDisabled = Counter(L"TestCheckClickDisable");
    int* inner = Counter(L"TestBCInner");

    EXPECT_EQ(Click(form, 350, 120, form.GetChild(L"BHidden")), (std::vector<int>{0, 0}));
    EXPECT_EQ(Click(form, 550, 120, form.GetChild(L"BOff")), (std::vector<int>{0, 0}));
    form.GetChild(L"Inner")->SetVisible(0);
    EXPECT_EQ(Click(form, 650, 620, form.GetChild(L"BInner")), (std::vector<int>{0, 0}))
        << "a child of a hidden group is hidden too";
    EXPECT_EQ(*hidden + *off + *inner, 0);

    auto* check = dynamic_cast<CGUICheckBox*>(form.GetChild(L"CheckFull"));
    check->SetEnable(0);
    EXPECT_EQ(Click(form, 110, 415, check), (std::vector<int>{0, 0}));
    EXPECT_EQ(*checkDisabled, 1);
    EXPECT_EQ(*checkCommand, 0);
    EXPECT_EQ(check->GetCheck(), 1) << "a disabled box keeps its state";

    check->SetEnable(1);
    const std::vector<int> events = Click(form, 110, 415, check);
    EXPECT_NE(events[1] & GUI_EVENT_CHANGED, 0);
    EXPECT_EQ(check->GetCheck(), 0);
    EXPECT_EQ(*checkCommand, 1);
    EXPECT_EQ(*checkDisabled, 1);
}

TEST_F(ControlInput, ListBoxSelectsTheClickedItemAndItsMarkRunsTheCommandWithTheItem) {
    auto* list = dynamic_cast<CGUIListBox*>(form.GetChild(L"ListName"));
    std::vector<std::pair<int, int>> calls;
    core.GetScript()->AddCommand(L"TestLBDelete", [&calls](int a, int b) { calls.emplace_back(a, b); });

    // Items are 40 high from y = 300; the mark is the right 30 units.
    EXPECT_NE(Click(form, 600, 350, list)[1] & GUI_EVENT_CHANGED, 0);
    EXPECT_EQ(list->GetSelect(), 1);
    EXPECT_TRUE(calls.empty()) << "selecting runs no command";
    Click(form, 600, 450, list);
    EXPECT_EQ(list->GetSelect(), 1) << "a click below the last item keeps the selection";
    Click(form, 790, 310, list);
    EXPECT_EQ(list->GetSelect(), 0);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 0}}));

    list->Select(7);
    EXPECT_EQ(list->GetSelect(), -1);
    EXPECT_EQ(list->AddItem(L"Clara", 0), 0);
    list->Select(2);
    list->DeleteItem(0);
    EXPECT_EQ(list->GetSelect(), 1) << "the selection follows its item";
    EXPECT_EQ(list->GetItemText(1), L"Boris");
    EXPECT_EQ(list->GetItemText(5), L"");
    list->Clear();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetSelect(), -1);
}

TEST_F(ControlInput, EditBoxTakesTypedTextWithinItsLengthAndCharactersOnlyWhileFocused) {
    auto* edit = dynamic_cast<CGUIEditBox*>(form.GetChild(L"EditName"));
    int* enter = Counter(L"TestEnter");
    edit->SetCommand(L"TestEnter");

    Type("abc");
    Frame(form);
    EXPECT_EQ(edit->GetText(), L"") << "no focus, no typing";

    Click(form, 150, 310, edit);
    EXPECT_EQ(edit->GetFocus(), 1);
    struct SCase {
        const char* typed;
        std::wstring text;
    };
    const SCase cases[] = {
        {"\xC5\xBB\xC3\xB3\xC5\x82w", L"\u017B\u00F3\u0142w"},  // non-ASCII arrives whole
        {"/:*", L"\u017B\u00F3\u0142w"},                        // refused characters
        {"\x01\t", L"\u017B\u00F3\u0142w"},                      // control characters
        {"\xE6\x97\xA5\xE6\x9C\xAC", L"\u017B\u00F3\u0142w\u65E5"},  // the fifth fits, the sixth does not
        {"\b\b", L"\u017B\u00F3\u0142"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        Frame(form);
        EXPECT_EQ(edit->GetText(), c.text);
    }
    EXPECT_EQ(edit->GetCaret(), 3);
    Key(qrncore::VK_HOME, true);
    Frame(form);
    Key(qrncore::VK_HOME, false);
    Type("x");
    Frame(form);
    EXPECT_EQ(edit->GetText(), L"x\u017B\u00F3\u0142");

    Type("\r");
    Frame(form);
    EXPECT_NE(edit->GetEvent() & GUI_EVENT_ENTER, 0);
    EXPECT_EQ(*enter, 1);
    Frame(form);
    EXPECT_EQ(edit->GetEvent() & GUI_EVENT_ENTER, 0) << "typed text lasts one frame";

    edit->SetFocus(0);
    Type("q");
    Frame(form);
    EXPECT_EQ(edit->GetText(), L"x\u017B\u00F3\u0142");
    edit->SetText(L"  Program text longer than five");
    EXPECT_EQ(edit->GetText(), L"  Program text longer than five") << "the program's text is kept";
}

TEST_F(ControlInput, SliderFollowsTheDraggedMouseWithinItsRange) {
    auto* slider = dynamic_cast<CGUISlider*>(form.GetChild(L"SlayderMusik"));
    // The track runs from x = 100 to 400 with a 20 wide thumb: the thumb's
    // centre travels from 110 to 390.
    MoveMouse(250, 510);
    Button(true);
    Frame(form);
    EXPECT_NEAR(slider->GetValue(), 0.5f, 0.01f);
    MoveMouse(20, 900);  // dragging goes on outside the track
    Frame(form);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    EXPECT_NE(slider->GetEvent() & GUI_EVENT_CHANGED, 0);
    MoveMouse(320, 510);
    Button(false);
    Frame(form);
    EXPECT_NEAR(slider->GetValue(), 0.75f, 0.01f);
    MoveMouse(390, 510);
    Frame(form);
    EXPECT_NEAR(slider->GetValue(), 0.75f, 0.01f) << "no longer held";

    slider->SetValue(7.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    slider->SetRange(10.0f, 0.0f);
    EXPECT_FLOAT_EQ(slider->GetMin(), 0.0f);
    EXPECT_FLOAT_EQ(slider->GetMax(), 10.0f);
}

TEST_F(ControlInput, ClicksFollowTheFormsPlacement) {
    int* ok = Counter(L"TestBCOk");
    // Anchor at the button's top left, moved and doubled: the button now
    // covers (400, 300)-(640, 380).
    form.KorectOpornPoint2D({100.0f, 100.0f, 0.0f}, 1, 1);
    form.SetPosition2D({400.0f, 300.0f, 0.0f}, 1);
    form.SetScaleX(2.0f);
    form.SetScaleY(2.0f);
    const SGUIRect r = form.GetChild(L"BOk")->GetRect2D();
    EXPECT_FLOAT_EQ(r.left, 400.0f);
    EXPECT_FLOAT_EQ(r.bottom, 380.0f);
    Click(form, 150, 120);
    EXPECT_EQ(*ok, 0);
    Click(form, 620, 370);
    EXPECT_EQ(*ok, 1);

    CGUIBaseObject* button = form.GetChild(L"BOk");
    button->SetPosition3D({-100.0f, 900.0f, 50.0f});
    EXPECT_FLOAT_EQ(button->GetPosition2D().x, 412.0f);
    EXPECT_FLOAT_EQ(button->GetPosition2D().y, 334.0f);
    const qrnmath::Vec3f p = button->GetPosition3D();
    EXPECT_FLOAT_EQ(p.x, -100.0f);
    EXPECT_FLOAT_EQ(p.y, 900.0f);
    EXPECT_FLOAT_EQ(p.z, 50.0f);
}

// A scene may hold the cursor off the pointer (a dial's ring drags it round
// its circle): a button is hit where the cursor is drawn, not where the
// pointer went. Once the scene lets go, the two are one again.
TEST_F(ControlInput, AButtonIsHitWhereTheCursorStandsNotWhereThePointerIs) {
    int* ok = Counter(L"TestBCOk");
    CMouseCursor cursor(&core);
    Inject({qrncore::EPlatformEvent::MouseInside, 0, 0, true});
    bool held = true;  // the scene holds the cursor 50 above where the hand went
    qrnmath::Vec2f hand;
    const auto frame = [&] {
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
        cursor.UpdatePosition();
        if (held) cursor.SetPosition({hand.x, hand.y - 50.0f});
        form.Update(1.0f / 60.0f, &cursor);
    };
    const auto click = [&](float x, float y) {
        hand = {x, y};
        MoveMouse(x, y);
        frame();
        Button(true);
        frame();
        Button(false);
        frame();
    };
    click(150, 170);  // the cursor on the button
    EXPECT_NEAR(cursor.GetPosition().x, 150.0f, 0.01f);
    EXPECT_NEAR(cursor.GetPosition().y, 120.0f, 0.01f);
    EXPECT_EQ(*ok, 1);
    click(150, 120);  // the pointer on it, the cursor above it
    EXPECT_EQ(*ok, 1);
    held = false;
    click(150, 120);
    EXPECT_EQ(*ok, 2);
    // Without a cursor the pointer counts.
    Click(form, 150, 120);
    EXPECT_EQ(*ok, 3);
}

}  // namespace guitest

namespace guitest {

// Sizes that are not numbers, or so far apart that a row index leaves the
// int range: the list keeps working on what it can read.
TEST_F(ControlInput, ListBoxWithSizesOutOfRangeAnswersClicksSafely) {
    struct Case {
        const char* sizes;
        int selected;  // after a click at (600, 310)
    } cases[] = {
        {"Height='nan' ItemHeight='nan'", -1},  // both refused: no height, nothing to click
        {"Height='200' ItemHeight='1e-30'", -1},
        {"Height='1e30' ItemHeight='1e-30'", -1},
        {"Height='1e30' ItemHeight='40'", 0},
        {"Height='inf' ItemHeight='-inf'", -1},
    };
    testsupport::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizes);
        LogCatcher log;
        folder.Write("List.xml", std::string("<Form><ListBox Name='L' X='500' Y='300' Width='300' ") + c.sizes +
                                     "><Item Text='Anna'/><Item Text='Boris'/></ListBox></Form>");
        CGUIForm sizes(&core);
        ASSERT_EQ(sizes.Load(folder.WideFile(L"List.xml"), 3), 0);
        auto* list = dynamic_cast<CGUIListBox*>(sizes.GetChild(L"L"));
        ASSERT_NE(list, nullptr);
        Click(sizes, 600, 310, list);
        EXPECT_EQ(list->GetSelect(), c.selected);
        list->Select(1);
        ASSERT_EQ(core.GetRender()->Begin(), qrncore::QRN_OK);
        list->Render();
        core.GetRender()->End();
    }
}

}  // namespace guitest
