// An item over an object that takes another, played in-process headless by
// the whole program: story_1.play's profile, story_2.play's quay, then the
// oil can carried from the strip to the office door, which takes the office
// key. Over the door the cursor is the one for using an item, as over any
// object that takes one; a press shows the wrong-item tip and leaves the
// door shut and the can on the cursor; a left click on another item of the
// strip does not swap them; a right click puts the can back.
#include <gtest/gtest.h>

#include <string>

#include "EndToEnd/InProcessRun.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNGame/DialogManager.h"
#include "Replay/ReplayRun.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Support/TempFolder.h"

namespace {

CBaseBack* StreetShown() {
    CLogic* logic = GetLogic();
    CBaseBack* back = logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr;
    return back && back->GetName() == L"Back_3.xml" ? back : nullptr;
}

TEST(WrongItem, TheOilCanOnTheOfficeDoorShowsTheTipAndStaysInHand) {
    testsupport::TempFolder home;
    SRunOptions options = endtoend::HeadlessIn(home);
    // story_2.play into the street from the finished quay; the bag holds the
    // funnel, the wick, the office key and the oil can, places 254 to 512.
    const std::string intoStreet = endtoend::StoryOneThenStoryTwoUntil(home, options, "move 512 760");
    ASSERT_FALSE(intoStreet.empty()) << "story_1.play failed";
    ASSERT_TRUE(home.Write("wrong.play", intoStreet +
                                             "move 512 760\nwait 0.5\nclick 512 722\nwait 0.3\n"  // the oil can
                                             "move 362 374\nwait 0.5\n"                            // over the door
                                             "click 362 374\nwait 0.5\n"
                                             "move 512 760\nwait 0.5\nclick 426 722\nwait 0.5\n"  // the office key
                                             "click 362 500 right\nwait 1\nquit\n"));

    enum EStage { kBefore, kOverDoor, kPressed };
    EStage stage = kBefore;
    int useCursorOverDoor = 0, tipShown = 0, doorOpened = 0, swapped = 0;
    std::wstring carried;
    options.onTurn = [&](GameApp&) {
        CBaseBack* street = StreetShown();
        if (!street || !g_gamePanel) return;
        const std::wstring nowCarried = g_gamePanel->GetCursorItemName();
        if (stage == kBefore && nowCarried == L"OilCan") stage = kOverDoor;
        if (stage == kOverDoor && g_gamePanel->GetCursorKind() == 1) ++useCursorOverDoor;
        const qrngame::CDialogManager* dialogs = street->PanelDialogs();
        if (dialogs && dialogs->GetCurrentDialog() == L"tips_gp") {
            ++tipShown;
            if (stage == kOverDoor) stage = kPressed;
        }
        if (street->Player().EpisodState.GetSimpleTaskState(L"push", L"OfficeKey") == 3) ++doorOpened;
        if (stage >= kOverDoor && !nowCarried.empty() && nowCarried != L"OilCan") ++swapped;
        carried = nowCarried;
    };
    EXPECT_EQ(RunReplay(home.WideFile(L"wrong.play"), home.WideFile(L"shots"), options), 0);
    EXPECT_GT(useCursorOverDoor, 0);
    EXPECT_EQ(stage, kPressed);
    EXPECT_GT(tipShown, 0) << "no wrong-item tip";
    EXPECT_EQ(doorOpened, 0);
    EXPECT_EQ(swapped, 0);
    EXPECT_TRUE(carried.empty()) << "the right click did not put the can back";
}

}  // namespace
