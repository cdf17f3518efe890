// The message box (texts, buttons, check box, placement, the flags of its
// update) and the dialog manager's named dialogs.
#include "GuiTestSupport.h"

#include <string>
#include <vector>

#include "QRNCore/XmlUtil.h"
#include "QRNGame/DialogManager.h"
#include "QRNGame/GUIButton.h"
#include "QRNGame/GUICheckBox.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GUIMessageBox.h"

using namespace qrngame;

namespace guitest {

class MessageBox : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(ParseXmlDocument(doc, R"(<HintMenu><MessageBox Padding="20" Spacing="10" MinWidth="200"
                                   FileModel="AMBR_GP.qrnm" GroupText="k_test"/></HintMenu>)", L"inline"));
        ASSERT_EQ(box.Load(FirstChildElementUpper(doc.RootElement(), "MessageBox"), 3), 0);
    }
    // Centre of a child on the screen.
    std::pair<float, float> Centre(const CGUIBaseObject* child) {
        const SGUIRect r = child->GetRect2D();
        return {r.CenterX(), r.CenterY()};
    }
    int ClickBox(float x, float y) {
        MoveMouse(x, y);
        Button(true);
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
        int flags = box.UpdateBox(0.016f, nullptr);
        Button(false);
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
        return flags | box.UpdateBox(0.016f, nullptr);
    }
    TiXmlDocument doc;
    CGUIMessageBox box{&core};
};

TEST_F(MessageBox, ClosingByAButtonReportsTheButtonAndTheCloseOnce) {
    EXPECT_EQ(box.GetDefaultFileModel(), L"AMBR_GP.qrnm");
    EXPECT_EQ(box.GetDefaultKeyText(), L"k_test");
    EXPECT_EQ(box.IsShown(), 0) << "a loaded box starts hidden";
    EXPECT_EQ(box.UpdateBox(0.1f, nullptr), 0);

    box.Clear();
    box.SetText(L"Find the key and open the chest before the tide comes in.", 1, L"", 200.0f, 1);
    box.SetTitle(L"Tutorial", 0, L"", 300.0f, 1);
    box.SetButtonProperty(L"Ok", L"", L"Close");
    box.SetCheckProperty(1, L"Do not show tips");
    EXPECT_GT(box.GetTextLabel()->GetLines().size(), 1u) << "wrapped at 200 units";
    EXPECT_EQ(box.GetButton(1)->GetVisible(), 0) << "a button without a caption is hidden";

    box.SetPosition3D({0.0f, 0.0f, 78.0f});
    box.VisibleBox(1, 4);
    EXPECT_EQ(box.IsShown(), 1);
    const SGUIRect screen = box.GetRect2D();
    EXPECT_FLOAT_EQ(screen.CenterX(), 512.0f) << "centred on the point";
    EXPECT_FLOAT_EQ(screen.CenterY(), 384.0f - 78.0f);
    // The render rectangle moved by the 2D matrix is where the box is.
    const SGUIRect render = box.GetRectRender();
    const qrnmath::Mat4f matrix = box.GetTempMatrix2D();
    EXPECT_FLOAT_EQ(render.left + matrix.m[3][0], screen.left);
    EXPECT_FLOAT_EQ(render.top + matrix.m[3][1], screen.top);

    const auto [cx, cy] = Centre(box.GetCheckBox());
    const SGUIRect checkRect = box.GetCheckBox()->GetRect2D();
    EXPECT_EQ(ClickBox(checkRect.left + 5.0f, cy), MSGBOX_CHECK_CHANGED);
    EXPECT_EQ(box.GetCheck(), 1);
    (void)cx;

    const auto [ox, oy] = Centre(box.GetButton(2));
    EXPECT_EQ(ClickBox(ox, oy), MSGBOX_CLOSE | MSGBOX_CLOSED);
    EXPECT_EQ(box.IsShown(), 0);
    EXPECT_EQ(box.UpdateBox(0.1f, nullptr), 0) << "closed once";
    EXPECT_EQ(box.GetCheck(), 1) << "the owner still reads the check box";
}

TEST_F(MessageBox, SidesPlaceTheBoxAroundItsPointAndABoxWithoutButtonsClosesOnAClick) {
    box.Clear();
    box.SetText(L"Look here", 0, L"", 400.0f, 1);
    box.SetPosition2D({300.0f, 200.0f, 0.0f});
    struct SCase {
        int h, v;
        float x, y;  // where the point lies on the box: 0 left / top, 1 right / bottom
    };
    for (const SCase& c : {SCase{0, 0, 0.0f, 0.0f}, SCase{2, 8, 1.0f, 1.0f}, SCase{0, 4, 0.0f, 0.5f}}) {
        box.VisibleBox(c.h, c.v);
        const SGUIRect r = box.GetRect2D();
        EXPECT_FLOAT_EQ(r.left + c.x * r.Width(), 300.0f) << c.h << "," << c.v;
        EXPECT_FLOAT_EQ(r.top + c.y * r.Height(), 200.0f) << c.h << "," << c.v;
    }
    const SGUIRect r = box.GetRect2D();
    EXPECT_EQ(ClickBox(r.CenterX(), r.CenterY()), MSGBOX_CLOSED);

    // A title too wide for its width is written smaller, not cut.
    box.SetTitle(L"A very long title that will not fit into eighty units", 0, L"", 80.0f, 1);
    EXPECT_LE(box.GetTitleLabel()->GetTextLenght(), 80.5f);
}

// The box's background is drawn plain behind its text: in the box's own
// colour when its element names none, else in the colour named.
TEST_F(MessageBox, ItsBackgroundIsTheDefaultColourUnlessTheElementNamesOne) {
    struct SCase {
        const char* element;
        float alpha;  // of the background's colour
    };
    for (const SCase& c : {SCase{R"(<MessageBox Padding="12"/>)", 0xE0 / 255.0f},
                           SCase{R"(<MessageBox Padding="12" Color="0x80203040"/>)", 0x80 / 255.0f}}) {
        SCOPED_TRACE(c.element);
        TiXmlDocument layout;
        ASSERT_TRUE(ParseXmlDocument(layout, c.element, L"inline"));
        CGUIMessageBox tip(&core);
        ASSERT_EQ(tip.Load(layout.RootElement(), 3), 0);
        tip.Clear();
        tip.SetText(L"A tip", 1, L"", 300.0f, 1);
        tip.SetPosition2D({512.0f, 100.0f, 0.0f});
        tip.VisibleBox(1, 0);
        core.GetRender()->SetRecordDraws(true);
        core.GetRender()->Begin();
        tip.Render();
        core.GetRender()->End();
        const std::vector<qrncore::SDrawRecord>& draws = core.GetRender()->GetDrawRecord();
        ASSERT_FALSE(draws.empty());
        EXPECT_TRUE(draws.front().what.str().empty() && draws.front().texture.str().empty()) << "no plain background";
        EXPECT_NEAR(draws.front().vertexAlpha, c.alpha, 0.01f);
    }
}

TEST_F(MessageBox, DialogManagerShowsNamedDialogsOneAfterAnother) {
    CDialogManager dialogs(&core);
    {
        LogCatcher log;
        EXPECT_EQ(dialogs.Load(Fixture("NoSuchDialogs.xml"), 3), -1);
        EXPECT_EQ(dialogs.Load(Fixture("Malformed.xml"), 3), -2);
        EXPECT_GE(log.Count(qrncore::LogLevel::Error), 2);
    }
    LogCatcher log;
    ASSERT_EQ(dialogs.Load(Fixture("Dialogs.xml"), 3), 0);
    EXPECT_EQ(dialogs.GetDialogCount(), 2u) << "the dialog without a name is skipped";
    EXPECT_FALSE(dialogs.StartDialog(L"no_such_dialog", nullptr));
    EXPECT_FALSE(dialogs.IsActive());

    ASSERT_TRUE(dialogs.StartDialog(L"TIPS_GP", nullptr));
    ASSERT_TRUE(dialogs.StartDialog(L"tips2_gp", L"Second"));
    ASSERT_TRUE(dialogs.StartDialog(L"tips2_gp", L"Second"));  // not queued twice
    dialogs.Update(0.0f, nullptr);
    EXPECT_EQ(dialogs.GetCurrentDialog(), L"tips_gp");
    // Its own text, 2 seconds on screen after a 0.5 second fade in, then a
    // 0.5 second fade out.
    for (int i = 0; i < 9; ++i) dialogs.Update(0.25f, nullptr);
    EXPECT_EQ(dialogs.GetCurrentDialog(), L"tips_gp") << "fading out";
    dialogs.Update(0.25f, nullptr);
    dialogs.Update(0.0f, nullptr);
    EXPECT_EQ(dialogs.GetCurrentDialog(), L"tips2_gp");

    // A dialog without time stays until stopped; the requests made
    // meanwhile wait and show in the order they came, each its time.
    for (int i = 0; i < 20; ++i) dialogs.Update(0.5f, nullptr);
    EXPECT_EQ(dialogs.GetCurrentDialog(), L"tips2_gp");
    for (const wchar_t* text : {L"One", L"Two", L"Three"}) dialogs.StartDialog(L"tips_gp", text);
    dialogs.Stop();
    std::vector<std::wstring> shown;
    for (int i = 0; i < 60 && dialogs.IsActive(); ++i) {
        dialogs.Update(0.25f, nullptr);
        const std::wstring text = dialogs.GetCurrentText();
        if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
    }
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"One", L"Two", L"Three"}));

    // A request for the dialog on screen takes its place at once and starts
    // its time again.
    dialogs.StartDialog(L"tips_gp", L"Now");
    for (int i = 0; i < 7; ++i) dialogs.Update(i == 0 ? 0.0f : 0.25f, nullptr);
    ASSERT_EQ(dialogs.GetCurrentText(), L"Now");
    dialogs.StartDialog(L"tips_gp", L"Instead");
    EXPECT_EQ(dialogs.GetCurrentText(), L"Instead");
    for (int i = 0; i < 6; ++i) dialogs.Update(0.25f, nullptr);
    EXPECT_EQ(dialogs.GetCurrentText(), L"Instead") << "its time did not start again";
    for (int i = 0; i < 6; ++i) dialogs.Update(0.25f, nullptr);
    EXPECT_FALSE(dialogs.IsActive());

    // Stop closes one without time at once (no fade) and the list is empty.
    dialogs.StartDialog(L"tips2_gp", L"Again");
    dialogs.Update(0.0f, nullptr);
    ASSERT_EQ(dialogs.GetCurrentText(), L"Again");
    dialogs.StartDialog(L"tips_gp", L"Waiting");
    dialogs.ClearListEvent();
    EXPECT_EQ(dialogs.GetCurrentText(), L"Again") << "the one on screen stays until stopped";
    dialogs.Stop();
    dialogs.Update(0.1f, nullptr);
    EXPECT_FALSE(dialogs.IsActive());
}

// A lasting request (a close-up's clue line) outstays its dialog's time;
// any other request shows its own time in between and the lasting one comes
// back after it; another lasting text of its dialog replaces it; stopped
// with the list cleared, nothing comes back; one asked for over a tip of its
// dialog takes the tip's place.
TEST_F(MessageBox, ALastingRequestStaysUntilStoppedAndGivesWayToOthers) {
    CDialogManager dialogs(&core);
    ASSERT_EQ(dialogs.Load(Fixture("Dialogs.xml"), 3), 0);
    const auto run = [&](float seconds) {
        for (int n = 0; n < static_cast<int>(seconds / 0.25f); ++n) dialogs.Update(0.25f, nullptr);
    };
    ASSERT_TRUE(dialogs.StartDialog(L"tips_gp", L"Clue", true));
    run(10.0f);
    EXPECT_EQ(dialogs.GetCurrentText(), L"Clue") << "past its dialog's 2 seconds";

    // Its own dialog with a passing text: the clue fades out, the tip shows
    // its 2 seconds, the clue shows again and stays.
    dialogs.StartDialog(L"tips_gp", L"Tip");
    run(1.0f);
    EXPECT_EQ(dialogs.GetCurrentText(), L"Tip");
    run(4.0f);
    EXPECT_EQ(dialogs.GetCurrentText(), L"Clue");
    run(10.0f);
    EXPECT_EQ(dialogs.GetCurrentText(), L"Clue");

    // Another dialog, without a time: until it is closed, then the clue.
    dialogs.StartDialog(L"tips2_gp", L"Other");
    run(1.0f);
    EXPECT_EQ(dialogs.GetCurrentText(), L"Other");
    dialogs.Stop();
    run(1.0f);
    EXPECT_EQ(dialogs.GetCurrentText(), L"Clue");

    // Another lasting text of its dialog takes its place at once, and stays.
    dialogs.StartDialog(L"tips_gp", L"New clue", true);
    EXPECT_EQ(dialogs.GetCurrentText(), L"New clue");
    run(10.0f);
    EXPECT_EQ(dialogs.GetCurrentText(), L"New clue");

    // Closed while a tip stands in front of it.
    dialogs.StartDialog(L"tips_gp", L"Tip");
    run(1.0f);
    ASSERT_EQ(dialogs.GetCurrentText(), L"Tip");
    dialogs.Stop();
    dialogs.ClearListEvent();
    run(5.0f);
    EXPECT_FALSE(dialogs.IsActive());

    // Asked for while a tip of its dialog is on screen: it takes the tip's
    // place and stays.
    dialogs.StartDialog(L"tips_gp", L"Tip");
    run(1.0f);
    dialogs.StartDialog(L"tips_gp", L"Clue", true);
    EXPECT_EQ(dialogs.GetCurrentText(), L"Clue");
    run(10.0f);
    EXPECT_EQ(dialogs.GetCurrentText(), L"Clue");
}

// Forgetting the lasting requests closes the one on screen and drops one
// waiting to come back; passing requests, on screen or waiting, show out
// their time.
TEST_F(MessageBox, ForgettingTheLastingRequestsKeepsThePassingOnes) {
    CDialogManager dialogs(&core);
    ASSERT_EQ(dialogs.Load(Fixture("Dialogs.xml"), 3), 0);
    const auto run = [&](float seconds) {
        for (int n = 0; n < static_cast<int>(seconds / 0.25f); ++n) dialogs.Update(0.25f, nullptr);
    };
    // On screen: it fades out and nothing follows.
    dialogs.StartDialog(L"tips_gp", L"Clue", true);
    run(1.0f);
    dialogs.ForgetLasting();
    run(1.0f);
    EXPECT_FALSE(dialogs.IsActive());

    // Waiting behind a tip it gave way to: the tip shows its time, then
    // nothing.
    dialogs.StartDialog(L"tips_gp", L"Clue", true);
    run(1.0f);
    dialogs.StartDialog(L"tips_gp", L"Tip");
    run(1.0f);
    ASSERT_EQ(dialogs.GetCurrentText(), L"Tip");
    dialogs.ForgetLasting();
    EXPECT_EQ(dialogs.GetCurrentText(), L"Tip");
    run(5.0f);
    EXPECT_FALSE(dialogs.IsActive());

    // A tip asked for while the lasting one is on screen, forgotten before
    // the lasting one gave way: the tip shows all the same, then nothing.
    dialogs.StartDialog(L"tips_gp", L"Clue", true);
    run(1.0f);
    dialogs.StartDialog(L"tips2_gp", L"Tip");
    dialogs.ForgetLasting();
    run(1.0f);
    EXPECT_EQ(dialogs.GetCurrentText(), L"Tip");
    dialogs.Stop();
    run(1.0f);
    EXPECT_FALSE(dialogs.IsActive());

    // Asked for and not shown yet: never shown.
    dialogs.StartDialog(L"tips2_gp", L"Clue", true);
    dialogs.ForgetLasting();
    run(1.0f);
    EXPECT_FALSE(dialogs.IsActive());
}

}  // namespace guitest
