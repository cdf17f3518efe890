// A click on Play counts from the first frame the main menu's buttons stand
// in place, though the intro's logo and fade still run then: a new player's
// click opens the name entry, whenever it comes. Played in-process headless
// by the whole program from the start screen.
#include <gtest/gtest.h>

#include <string>

#include "EndToEnd/InProcessRun.h"
#include "Replay/ReplayRun.h"
#include "Support/TempFolder.h"

namespace {

TEST(MainMenuFirstClick, PlayOpensTheNameEntryWhenTheButtonsFirstStandInPlace) {
    struct Case {
        const char* when;
        const char* wait;  // after the start screen's click, before the press on Play
    } cases[] = {
        {"the first frame the buttons stand in place", "wait log \"Main menu: the buttons stand in place\"\n"},
        {"the intro's last frames", "wait log \"Main menu: the buttons stand in place\"\nwait 1.4\n"},
        {"the menu's first frames", "wait state 0\n"},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder home;
        ASSERT_TRUE(home.Write("menu.play", std::string("frame 0.05\nwait state 16\nclick 512 384\nmove 512 692\n") +
                                                c.wait + "press\nrelease\nwait window UserNameMenu timeout 2\nquit\n"));
        EXPECT_EQ(RunReplay(home.WideFile(L"menu.play"), home.WideFile(L"shots"), endtoend::HeadlessIn(home)), 0)
            << c.when;
    }
}

}  // namespace
