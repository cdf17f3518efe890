// The saved Workshop profile the routes start from (WorkshopProfile.h),
// made afresh: CTest runs this once before the routes, as their fixture.
#include <gtest/gtest.h>

#include "EndToEnd/ProgramRun.h"
#include "Save/BinaryReader.h"
#include "Save/ProfileFile.h"
#include "Save/UserInfo.h"
#include "WorkshopProfile.h"

TEST(WorkshopProfile, IsMadeByTheStoryScripts) {
    std::string error;
    ASSERT_TRUE(routetest::MakeWorkshopProfile(error)) << error;
    const std::string bytes =
        endtoend::ReadAll(endtoend::SaveFolderIn(routetest::kProfileFolder.string()) / "Users" / "Greta.dat");
    SUserInfo profile;
    CBinaryReader reader(bytes);
    ASSERT_TRUE(ReadProfile(profile, reader));
    EXPECT_EQ(profile.CurrentGame, 2) << "the bonus chapter is not under way";
    EXPECT_EQ(profile.EpisodState.Name, L"Workshop");
    EXPECT_EQ(profile.EpisodState.CurrentBack, L"Back_45.xml") << "the chapter does not resume in the hall";
}
