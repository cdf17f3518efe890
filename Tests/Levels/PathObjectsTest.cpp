// Path objects: the path file's reader and its messages, free starts and
// restarts, path objects run as modes one after the other, what
// FinishPendingModes finishes, end settings saved, and the reload after
// UnLoad.
#include <gtest/gtest.h>

#include "FrameSupport.h"
#include "QRNGame/GroupPathObject.h"
#include "SceneFiles.h"

namespace scenetest {
namespace {

// Eight path objects, of which three are kept: fly, slide and spin. The other five each carry one
// fault: a repeated name, an empty name, an object the scene lacks, an unknown group, no group at
// all. The paths in use last one second, so the time steps in the tests are to be read against
// 1.0.
constexpr const char* kPathFile = R"(<Level>
  <Pathes>
    <GroupPath Name="short"><Path Name="A" Time="1"><Point X="0" Z="0"/><Point X="100" Z="0"/></Path></GroupPath>
    <GroupPath Name="endless" Infinity="1"><Path Name="A" Time="1"><Point X="0"/><Point X="10"/></Path></GroupPath>
    <GroupPath Name="broken"><Path Name="A"><Point X="0"/></Path></GroupPath>
  </Pathes>
  <PathObject Name="fly" PathGroup="short"><A Obj="S_back" EndVisible="0" SaveEndPos="1"/><A Obj="S_back"/></PathObject>
  <PathObject Name="slide" PathGroup="short"><A Obj="F_Key" StartVisible="0"/></PathObject>
  <PathObject Name="spin" PathGroup="endless"><A Obj="K_Key_01"/></PathObject>
  <PathObject Name="fly" PathGroup="short"><A Obj="F_Key"/></PathObject>
  <PathObject Name="" PathGroup="short"><A Obj="F_Key"/></PathObject>
  <PathObject Name="ghost" PathGroup="short"><A Obj="Nobody"/></PathObject>
  <PathObject Name="lost" PathGroup="missing"><A Obj="F_Key"/></PathObject>
  <PathObject Name="quiet"><A Obj="F_Key"/></PathObject>
</Level>)";

// Records end actions and saves instead of carrying them out, so that a test can compare both
// names and order. The overrides do not call the base class.
class CPathBack : public CCountingBack {
public:
    std::vector<std::wstring> runs, saved;
    // The answer of every RunAction. A test can set an unusual number to tell an action's answer
    // from a plain 1.
    int actionAnswer = 1;
    int RunAction(const std::wstring& name, ERunType /*type*/, const SActionStep* /*pattern*/, int /*mask*/) override {
        runs.push_back(name);
        return actionAnswer;
    }
    bool SetSavedVisibleAt(int index, int value) override {
        saved.push_back(L"Visible" + std::to_wstring(index) + L"=" + std::to_wstring(value));
        return true;
    }
    bool SaveCurrentPositionAt(int index) override {
        saved.push_back(L"Position" + std::to_wstring(index));
        return true;
    }
};

// The order of the objects fixes the indexes used below: S_back, moved by fly, is 0; F_Key, moved
// by slide, is 1; K_Key_01, moved by spin, is 2.
class PathObjects : public SceneFolder {
protected:
    PathObjects() {
        Write("Data/Level/Back_1.xml", SceneXml(R"(
    <Object NameModel="S_back"/>
    <Object NameModel="F_Key"/>
    <Object NameModel="K_Key_01"/>
)"));
        Write("Data/Level/Back_1_path.xml", kPathFile);
    }
    // The file system made here sees the folder as it is now, so a test may remove a file before
    // calling this. A failed ASSERT leaves only this helper; the test itself would run on.
    void Load(CPathBack& back) {
        qrnfile::CFileSystem files(folder_.Wide());
        ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
        ASSERT_EQ(back.Load(1), 1);
    }
};

TEST_F(PathObjects, TheFileIsReadWithItsMessagesAndAgainAfterUnLoad) {
    CPathBack back;
    Load(back);
    ASSERT_EQ(back.PathObjects.size(), 3u);
    EXPECT_EQ(back.PathObjects[0].Name, L"fly");
    EXPECT_EQ(back.PathObjects[0].Items.size(), 1u);  // the object is bound once
    // Of the two A elements for S_back the first is kept: it has EndVisible 0, the second has
    // none. StartVisible is not given and stays -1.
    EXPECT_EQ(back.PathObjects[0].Items[0].EndVisible, 0);
    EXPECT_EQ(back.PathObjects[0].Items[0].StartVisible, -1);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Error, L"LoadPathObjects: Load path broken"), 1);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Error, L"LoadPathObjects: No find group path missing for pathobject lost"),
              1);
    // An unknown object is only a warning, while a bad path or an unknown group is an error.
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"path object ghost names the object Nobody, which the scene lacks"),
              1);
    EXPECT_EQ(back.StartPathObject(L"nope", L"", 0), 0);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Error, L"StartPathObject: No find path object nope"), 1);

    // Left running on purpose, so that UnLoad has a path to drop. Its action "landed" must not
    // run, neither now nor after the reload.
    ASSERT_EQ(back.StartPathObject(L"fly", L"landed", 0), 1);
    back.UnLoad(3);
    EXPECT_TRUE(back.PathObjects.empty());
    EXPECT_TRUE(back.RunningPaths.empty());
    back.Load(1);
    EXPECT_EQ(back.PathObjects.size(), 3u);
    // Two seconds would end any one-second path that had survived, and its action would show in
    // runs.
    back.UpdatePathObjects(2.0f);  // nothing runs after the reload
    EXPECT_TRUE(back.runs.empty());
}

TEST_F(PathObjects, AFreeStartRunsToItsEndAndARestartRunsTheOldActionAtOnce) {
    CPathBack back;
    Load(back);
    back.StartPathObject(L"fly", L"first", 0);
    back.UpdatePathObjects(0.5f);
    // Started again halfway: the first start's action runs now, not at the end of the path.
    back.StartPathObject(L"fly", L"second", 0);
    EXPECT_EQ(back.runs, (std::vector<std::wstring>{L"first"}));
    // Had the clock gone on from 0.5, this step would reach 1.1 and end the path. From the restart
    // it is only 0.6; the next step makes it 1.2.
    back.UpdatePathObjects(0.6f);
    EXPECT_EQ(back.runs.size(), 1u);  // restarted from the beginning
    back.UpdatePathObjects(0.6f);
    EXPECT_EQ(back.runs, (std::vector<std::wstring>{L"first", L"second"}));
    EXPECT_EQ(back.Objects[0].Visible, 0);
    // One pair for two starts: the run that was cut short saved nothing. Visibility is saved
    // before position.
    EXPECT_EQ(back.saved, (std::vector<std::wstring>{L"Visible0=0", L"Position0"}));
    EXPECT_TRUE(back.RunningPaths.empty());
}

TEST_F(PathObjects, PathObjectsQueuedAsModesRunOneAfterTheOther) {
    CPathBack back;
    Load(back);
    back.StartPathObject(L"fly", L"fly_done", 1);
    back.StartPathObject(L"slide", L"slide_done", 1);
    // Two modes are queued, yet the count is 1.
    EXPECT_EQ(back.PickBlockCount, 1);
    // slide hides F_Key when it starts, so Visible tells whether its turn has come.
    EXPECT_EQ(back.Objects[1].Visible, 1);  // the second has not started
    // fly ends after one second and slide starts in the same call, but the half second left over
    // does not finish slide.
    back.UpdatePathObjects(1.5f);
    EXPECT_EQ(back.runs, (std::vector<std::wstring>{L"fly_done"}));
    EXPECT_EQ(back.Objects[1].Visible, 0);
    back.UpdatePathObjects(1.5f);
    EXPECT_EQ(back.runs, (std::vector<std::wstring>{L"fly_done", L"slide_done"}));
    EXPECT_TRUE(back.IsIdle());
}

TEST_F(PathObjects, FinishPendingModesFinishesTheModesPathAndOneFreePathButNotAnEndlessOne) {
    CPathBack back;
    Load(back);
    back.StartPathObject(L"spin", L"spin_done", 0);
    back.StartPathObject(L"slide", L"slide_done", 0);
    back.StartPathObject(L"fly", L"fly_done", 1);
    // The mode's close finishes its path; then one free path that ends.
    back.FinishPendingModes();
    // spin was started before slide and is passed over, because it has no end to be brought to.
    EXPECT_EQ(back.runs, (std::vector<std::wstring>{L"fly_done", L"slide_done"}));
    back.FinishPendingModes();
    ASSERT_EQ(back.RunningPaths.size(), 1u);
    EXPECT_EQ(back.PathObjects[static_cast<size_t>(back.RunningPaths[0].Entry)].Name, L"spin");
    // Stopping by name is what ends an endless path, and here its action still runs.
    back.StopPathObjects(L"spin", 1);
    EXPECT_EQ(back.runs.back(), L"spin_done");
    EXPECT_TRUE(back.RunningPaths.empty());
}

TEST_F(PathObjects, StopAndFinishAnswerWhatTheyDid) {
    CPathBack back;
    Load(back);
    // 7 cannot be mistaken for the 1 that a successful stop answers.
    back.actionAnswer = 7;
    back.StartPathObject(L"slide", L"slide_done", 0);
    back.StartPathObject(L"spin", L"spin_done", 0);
    EXPECT_EQ(back.StopPathObjects(L"none", 1), 0);
    EXPECT_EQ(back.FinishPathObjects(0), 0) << "a free path is finished only with all";
    EXPECT_EQ(back.FinishPathObjects(1), 7) << "the finished path's action answers";
    EXPECT_EQ(back.FinishPathObjects(1), 0) << "the endless path is left running";
    // A stop answers 1 for a path it stopped, not the 7 of the action.
    EXPECT_EQ(back.StopPathObjects(L"spin", 1), 1);
    EXPECT_EQ(back.StopPathObjects(L"spin", 1), 0);
}

TEST_F(PathObjects, AMissingFileLoadsNothingQuietly) {
    // The fixture has already written the file; Load makes its file system after this removal.
    // Load also checks that the scene itself still loads with 1.
    Remove("Data/Level/Back_1_path.xml");
    CPathBack back;
    Load(back);
    EXPECT_TRUE(back.PathObjects.empty());
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Error), 0);
}

}  // namespace
}  // namespace scenetest
