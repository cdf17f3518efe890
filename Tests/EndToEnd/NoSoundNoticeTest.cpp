// On a machine whose audio device cannot be opened the main menu tells the
// player once, by the no-sound notice. The notice opens by itself as the
// menu is shown, at first with nothing of it drawn: a click made before
// anything of it could be seen is the buttons' (a new player's Play opens
// the name entry), while the notice, once up, takes the clicks until its
// OK closes it. The demo's opening script plays through on such a machine.
// Played in-process headless by the whole program, with the headless sound
// output standing for a missing device.
#include <gtest/gtest.h>

#include <string>

#include "EndToEnd/InProcessRun.h"
#include "Interface/MainMenuWindows.h"
#include "Interface/NoticeMenus.h"
#include "Interface/Windows.h"
#include "QRNGame/GameSoundSystem.h"
#include "Replay/ReplayRun.h"
#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Support/TempFolder.h"

namespace {

// A run without sound: what became of the notice and when.
struct SNoSoundRun {
    bool noticeOpened = false;  // made visible (at first with nothing drawn)
    bool noticeShown = false;   // drawn with something to see
    int noticeClosedTurn = -1;  // hidden again after it was shown
    int nameEntryTurn = -1;     // the name entry's state first entered
};

int PlayWithoutSound(const testsupport::TempFolder& home, const std::wstring& script, SNoSoundRun& seen) {
    // Each run is a new program run: its menu checks the sound once.
    ResetMainMenuWindows();
    SRunOptions options = endtoend::HeadlessIn(home);
    options.onLoadStep = [] {
        if (g_soundSys) g_soundSys->GetMixer().SetHeadlessNoDevice(true);
    };
    int turn = 0;
    options.onTurn = [&seen, &turn](GameApp&) {
        ++turn;
        if (g_noSoundMenu && g_noSoundMenu->GetVisible()) seen.noticeOpened = true;
        const bool up = g_noSoundMenu && g_noSoundMenu->GetVisible() && g_noSoundMenu->GetAlphaInTree() > 0.0f;
        if (up) seen.noticeShown = true;
        if (seen.noticeShown && seen.noticeClosedTurn < 0 && g_noSoundMenu && !g_noSoundMenu->GetVisible())
            seen.noticeClosedTurn = turn;
        if (seen.nameEntryTurn < 0 && g_gameState == kGameStateUserNameFromPlay) seen.nameEntryTurn = turn;
    };
    return RunReplay(script, home.WideFile(L"shots"), options);
}

// The start screen clicked, the cursor on Play, then the press and release
// at a moment of the intro's end or the menu's first frames. The notice left
// unseen comes up when the player is back in the menu.
TEST(NoSoundNotice, AClickOnPlayBeforeTheNoticeIsSeenOpensTheNameEntry) {
    struct Case {
        const char* when;
        const char* click;  // after the start screen's click
    } cases[] = {
        {"the first frame the buttons stand in place",
         "wait log \"Main menu: the buttons stand in place\"\npress\nrelease\n"},
        {"the intro's last frames", "wait log \"Main menu: the buttons stand in place\"\nwait 1.4\npress\nrelease\n"},
        {"the menu's first frame, released as the notice starts to show", "wait state 0\npress\nrelease\n"},
        {"the menu's first frame, held while the notice fades in", "wait state 0\npress\nwait 0.3\nrelease\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        testsupport::TempFolder home;
        ASSERT_TRUE(home.Write("menu.play", std::string("frame 0.05\nwait state 16\nclick 512 384\nmove 512 692\n") +
                                                c.click +
                                                "wait window UserNameMenu timeout 2\n"
                                                "click 621 448\n"  // its Cancel: back to the menu
                                                "wait window NoSound timeout 3\nquit\n"));
        SNoSoundRun seen;
        EXPECT_EQ(PlayWithoutSound(home, home.WideFile(L"menu.play"), seen), 0);
        EXPECT_TRUE(seen.noticeOpened);
        EXPECT_GE(seen.nameEntryTurn, 0);
    }
}

// Once drawn the notice takes the frame: Play under it does nothing until
// its OK has closed it; then Play opens the name entry.
TEST(NoSoundNotice, OnceSeenItTakesTheClickUntilItsOkClosesIt) {
    testsupport::TempFolder home;
    ASSERT_TRUE(home.Write("menu.play", "frame 0.05\nwait state 16\nclick 512 384\nwait state 0\n"
                                        "wait window NoSound timeout 2\n"
                                        "click 512 692\n"  // Play, under the notice's frame
                                        "wait 0.5\n"
                                        "click 512 438\n"  // its OK
                                        "wait 0.6\n"
                                        "click 512 692\n"
                                        "wait window UserNameMenu timeout 2\nquit\n"));
    SNoSoundRun seen;
    EXPECT_EQ(PlayWithoutSound(home, home.WideFile(L"menu.play"), seen), 0);
    EXPECT_TRUE(seen.noticeShown);
    ASSERT_GE(seen.noticeClosedTurn, 0);
    EXPECT_GT(seen.nameEntryTurn, seen.noticeClosedTurn);
}

// The README's way to watch the opening, on a machine without sound: the
// script closes the notice where there is one and plays to its end.
TEST(NoSoundNotice, TheOpeningScriptPlaysThroughWithoutSound) {
    testsupport::TempFolder home;
    SNoSoundRun seen;
    EXPECT_EQ(PlayWithoutSound(home, qrncore::WidePath(QRN_SOURCE_ROOT "/Demo/Play/story_1.play"), seen), 0);
    EXPECT_TRUE(seen.noticeShown);
    ASSERT_GE(seen.noticeClosedTurn, 0);
    EXPECT_GT(seen.nameEntryTurn, seen.noticeClosedTurn);
}

}  // namespace
