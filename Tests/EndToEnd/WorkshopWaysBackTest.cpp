// Every mini-game of Greta's Workshop can be left unsolved: played in-process
// headless by the whole program, story_2.play's way into the Workshop, then
// each room's doors one by one, each puzzle's scene entered and left by its
// way back. In mini-game mode the panel covers the scene's bottom, so the
// way back stands in the corner above it, where a click reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndToEnd/InProcessRun.h"
#include "QRNCore/NativePath.h"
#include "Replay/ReplayRun.h"
#include "Support/TempFolder.h"

namespace {

struct SRoom {
    const char* scene;     // the room's scene file
    const char* wayIn;     // the click from the hall into it, or none
    int rowTop, rowStep;   // its slot rows' y
    std::vector<const char*> doors;  // the scenes behind its doors, slot by slot from 0
};

// The rooms' door slots: x = 72 + 104 * (slot % 6), y = rowTop + rowStep * (slot / 6).
const SRoom kRooms[] = {
    {"Back_45.xml", nullptr, 152, 170,
     {"Back_17_MG3.xml", "Back_29_MG10.xml", "Back_45_MG3.xml", "Back_45_MG4.xml", "Back_45_MG8.xml",
      "Back_9_MG2.xml", "Back_19_MG4.xml", "Back_50.xml"}},
    {"Back_14.xml", "842 634", 234, 210,
     {"Back_24_MG5.xml", "Back_29_MG2.xml", "Back_51_MG11.xml", "Back_46-1.xml", "Back_47_MG7.xml",
      "Back_18_MG_7.xml", "Back_10_MG9.xml", "Back_41-1.xml"}},
    {"Back_25.xml", "702 324", 234, 210,
     {"Back_49_MG10.xml", "Back_41_MG2.xml", "Back_03_MG1.xml", "Back_33_MG11.xml", "Back_54_MG15.xml",
      "Back_43_MG14.xml", "Back_48_MG16.xml", "Back_15_MG_14.xml", "Back_27_MG8.xml"}},
};

const char* kWayBack = "952 634";  // a mini-game's way back, above the panel
const char* kRoomWayBack = "512 714";  // a cellar's or loft's way back to the hall

}  // namespace

TEST(WorkshopWaysBack, EveryMiniGameIsLeftUnsolvedByItsWayBack) {
    testsupport::TempFolder home;
    SRunOptions options = endtoend::HeadlessIn(home);
    std::string script = endtoend::IntoTheWorkshopHall(home, options);
    ASSERT_FALSE(script.empty()) << "story_1.play failed";

    for (const SRoom& room : kRooms) {
        if (room.wayIn)
            script += std::string("click ") + room.wayIn + "\nwait back " + room.scene + " timeout 30\nwait mode 1\nwait 1\n";
        for (size_t slot = 0; slot < room.doors.size(); ++slot) {
            const int x = 72 + 104 * static_cast<int>(slot % 6);
            const int y = room.rowTop + room.rowStep * static_cast<int>(slot / 6);
            script += "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait back " + room.doors[slot] +
                      " timeout 30\nwait mode 1\nwait 1\nclick " + kWayBack + "\nwait back " + room.scene +
                      " timeout 10\nwait mode 1\nwait 1\n";
        }
        if (room.wayIn) script += std::string("click ") + kRoomWayBack + "\nwait back Back_45.xml timeout 30\nwait 1\n";
    }
    script += "quit\n";
    ASSERT_TRUE(home.Write("ways_back.play", script));
    EXPECT_EQ(RunReplay(home.WideFile(L"ways_back.play"), home.WideFile(L"shots"), options), 0)
        << "a door did not open its puzzle, or its way back did not lead to the room";
}
