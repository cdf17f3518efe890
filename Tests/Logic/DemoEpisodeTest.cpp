// The demo's first episode file reads without a problem, and survives being
// a player's live state through a profile round trip.
#include <gtest/gtest.h>

#include "Logic/ActionKeywords.h"
#include "Logic/Logic.h"
#include "QRNCore/NativePath.h"
#include "QRNFileSystem/FileSystem.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Support/LogCatcher.h"

// The test loads the episode file into a template, spot-checks its actions, and then sends the
// template through a player's life: InitEpisodState fills the player's state, WriteUser and
// ReadUser carry it through bytes, and CalculateEpisodState takes it up again. The log catcher is
// created first, so problems from any of these stages are counted.
TEST(DemoEpisode, ReadsCleanlyAndSurvivesAProfileRoundTrip) {
    testsupport::LogCatcher log;
    qrnfile::CFileSystem files(qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Demo"));
    CLogic logic;
    SEpisodeTemplate episode;
    ASSERT_TRUE(logic.LoadEpisodeFile(L"Ep1.xml", episode, 1));
    EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
    EXPECT_EQ(episode.Name, L"Ep1");

    const SEpisodState& s = episode.State;
    const SActionMap& quay = s.Actions.Backs.at(L"Back_1.xml").Actions;
    for (const wchar_t* name : {L"a_global_ambient", L"a_back_start", L"a_back_beg"})
        EXPECT_EQ(quay.count(name), 1u) << name;
    // at() throws on a missing name or index, so a changed demo file fails the test here instead
    // of reading past the end.
    const SActionStep& flyOff = quay.at(L"mc_TM_B1Chaika").Steps.at(1);
    EXPECT_FLOAT_EQ(flyOff.time, 1.0f);
    EXPECT_FLOAT_EQ(flyOff.TimeRange, 1.0f);
    const SActionInfo& crate = quay.at(L"mc_region_B1Yashik");
    ASSERT_EQ(crate.IfBlocks.size(), 1u);
    EXPECT_EQ(crate.IfBlocks[0].Conditions.size(), 2u);
    EXPECT_EQ(crate.IfBlocks[0].Steps.at(0).Type, kTypeRegion);
    EXPECT_EQ(s.Progress.at(L"Back_1.xml").RegionEnd.at(L"Back_1_reg_1.xml"), 2);
    EXPECT_EQ(s.Actions.Backs.at(L"Back_1.xml").Regions.at(L"Back_1_reg_1.xml").size(), 3u);
    EXPECT_EQ(s.Actions.Actions.count(L"a_episod_start"), 1u);  // from the nested file

    // InitEpisodState is given only the name, so the template must be registered under it first.
    logic.Episodes[episode.Name] = episode;
    SUserInfo player;
    player.Name = L"Demo player";
    ASSERT_TRUE(logic.InitEpisodState(L"Ep1", player));
    std::string bytes;
    ASSERT_TRUE(CUserList::WriteUser(player, bytes));
    SUserInfo readBack;
    ASSERT_TRUE(CUserList::ReadUser(readBack, bytes));
    ASSERT_TRUE(logic.CalculateEpisodState(L"Ep1", readBack));
    // Compared with the untouched template, so a field lost or altered in the round trip shows up
    // here.
    EXPECT_EQ(readBack.EpisodState, episode.State);
    EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
}
