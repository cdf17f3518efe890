// Reading episode files into templates: counters, backs and regions, nested
// files and which entry wins, cycles, faults, and a template becoming the
// live state of a player, before and after a profile round trip.
#include <gtest/gtest.h>

#include "Logic/Logic.h"
#include "QRNFileSystem/FileSystem.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace {

// Each test gets its own temporary folder, file layer, log catcher, logic and empty template, so
// nothing one test writes or loads reaches the next. The members are built in the order they are
// declared and destroyed in reverse.
class EpisodeFileTest : public testing::Test {
protected:
    // Takes the bare file name and adds the episodes folder itself. A failed ASSERT leaves just
    // this helper, so the test body still goes on to its next line.
    void Write(const std::string& name, const std::string& xml) {
        ASSERT_TRUE(folder_.Write("DataLoc/Episodes/" + name, xml));
    }
    // Every call passes the same episode_, so a second Load in one test hands in whatever the
    // first one left there. Tests that need a clean template declare their own.
    bool Load(const std::wstring& file) { return logic_.LoadEpisodeFile(file, episode_, 1); }

    testsupport::TempFolder folder_;
    // Must stay declared after folder_, because its initializer already asks folder_ for the path.
    qrnfile::CFileSystem files_{folder_.Wide()};
    testsupport::LogCatcher log_;
    CLogic logic_;
    SEpisodeTemplate episode_;
};

}  // namespace

TEST_F(EpisodeFileTest, RootFileGivesCountersBacksAndRegions) {
    Write("Ep.xml", R"(<Episode Name="Ep1">
        <End Value="-2"/>
        <Actions><Action Name="ep_a" Ref="3"><Run Type="Action" par1="x"/></Action></Actions>
        <Back Name="Back_1.xml">
          <End Value="2"/><Beg Value="5"/>
          <Actions><Action Name="mc_a"><Visible Type="Obj" par1="Vase"/></Action></Actions>
          <Region Name="Back_1_reg_1.xml"><End Value="1"/><Beg Value="1"/>
            <Actions><Action Name="r_a" Ret="0"/></Actions></Region>
          <Region Name="Back_1_reg_2.xml"/>
          <Region Name=""/>
        </Back>
        <Back Name="Back_2.xml"><End Value="0"/></Back>
        <Back><End Value="4"/></Back>
      </Episode>)");
    ASSERT_TRUE(Load(L"Ep.xml"));
    EXPECT_EQ(episode_.Name, L"Ep1");
    const SEpisodState& s = episode_.State;
    EXPECT_EQ(s.Name, L"Ep1");
    // The file says -2; a negative End is stored as 0.
    EXPECT_EQ(s.End, 0);
    EXPECT_EQ(s.Actions.Actions.at(L"ep_a").Ref, 3);
    // Three Back elements make two entries: the one without a Name is dropped together with its
    // End of 4.
    ASSERT_EQ(s.Progress.size(), 2u);
    const SBackProgress& back = s.Progress.at(L"Back_1.xml");
    EXPECT_EQ(back.End, 2);
    // The file says 5, yet Beg comes out as 1, while the End of 2 just above keeps its value.
    EXPECT_EQ(back.Beg, 1);
    // Back_1_reg_2.xml gives neither counter and gets 0 for both. The region with the empty name
    // leaves no entry in either map.
    EXPECT_EQ(back.RegionEnd, (TNameMap<int32_t>{{L"Back_1_reg_1.xml", 1}, {L"Back_1_reg_2.xml", 0}}));
    EXPECT_EQ(back.RegionBeg, (TNameMap<int32_t>{{L"Back_1_reg_1.xml", 1}, {L"Back_1_reg_2.xml", 0}}));
    const SBackActionTable& table = s.Actions.Backs.at(L"Back_1.xml");
    EXPECT_EQ(table.Actions.count(L"mc_a"), 1u);
    // A region without actions gets counters but no action map.
    EXPECT_EQ(table.Regions.size(), 1u);
    EXPECT_EQ(table.Regions.at(L"Back_1_reg_1.xml").count(L"r_a"), 1u);
    // A back whose End is 0 is still listed; at() would throw if it were missing.
    EXPECT_EQ(s.Progress.at(L"Back_2.xml").End, 0);
    EXPECT_TRUE(s.SimpleTasks.empty());
    EXPECT_TRUE(s.CurrentBack.empty());
    // The negative End, the large Beg, the nameless back and the nameless region are all handled
    // without logging a problem.
    EXPECT_EQ(log_.CountProblems(), 0);
}

// The two files overlap on purpose: both give an End, an action called shared and a back called
// Back_1.xml, with different contents, so each check can tell which file an entry came from.
TEST_F(EpisodeFileTest, NestedFilesWinForBacksAndTheRootWinsForEpisodeActions) {
    Write("Ep.xml", R"(<Episode Name="Ep1"><End Value="3"/>
        <Actions><Action Name="shared" Ret="0"/><Action Name="root_only" Ret="0"/></Actions>
        <Level File="Part.xml"/>
        <Back Name="Back_1.xml"><End Value="9"/>
          <Actions><Action Name="from_root" Ret="0"/></Actions></Back>
      </Episode>)");
    Write("Part.xml", R"(<Ignored Name="Other"><End Value="7"/>
        <Actions><Action Name="shared"><Run Type="Action"/></Action><Action Name="nested_only" Ret="0"/></Actions>
        <Back Name="Back_1.xml"><End Value="2"/>
          <Actions><Action Name="from_nested" Ret="0"/></Actions></Back>
      </Ignored>)");
    ASSERT_TRUE(Load(L"Ep.xml"));
    const SEpisodState& s = episode_.State;
    EXPECT_EQ(episode_.Name, L"Ep1");  // the nested root's Name is ignored
    EXPECT_EQ(s.End, 7);               // a nested End replaces the root's
    // The nested version of shared has a Run step and the root's has none, so an empty step list
    // proves that the root's entry was kept.
    EXPECT_TRUE(s.Actions.Actions.at(L"shared").Steps.empty());
    // The three are shared, root_only and nested_only: names found in just one file are merged in
    // from both.
    EXPECT_EQ(s.Actions.Actions.size(), 3u);
    // The root gives 9 for this back and the nested file 2.
    EXPECT_EQ(s.Progress.at(L"Back_1.xml").End, 2);
    EXPECT_EQ(s.Actions.Backs.at(L"Back_1.xml").Actions.count(L"from_nested"), 1u);
    // A back is taken whole from one file. The action tables of two backs with the same name are
    // not merged, so the root's action is gone.
    EXPECT_EQ(s.Actions.Backs.at(L"Back_1.xml").Actions.count(L"from_root"), 0u);
}

TEST_F(EpisodeFileTest, AFileAlreadyBeingReadIsSkippedOnce) {
    // Names are compared as the file layer finds files: any case, either
    // separator, "." parts dropped.
    Write("Self.xml", R"(<E Name="Ep"><Level File="self.XML"/><Back Name="B1"/></E>)");
    Write("A.xml", R"(<E Name="Ep"><Level File="B.xml"/><Back Name="B1"/></E>)");
    Write("B.xml", R"(<E><Level File="./A.xml"/><Back Name="B2"/></E>)");
    struct Case {
        const wchar_t* root;
        const wchar_t* message;
    };
    const Case cases[] = {
        {L"Self.xml", L"Episode file DataLoc\\Episodes\\Self.xml names DataLoc\\Episodes\\self.XML, which is "
                      L"already being read"},
        {L"A.xml", L"Episode file DataLoc\\Episodes\\B.xml names DataLoc\\Episodes\\./A.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.root);
        // The catcher lives through the whole loop; without this, the second pass would also count
        // the first pass's message.
        log_.Clear();
        // A fresh template for each pass, so a B1 left by the previous root cannot satisfy the
        // check at the end.
        SEpisodeTemplate episode;
        ASSERT_TRUE(logic_.LoadEpisodeFile(c.root, episode, 1));
        EXPECT_EQ(log_.CountProblems(), 1) << testing::PrintToString(log_.ProblemTexts());
        EXPECT_EQ(log_.CountProblems(c.message), 1) << testing::PrintToString(log_.ProblemTexts());
        EXPECT_EQ(episode.State.Progress.count(L"B1"), 1u);  // the parent goes on
    }
    // Nothing stays on the chain: B alone reads A, whose B is then skipped.
    log_.Clear();
    SEpisodeTemplate again;
    EXPECT_TRUE(logic_.LoadEpisodeFile(L"B.xml", again, 0));
    EXPECT_EQ(log_.CountProblems(), 1);
    // B.xml gives B2 and the A.xml it reads gives B1. Had the earlier loads left either name on
    // the chain, one of these backs would be missing.
    EXPECT_EQ(again.State.Progress.size(), 2u);
}

TEST_F(EpisodeFileTest, FaultsAreLoggedAndTheRestLoads) {
    Write("NoName.xml", R"(<Episode><Back Name="B1"/></Episode>)");
    Write("EmptyName.xml", R"(<Episode Name=""><Back Name="B1"/></Episode>)");
    Write("Broken.xml", R"(<Episode Name="x"><Back Name="B1">)");
    Write("Ep.xml", R"(<Episode Name="Ep"><Level File="Missing.xml"/><Level/><Back Name="B1"/></Episode>)");
    EXPECT_FALSE(Load(L"NoName.xml"));
    EXPECT_EQ(log_.CountProblems(L"NoName.xml: the root has no Name"), 1);
    // An empty name would file the episode's state under no name at all.
    EXPECT_FALSE(Load(L"EmptyName.xml"));
    EXPECT_EQ(log_.CountProblems(L"EmptyName.xml: the root has no Name"), 1);
    // Unclosed elements and a file that does not exist are reported with the same message, which
    // differs just in the path.
    EXPECT_FALSE(Load(L"Broken.xml"));
    EXPECT_EQ(log_.CountProblems(L"Load episodes file DataLoc\\Episodes\\Broken.xml"), 1);
    EXPECT_FALSE(Load(L"Absent.xml"));
    EXPECT_EQ(log_.CountProblems(L"Load episodes file DataLoc\\Episodes\\Absent.xml"), 1);
    // A missing part makes the whole episode unreadable, and says which.
    log_.Clear();
    EXPECT_FALSE(Load(L"Ep.xml"));
    // Two messages come from one fault: this one names the part that failed, the next one the file
    // that asked for it.
    EXPECT_EQ(log_.CountProblems(L"Load episodes file DataLoc\\Episodes\\Missing.xml"), 1);
    EXPECT_EQ(log_.CountProblems(L"Ep.xml: its part DataLoc\\Episodes\\Missing.xml could not be read"), 1);
}

TEST_F(EpisodeFileTest, NamesTheProfileCannotHoldAreSkipped) {
    // One unit more than the 49 that the action tests accept as a name.
    const std::string longName(50, 'n');
    Write("Ep.xml", R"(<Episode Name="Ep"><Back Name=")" + longName + R"("/><Back Name="B1">
        <Region Name=")" + longName + R"("><End Value="1"/></Region><Region Name="R1"/></Back></Episode>)");
    Write("Long.xml", R"(<Episode Name=")" + longName + R"("><Back Name="B1"/></Episode>)");
    ASSERT_TRUE(Load(L"Ep.xml"));
    // The back with the long name is dropped, and B1 after it still loads.
    EXPECT_EQ(episode_.State.Progress.size(), 1u);
    // The long region goes together with its End; R1 stays.
    EXPECT_EQ(episode_.State.Progress.at(L"B1").RegionEnd.size(), 1u);
    EXPECT_EQ(log_.CountProblems(L"back name " + std::wstring(50, L'n')), 1);
    EXPECT_EQ(log_.CountProblems(L"region name " + std::wstring(50, L'n')), 1);
    // A back or region with too long a name can be left out, but an episode with such a name fails
    // as a whole.
    EXPECT_FALSE(Load(L"Long.xml"));
    EXPECT_EQ(log_.CountProblems(L"episode name"), 1);
}

TEST_F(EpisodeFileTest, TemplateBecomesLiveStateAndKeepsSavedRunCounts) {
    Write("Ep.xml", R"(<Episode Name="Ep"><End Value="1"/>
        <Actions><Action Name="counted" Ref="3"><Run Type="Action"/></Action>
                 <Action Name="later" Ref="2"><Run Type="Action"/></Action></Actions>
        <Back Name="B1"><End Value="2"/><Actions><Action Name="mc_x" Ref="2"><Visible Type="Obj"/></Action>
        </Actions></Back></Episode>)");
    ASSERT_TRUE(Load(L"Ep.xml"));
    // InitEpisodState and CalculateEpisodState look the template up by episode name, so it has to
    // be filed here before either is called.
    logic_.Episodes[episode_.Name] = episode_;

    SUserInfo player;
    player.Name = L"Ann";
    player.Counters.push_back({L"key", 1});
    // An unknown episode returns false and leaves the player's counters as they were; the
    // successful call below empties them.
    EXPECT_FALSE(logic_.InitEpisodState(L"Other", player));
    EXPECT_EQ(player.Counters.size(), 1u);
    ASSERT_TRUE(logic_.InitEpisodState(L"Ep", player));
    EXPECT_EQ(player.EpisodState, episode_.State);
    EXPECT_TRUE(player.Counters.empty());

    // Play: runs counted down, progress made, a saved action the data no
    // longer has.
    player.EpisodState.Actions.Actions.at(L"counted").Ref = 1;
    player.EpisodState.Actions.Backs.at(L"B1").Actions.at(L"mc_x").Ref = 1;
    // The index operator creates the entry, which the template does not have.
    player.EpisodState.Actions.Actions[L"gone"].Name = L"gone";
    player.EpisodState.Progress.at(L"B1").End = 1;
    player.EpisodState.CurrentBack = L"B1";

    std::string bytes;
    // The round trip through bytes matters: a plain copy of the player would keep the steps, and
    // the rebuild below would prove nothing.
    ASSERT_TRUE(CUserList::WriteUser(player, bytes));
    SUserInfo readBack;
    ASSERT_TRUE(CUserList::ReadUser(readBack, bytes));
    EXPECT_TRUE(readBack.EpisodState.Actions.Actions.at(L"counted").Steps.empty());  // only counts are saved

    // Rebuilding joins two sources. Steps come from the template, run counts and progress from the
    // save: counted has Ref 3 in the file and 1 in the save, and ends with Ref 1 and its one step
    // back.
    ASSERT_TRUE(logic_.CalculateEpisodState(L"Ep", readBack));
    const SEpisodState& live = readBack.EpisodState;
    EXPECT_EQ(live.Actions.Actions.at(L"counted").Ref, 1);
    EXPECT_EQ(live.Actions.Actions.at(L"counted").Steps.size(), 1u);
    EXPECT_EQ(live.Actions.Actions.at(L"later").Ref, 2);
    // Actions are taken from the template, so a saved count without a matching action there is
    // dropped.
    EXPECT_EQ(live.Actions.Actions.count(L"gone"), 0u);
    EXPECT_EQ(live.Actions.Backs.at(L"B1").Actions.at(L"mc_x").Ref, 1);
    EXPECT_EQ(live.Actions.Backs.at(L"B1").Actions.at(L"mc_x").Steps.size(), 1u);
    // The saved 1 wins over the template's 2.
    EXPECT_EQ(live.Progress.at(L"B1").End, 1);
    EXPECT_EQ(live.CurrentBack, L"B1");
}

namespace {

// A float parameter that is no number is read as 0 and warned of with the
// file and the value.
TEST_F(EpisodeFileTest, AFloatParameterThatIsNoNumberIsWarnedOfAndReadAsZero) {
    Write("Nan.xml", R"(<Episode Name="Ep"><Actions><Action Name="a"><Run Type="Music" par1="M" par_f1="nan" par_f2="0.5"/>
        </Action></Actions><Back Name="B1"/></Episode>)");
    ASSERT_TRUE(Load(L"Nan.xml"));
    const SActionStep& step = episode_.State.Actions.Actions.at(L"a").Steps.at(0);
    EXPECT_EQ(step.par_f1, 0.0f);
    // The bad value beside it does not disturb the other parameters of the step.
    EXPECT_EQ(step.par_f2, 0.5f);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"DataLoc\\Episodes\\Nan.xml: par_f1=\"nan\" of <Run> is no finite number"), 1);
}

}  // namespace
