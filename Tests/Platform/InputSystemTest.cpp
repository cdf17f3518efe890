// Key and button states across frames: went down, held, released, and the
// consumption of cleared states.
#include "QRNCore/InputSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qrncore::CInputSystem;

namespace {

constexpr int kDown = qrncore::INPUT_PRESSED;
constexpr int kHeld = qrncore::INPUT_HELD;
constexpr int kUp = qrncore::INPUT_RELEASED;

// The three modes of the left button as a string such as "1 2 -".
std::string States(const CInputSystem& input) {
    std::string s;
    s += input.IsButton(0, kDown) ? "1" : "-";
    s += input.IsButton(0, kHeld) ? "2" : "-";
    s += input.IsButton(0, kUp) ? "4" : "-";
    return s;
}

}  // namespace

TEST(InputSystem, ButtonEdgesAcrossFrames) {
    // Each frame: events since the last frame (+ down, - up), then Update.
    struct Frame {
        const char* events;
        const char* expected;
    };
    const std::vector<Frame> frames = {
        {"", "---"},
        {"+", "12-"},  // went down this frame, held
        {"", "-2-"},   // held only
        {"", "-2-"},
        {"-", "--4"},  // released this frame
        {"", "---"},
        {"+-", "1-4"},  // a click inside one frame: both edges, not held
        {"", "---"},
        {"++", "12-"},  // a repeated down is not a second press
        {"-+", "124"},  // up and down again within a frame
    };
    CInputSystem input;
    int index = 0;
    for (const Frame& frame : frames) {
        for (const char* e = frame.events; *e; ++e) input.OnButton(0, *e == '+');
        input.Update();
        EXPECT_EQ(States(input), frame.expected) << "frame " << index;
        ++index;
    }
}

TEST(InputSystem, KeysAreNumberedInBothTables) {
    CInputSystem input;
    input.OnKey(qrncore::VK_PRIOR, qrncore::DIK_PRIOR, true);
    input.Update();
    EXPECT_TRUE(input.IsVKey(33, kDown));
    EXPECT_TRUE(input.IsKey(201, kDown));
    EXPECT_FALSE(input.IsKey(33, kDown));
    EXPECT_FALSE(input.IsVKey(201, kDown));
    // Out-of-range numbers are simply never down.
    EXPECT_FALSE(input.IsVKey(-1, kHeld));
    EXPECT_FALSE(input.IsKey(4096, kHeld));
    EXPECT_FALSE(input.IsButton(7, kHeld));
}

TEST(InputSystem, ClearedPressStaysConsumedForTheFrame) {
    CInputSystem input;
    input.OnButton(0, true);
    input.Update();
    input.ClearStateButton(0, kDown);
    EXPECT_FALSE(input.IsButton(0, kDown));
    EXPECT_FALSE(input.IsButton(0, kDown));  // asking again does not bring it back
    EXPECT_TRUE(input.IsButton(0, kHeld));   // the hold is not touched
}

TEST(InputSystem, ClearedReleaseOfAHeldButtonSwallowsTheComingRelease) {
    // A press that opened something clears its release, so the release a
    // few frames later does not act inside what it opened.
    CInputSystem input;
    input.OnButton(0, true);
    input.Update();
    input.ClearStateButton(0, kDown);
    input.ClearStateButton(0, kUp);
    input.Update();
    EXPECT_EQ(States(input), "-2-");
    input.OnButton(0, false);
    input.Update();
    EXPECT_EQ(States(input), "---");
    // The next click is reported normally.
    input.OnButton(0, true);
    input.Update();
    input.OnButton(0, false);
    input.Update();
    EXPECT_EQ(States(input), "--4");
}

TEST(InputSystem, ClearedHoldLastsUntilTheKeyGoesUp) {
    CInputSystem input;
    input.OnKey(qrncore::VK_F1, qrncore::DIK_F1, true);
    input.Update();
    input.ClearStateKey(qrncore::DIK_F1, kHeld);
    input.Update();
    EXPECT_FALSE(input.IsKey(qrncore::DIK_F1, kHeld));
    EXPECT_TRUE(input.IsVKey(qrncore::VK_F1, kHeld));  // the other table is separate
    input.OnKey(qrncore::VK_F1, qrncore::DIK_F1, false);
    input.Update();
    EXPECT_TRUE(input.IsKey(qrncore::DIK_F1, kUp));
    input.OnKey(qrncore::VK_F1, qrncore::DIK_F1, true);
    input.Update();
    EXPECT_TRUE(input.IsKey(qrncore::DIK_F1, kHeld));
}

TEST(InputSystem, ClearAllStateConsumesEverythingThatIsDown) {
    CInputSystem input;
    input.OnKey(qrncore::VK_ESCAPE, qrncore::DIK_ESCAPE, true);
    input.OnButton(1, true);
    input.Update();
    input.ClearAllState();
    EXPECT_FALSE(input.IsVKey(qrncore::VK_ESCAPE, kDown | kHeld | kUp));
    EXPECT_FALSE(input.IsButton(1, kDown | kHeld | kUp));
    input.Update();
    EXPECT_FALSE(input.IsButton(1, kHeld));
    input.OnButton(1, false);
    input.OnKey(qrncore::VK_ESCAPE, qrncore::DIK_ESCAPE, false);
    input.Update();
    EXPECT_FALSE(input.IsButton(1, kUp));
    EXPECT_FALSE(input.IsVKey(qrncore::VK_ESCAPE, kUp));
}

TEST(InputSystem, LostFocusLetsGoOfEverything) {
    // Keys released while another window has the focus never send their
    // release; they must not stay down.
    CInputSystem input;
    input.OnKey('A', qrncore::DIK_A, true);
    input.Update();
    input.OnFocusLost();
    input.Update();
    EXPECT_FALSE(input.IsVKey('A', kHeld));
    input.OnKey('A', qrncore::DIK_A, true);
    input.Update();
    EXPECT_TRUE(input.IsVKey('A', kDown));
}

TEST(InputSystem, WheelCountsPerFrame) {
    CInputSystem input;
    input.OnMouseWheel(1);
    input.OnMouseWheel(2);
    input.Update();
    EXPECT_EQ(input.GetMouseWheel(), 3);
    input.Update();
    EXPECT_EQ(input.GetMouseWheel(), 0);
}
