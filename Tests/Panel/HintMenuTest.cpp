// The tutorial pop-up: reading its file, selecting and queueing hints, the
// fades and the pop-up sound, closing by the box's button, hiding, and where
// the box and the arrow go for each side.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "PanelTestSupport.h"

#include "QRNGame/GUIButton.h"
#include "QRNGame/GUIMessageBox.h"
#include "QRNGame/StaticObject3D.h"
#include "Support/TempFolder.h"

namespace paneltest {
namespace {

// The fixture drives its own pop-up directly, without the panel. Points are in world units with
// the origin at the middle of the 1024 by 768 screen, x to the right and z up.
class HintMenuTest : public PanelTest {
protected:
    CHintMenu hints{&core};
    // On the screen this is x = 512 - 100 = 412, y = 384 - 50 = 334.
    const qrnmath::Vec3f point{-100.0f, 0.0f, 50.0f};

    // The base set-up comes first, and the file is loaded only then. A failed assertion here keeps
    // the test's body from running.
    void SetUp() override {
        PanelTest::SetUp();
        ASSERT_EQ(hints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
    }
    // Feeds the mouse state in before the update, so a button set just before is seen in this
    // frame. Returns the pop-up's flags.
    int Step(float dt = 0.1f) {
        Input();
        return hints.Update(dt, cursor.get());
    }
    // A click on the box's OK button; the flags of the release frame.
    int ClickOk() {
        // The button's place is read anew for each click because the box moves with its request.
        const qrngame::SGUIRect r = hints.GetMessageBox()->GetButton(0)->GetRect2D();
        MoveTo(r.CenterX(), r.CenterY());
        // Press and release need a frame each. Both take zero time, so the click does not advance
        // a fade.
        Button(qrncore::MOUSE_LEFT, true);
        Step(0.0f);
        Button(qrncore::MOUSE_LEFT, false);
        return Step(0.0f);
    }
    // Where the box's placement point is, from the pointed point (x right, z up).
    qrnmath::Vec3f BoxOffset() const {
        const qrnmath::Vec3f at = hints.GetMessageBox()->GetPosition2D();
        // Turns the box's screen position back into world units and subtracts the point; y is
        // flipped because it grows downwards. A box at (412, 334) gives (0, 0).
        return {at.x - 512.0f - point.x, 0.0f, 384.0f - at.y - point.z};
    }
};

TEST_F(HintMenuTest, LoadsTheDemoTextsAndSelectsOnlyKnownNames) {
    for (const wchar_t* name : {L"HintLeyka", L"HintPortal", L"HintMap", L"HintDnevnik", L"HintKarta", L"HintHint",
                                L"HintHintHOG"})
        EXPECT_TRUE(hints.HasHint(name)) << qrncore::WideToUtf8(name);
    const SHintText* leyka = hints.FindHint(L"HintLeyka");
    ASSERT_NE(leyka, nullptr);
    EXPECT_EQ(leyka->ButtonOk, L"OK") << "from the defaults";
    EXPECT_EQ(leyka->CheckBox, 1);
    EXPECT_FLOAT_EQ(leyka->MaxLenghtText, 360.0f);
    EXPECT_NE(hints.GetArrowModel(), nullptr);
    EXPECT_FLOAT_EQ(hints.GetArrowLength(), 60.0f);

    // Show takes its text from the selected hint, so without a selection it refuses and queues
    // nothing.
    EXPECT_EQ(hints.Show(&point, 1, 1, 0, 0.0f, 2.0f, 1, 8), 0) << "nothing selected";
    EXPECT_TRUE(hints.GetQueue().empty());
    EXPECT_EQ(hints.SelectHint(L"HintLeyka"), 1);
    EXPECT_EQ(hints.SelectHint(L"hintleyka"), 0) << "names are exact";
    // A failed selection also clears the earlier one, so HintLeyka is no longer current.
    EXPECT_EQ(hints.GetCurrentHintName(), L"");
    EXPECT_EQ(hints.Update(0.1f, nullptr), 0x80) << "an idle pop-up reads as closed";
}

TEST_F(HintMenuTest, BrokenFilesAreLoggedAndLoadNothing) {
    testsupport::TempFolder folder;
    const auto write = [&](const char* name, const char* xml) {
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before Load reads it.
        std::ofstream(folder.NativeFile(name)) << xml;
        return folder.WideFile(qrncore::Utf8ToWide(name));
    };
    CHintMenu menu(&core);
    EXPECT_EQ(menu.Load(folder.WideFile(L"missing.xml")), 0);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Load info hint menu for xml"), 1);
    // The box is required: without it the load fails and even the valid text A is not kept.
    EXPECT_EQ(menu.Load(write("nobox.xml", "<HintMenu><Text Name='A' Value='a'/></HintMenu>")), 0);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"No find teg <MessageBox> for xml hint menu"), 1);
    EXPECT_FALSE(menu.HasHint(L"A"));
    // Element and attribute names match in any case, unlike hint names. A text without a name is
    // skipped with a warning, and an unknown arrow model only leaves the pop-up without an arrow;
    // the load still succeeds.
    EXPECT_EQ(menu.Load(write("noname.xml", "<hintmenu><messagebox/><TEXT Value='lost'/><Text name='B' value='b'/>"
                                            "<Arrow><Object3D NameModel='NoSuchArrow'/></Arrow></hintmenu>")),
              1);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"without Name"), 1);
    EXPECT_TRUE(menu.HasHint(L"B"));
    EXPECT_EQ(menu.FindHint(L"B")->Text, L"b");
    EXPECT_EQ(menu.GetArrowModel(), nullptr);
    CHintMenu coreless;
    EXPECT_EQ(coreless.Load(L"Data\\Interface\\HintMenu.xml"), 0);
}

TEST_F(HintMenuTest, ARequestFadesInSoundsWaitsForTheBoxAndFadesOut) {
    ASSERT_EQ(hints.SelectHint(L"HintLeyka"), 1);
    ASSERT_EQ(hints.Show(&point, 1, 1, 0, 0.0f, 2.0f, 1, 8), 1);
    EXPECT_TRUE(hints.IsShown());
    EXPECT_EQ(CountSound(L"I_Info_box"), 1) << "its own open sound";
    EXPECT_EQ(CountSound(L"Poyavlenie_hinta"), 0);
    EXPECT_EQ(Step(0.25f), 0);
    EXPECT_EQ(CountSound(L"Poyavlenie_hinta"), 1) << "on the first frame after the request";
    EXPECT_EQ(hints.GetQueue().front().State, 0);
    // The fade in takes 0.5 s, so one step of 0.25 s gives 0.25 / 0.5 = 0.5.
    EXPECT_FLOAT_EQ(hints.GetQueue().front().Alpha, 0.5f);
    Step(0.25f);
    EXPECT_EQ(hints.GetQueue().front().State, 1) << "faded in after 0.5 s";
    EXPECT_TRUE(Holds(Drawn([&] { hints.Render(); }), L"Strelka_hint"));

    const int flags = ClickOk();
    // The release frame reports both the closing (0x80) and the OK button (0x01). The pop-up
    // counts as not shown from here on, although its entry stays in the queue until the fade out
    // ends.
    EXPECT_TRUE(flags & 0x80);
    EXPECT_TRUE(flags & 0x01);
    EXPECT_FALSE(hints.IsShown());
    EXPECT_EQ(CountSound(L"I_Click"), 2) << "the button's click and the entry's close sound";
    Step(0.25f);
    EXPECT_EQ(hints.GetQueue().size(), 1u) << "still fading out";
    // 0.25 + 0.3 = 0.55 s in all, just past the fade out.
    Step(0.3f);
    EXPECT_TRUE(hints.GetQueue().empty());
    EXPECT_EQ(Step(), 0x80);
}

TEST_F(HintMenuTest, HideDropsTheFrontAndTheNextStartsOnTheNextUpdate) {
    ASSERT_EQ(hints.SelectHint(L"HintLeyka"), 1);
    hints.Show(&point, 1, 0, 0, 0.0f, 2.0f, 1, 4);
    ASSERT_EQ(hints.SelectHint(L"HintPortal"), 1);
    // A second argument of 0 queues the request behind the shown one; with 1 it is shown at once.
    hints.Show(&point, 0, 0, 0, 0.0f, 2.0f, 1, 4);
    ASSERT_EQ(hints.GetQueue().size(), 2u);
    hints.Hide(0, 0.0f);
    EXPECT_FALSE(hints.IsShown());
    ASSERT_EQ(hints.GetQueue().size(), 1u);
    // State -1 marks an entry that has not started. Only an update starts it, so for the moment
    // nothing is shown although the queue is not empty.
    EXPECT_EQ(hints.GetQueue().front().State, -1);
    Step();
    EXPECT_TRUE(hints.IsShown());
    EXPECT_EQ(hints.GetQueue().front().HintName, L"HintPortal");
    const SRectF rect = hints.GetRect();
    EXPECT_GT(rect.width, 0.0f);
    hints.Hide(1, 0.0f);
    EXPECT_TRUE(hints.GetQueue().empty());
    // With nothing queued the rectangle has no width but keeps a factor of 1.
    EXPECT_EQ(hints.GetRect().width, 0.0f);
    EXPECT_FLOAT_EQ(hints.GetRect().factorX, 1.0f);
}

TEST_F(HintMenuTest, TheBoxStandsAwayFromThePointOnItsSideWithTheArrowBetween) {
    // h places the box to the right (0), in line (1) or to the left (2) of the point; v below (0),
    // level (4) or above (8). The pair 1, 4 names no side, so the box sits on the point and there
    // is no arrow.
    struct Case {
        int h, v;
        bool arrow;
        float dx, dz;  // direction of the box from the point (signs)
    } cases[] = {
        {0, 0, true, 1, -1},  {0, 4, true, 1, 0},  {0, 8, true, 1, 1},  {1, 0, true, 0, -1}, {1, 4, false, 0, 0},
        {1, 8, true, 0, 1},   {2, 0, true, -1, -1}, {2, 4, true, -1, 0}, {2, 8, true, -1, 1},
    };
    // Differences under 0.01 count as zero, so rounding in the placement does not read as a
    // direction.
    const auto sign = [](float value) { return std::fabs(value) < 0.01f ? 0.0f : (value > 0.0f ? 1.0f : -1.0f); };
    ASSERT_EQ(hints.SelectHint(L"HintLeyka"), 1);
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.h) + "," + std::to_string(c.v);
        // With the arrow: the box stands the arrow's length away.
        hints.Show(&point, 1, 1, 0, 0.0f, 2.0f, c.h, c.v);
        EXPECT_EQ(hints.IsArrowShown() != 0, c.arrow) << what;
        qrnmath::Vec3f offset = BoxOffset();
        EXPECT_EQ(sign(offset.x), c.dx) << what;
        EXPECT_EQ(sign(offset.z), c.dz) << what;
        // The whole offset is 60, on the diagonals too, not 60 along each axis.
        EXPECT_NEAR(std::hypot(offset.x, offset.z), c.arrow ? 60.0f : 0.0f, 0.01f) << what;
        if (c.arrow) {
            const qrnmath::Vec3f at = hints.GetArrowModel()->GetPosition3D();
            EXPECT_NEAR(at.x, point.x, 0.01f) << what;
            EXPECT_NEAR(at.z, point.z, 0.01f) << what;
        }
        // Without: the box moves `distance` along the same side.
        hints.Show(&point, 1, 0, 0, 50.0f, 2.0f, c.h, c.v);
        EXPECT_FALSE(hints.IsArrowShown()) << what;
        offset = BoxOffset();
        EXPECT_EQ(sign(offset.x), c.dx) << what;
        EXPECT_EQ(sign(offset.z), c.dz) << what;
        EXPECT_NEAR(std::hypot(offset.x, offset.z), c.arrow ? 50.0f : 0.0f, 0.01f) << what;
    }
    // The arrow bobs between its base and the point.
    hints.Show(&point, 1, 1, 0, 0.0f, 0.0f, 1, 8);
    // The box is above, so the arrow moves up from the point and back. The 40 steps cover 0.8 s;
    // the highest sample may miss the 12 unit peak slightly, hence the tolerance of 0.5.
    float highest = point.z;
    for (int i = 0; i < 40; ++i) {
        Step(0.02f);
        highest = std::max(highest, hints.GetArrowModel()->GetPosition3D().z);
    }
    EXPECT_NEAR(highest, point.z + 12.0f, 0.5f);
}

TEST_F(HintMenuTest, AutomaticPlacementKeepsThePointOnTheScreenAndFacesTheRoom) {
    ASSERT_EQ(hints.SelectHint(L"HintLeyka"), 1);
    // On the screen this is (992, 754), so a box to the right and below, as the last two arguments
    // ask, would not fit. The fourth argument turns on automatic placement, which overrides them
    // with left (2) and above (8).
    const qrnmath::Vec3f corner{480.0f, 0.0f, -370.0f};  // near the bottom right
    hints.Show(&corner, 1, 1, 1, 0.0f, 2.0f, 0, 0);
    ASSERT_FALSE(hints.GetQueue().empty());
    const SHintRequest& request = hints.GetQueue().front();
    EXPECT_EQ(request.HSide, 2);
    EXPECT_EQ(request.VSide, 8);
    const SRectF rect = hints.GetRect();
    EXPECT_LE(rect.x2, 1024.5f);
    EXPECT_GE(rect.y1, -0.5f);
}

}  // namespace
}  // namespace paneltest
