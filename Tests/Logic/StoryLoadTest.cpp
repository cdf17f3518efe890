// The story controller's loaders on small data folders: what each file's
// entries become, which are skipped (each with a warning), which failures
// stop the start, and what the lookups and the release leave.
#include <typeinfo>
#include <gtest/gtest.h>

#include "Levels/BaseLevel.h"
#include "MiniGame/BaseMiniGame.h"
#include "MiniGame/MiniGameList.h"
#include "QRNGame/DialogManager.h"
#include "QRNGame/GUIForm.h"
#include "Regions/BaseRegion.h"
#include "Roliki/RolikFinal.h"
#include "StoryFolder.h"

using storytest::StoryFolder;

namespace {

// The dynamic type of an object (typeid of a plain reference: nothing is
// evaluated twice).
template <class T>
const std::type_info& TypeOf(const T& object) {
    // For a class with virtual functions, typeid of a reference gives the class of the object
    // itself, so a derived class compares unequal to its base. A dynamic_cast to the base would
    // accept both, which is why the mini-game test compares types where it wants exactly the plain
    // frame.
    return typeid(object);
}

// Adds no behaviour of its own. Being a separate type is enough for a dynamic_cast to tell whether
// the class list made this class or fell back to the plain frame.
class CTestPuzzle : public CBaseMiniGame {
public:
    explicit CTestPuzzle(qrngame::CGameCore* core) : CBaseMiniGame(core) {}
};

// Keeps the order of item.Pieces, so a comparison with an expected list checks the order of the
// pieces as well as their names.
std::vector<std::wstring> PieceNames(const SFindPredmetInfo& item) {
    std::vector<std::wstring> names;
    for (const qrncore::CMesh& piece : item.Pieces) names.push_back(piece.GetNameModel());
    return names;
}

}  // namespace

// Six elements go in and four steps come out. <level> and <MAP> are accepted, so kinds are matched
// without case; <Clip> falls out for its kind although it has a NameStep, and the first <Rolik>
// for the missing NameStep although its kind is known.
TEST_F(StoryFolder, StepsKeepTheirKindsAndSkipUnknownOrUnnamedElements) {
    Write("Data/Logic/Steps.xml", R"(<Steps>
  <level NameStep="S1" Name="n" NameState="InitEpisod" Value="Ep" Value2="v2"/>
  <Clip NameStep="S2" Value="Intro"/>
  <Rolik Value="Intro"/>
  <MiniGame NameStep="S3" Value="MG"/>
  <MAP NameStep="S4"/>
  <Rolik NameStep="S5" Value="Intro"/>
</Steps>)");
    // The Level tag in row 2 is never closed, so the parser runs into "</Steps>" at the start of
    // row 3. That is the place the last check of this test expects in the message: row 3, column
    // 1.
    Write("Data/Logic/Bad.xml", "<Steps>\n<Level NameStep=\"S1\"\n</Steps>");
    Mount();
    ASSERT_EQ(logic->LoadSteps(L"Data\\Logic\\Steps.xml"), 1);
    ASSERT_EQ(logic->Steps.size(), 4u);
    const SLogicStep& first = logic->Steps[0];
    EXPECT_EQ(first.Kind, kStepLevel);
    EXPECT_EQ(first.NameState, L"InitEpisod");
    EXPECT_EQ(first.Value2, L"v2");
    // Skipped elements leave no gap: S3 is the fourth element of the file but index 1 of the list,
    // right behind S1.
    EXPECT_EQ(logic->Steps[1].Kind, kStepMiniGame);
    EXPECT_EQ(logic->Steps[2].Kind, kStepMap);
    // An absent attribute reads as an empty string, and a map step is kept without a Value.
    EXPECT_EQ(logic->Steps[2].Value, L"");
    EXPECT_EQ(logic->Steps[3].Kind, kStepRolik);
    EXPECT_EQ(log.CountProblems(L"<Clip> is no step"), 1);
    EXPECT_EQ(log.CountProblems(L"has no NameStep"), 1);

    // A missing and a malformed file: the message, the path, TinyXML's place.
    log.Clear();
    // A failed load also drops the four steps of the earlier file, so the list is never a mix of
    // an old story and a broken new one.
    EXPECT_EQ(logic->LoadSteps(L"Data\\Logic\\None.xml"), 0);
    EXPECT_EQ(log.CountProblems(L"Load file xml Data\\Logic\\None.xml info steps logic. (Data\\Logic\\None.xml: no such file)"), 1);
    EXPECT_TRUE(logic->Steps.empty());
    EXPECT_EQ(logic->LoadSteps(L"Data\\Logic\\Bad.xml"), 0);
    EXPECT_EQ(log.CountProblems(L"info steps logic. (Data\\Logic\\Bad.xml: "), 1);
    EXPECT_EQ(log.CountProblems(L"at row 3, column 1)"), 1);
}

// Of five entries two become levels: the one without Xml, the <Scene> and the second spelling of
// Back_7.xml are passed over, each with its own warning, and the call still returns 1. Only a
// scene that is listed and cannot be loaded makes it return 0.
TEST_F(StoryFolder, LevelsAreMadeLoadedAndNamedAndAFailingSceneStopsTheLoading) {
    // The scene files must exist before the loading, since LoadLevels loads each scene it lists
    // and does not merely note its name.
    WriteScene("Data/Level/Back_7.xml");
    WriteScene("Data/Level/Plain.xml");
    Write("Data/Level/Levels.xml", R"(<Levels>
  <Level Xml="Back_7.xml"/>
  <Level/>
  <Scene Xml="Plain.xml"/>
  <Level Xml="back_7.XML"/>
  <Level Xml="Plain.xml"/>
</Levels>)");
    Mount();
    ASSERT_EQ(logic->LoadLevels(), 1) << testing::PrintToString(log.ProblemTexts());
    ASSERT_EQ(logic->Levels.size(), 2u);
    // The level takes the spelling of the first entry. Lookup ignores case, and so does the check
    // for duplicates, which is why back_7.XML counts as the same level.
    EXPECT_EQ(logic->Levels[0].get()->GetName(), L"Back_7.xml");
    EXPECT_EQ(logic->Levels[1].get()->GetName(), L"Plain.xml");
    EXPECT_EQ(logic->FindLevelByName(L"BACK_7.XML"), logic->Levels[0].get());
    EXPECT_EQ(log.CountProblems(L"has no Xml"), 1);
    EXPECT_EQ(log.CountProblems(L"<Scene> is not a Level entry"), 1);
    EXPECT_EQ(log.CountProblems(L"back_7.XML is listed twice; the first entry is kept"), 1);
    // The total equals the three warnings above, so nothing else was reported on the way.
    EXPECT_EQ(log.CountProblems(), 3);

    // A scene that does not load stops the list; what loaded before stays.
    Write("Data/Level/Levels.xml", R"(<Levels><Level Xml="Plain.xml"/><Level Xml="Missing.xml"/>
  <Level Xml="Back_7.xml"/></Levels>)");
    // Mount replaces the file system made earlier, so it is called again after the list file has
    // been rewritten.
    Mount();
    log.Clear();
    EXPECT_EQ(logic->LoadLevels(), 0);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Load level Missing.xml"), 1);
    // One level, and it is Plain.xml: the two levels of the first load were cleared at the start,
    // and Back_7.xml, listed after the failing entry, was not reached.
    ASSERT_EQ(logic->Levels.size(), 1u);
    EXPECT_EQ(logic->Levels[0].get()->GetName(), L"Plain.xml");
}

TEST_F(StoryFolder, ListFilesThatAreMissingOrHaveTheWrongRootFail) {
    // Well-formed XML with the wrong root. This is a different failure from the missing Roliki.xml
    // further down, and it has its own message; in all three cases the loader returns 0.
    Write("Data/Level/Levels.xml", "<Scenes/>");
    Write("Data/MiniGame/MiniGames.xml", "<Games/>");
    Mount();
    EXPECT_EQ(logic->LoadLevels(), 0);
    EXPECT_EQ(log.CountProblems(L"No find teg levels."), 1);
    EXPECT_EQ(logic->LoadMiniGames(), 0);
    EXPECT_EQ(log.CountProblems(L"No find teg MiniGame."), 1);
    EXPECT_EQ(logic->LoadRoliki(), 0);
    EXPECT_EQ(log.CountProblems(L"No load file for info roliki. (Data\\Roliki\\Roliki.xml: no such file)"), 1);
}

// The loading runs twice on the same controller, first on a folder without region files and then
// on a complete one, so it also shows that a failed first attempt does not stand in the way of a
// later one.
TEST_F(StoryFolder, ARegionFormThatFailsIsDeletedAndRegionsLoadWithAGoodOne) {
    Mount();
    EXPECT_EQ(logic->LoadRegions(), 0);
    EXPECT_EQ(log.CountProblems(L"Load form for regions"), 1);
    EXPECT_EQ(logic->RegionFrame, nullptr) << "no half-loaded form is kept";
    // ReInit has to cope with a missing region form: here RegionFrame is null, and it still
    // returns 1, as it does later with the form loaded.
    EXPECT_EQ(logic->ReInit(), 1);

    Write("Data/Regions/FormRegion.xml", R"(<Form Name="FormRegion"><Rect Name="R" X="0" Y="0" Width="10" Height="10"/></Form>)");
    WriteScene("Data/Regions/Back_2_reg_1.xml");
    // The second entry has a Name but no Xml. Regions, like levels, are listed by their file, so
    // it adds nothing and one region remains.
    Write("Data/Regions/Regions.xml", R"(<Regions><Region Xml="Back_2_reg_1.xml"/><Region Name="x"/></Regions>)");
    Mount();
    ASSERT_EQ(logic->LoadRegions(), 1);
    EXPECT_NE(logic->RegionFrame, nullptr);
    ASSERT_EQ(logic->Regions.size(), 1u);
    EXPECT_EQ(logic->FindRegionByName(L"BACK_2_REG_1.XML"), logic->Regions[0].get());
    EXPECT_EQ(logic->FindRegionByName(L"Back_2_reg_2.xml"), nullptr);
    EXPECT_EQ(logic->ReInit(), 1);

    // Release gives up the form and the regions together, and a lookup afterwards answers null.
    // The fixture destroys the controller later, so destruction must also work on one that is
    // already released.
    logic->Release();
    EXPECT_EQ(logic->RegionFrame, nullptr);
    EXPECT_TRUE(logic->Regions.empty());
    EXPECT_EQ(logic->FindRegionByName(L"Back_2_reg_1.xml"), nullptr);
}

// Four entries give two mini-games. <game name="Chips"/> is taken although element and attribute
// are in lower case, the nameless entry is skipped, and mg13 is a second MG13 because names are
// compared without case.
TEST_F(StoryFolder, MiniGamesAreNamedAfterTheirEntryAndFoundWithoutCase) {
    Write("Data/MiniGame/MiniGames.xml", R"(<MiniGame><Game Name="MG13"/><Game/><game name="Chips"/>
  <Game Name="mg13"/></MiniGame>)");
    Mount();
    ASSERT_EQ(logic->LoadMiniGames(), 1);
    ASSERT_EQ(logic->MiniGames.size(), 2u);
    EXPECT_EQ(logic->FindMiniGameByName(L"mg13"), logic->MiniGames[0].get());
    EXPECT_EQ(logic->FindMiniGameByName(L"CHIPS"), logic->MiniGames[1].get());
    // An empty name matches nothing, which also shows that the nameless <Game/> was not stored
    // under an empty name.
    EXPECT_EQ(logic->FindMiniGameByName(L""), nullptr);
    EXPECT_EQ(log.CountProblems(L"has no Name"), 1);
    EXPECT_EQ(log.CountProblems(L"mini-game mg13 is listed twice"), 1);
    // The frame answers the neutral values the scenes rely on.
    CBaseMiniGame& frame = *logic->MiniGames[0];
    // A frame that was never started already counts as busy and not done. Finish alone does not
    // change the second answer, so code waiting for the end of a mini-game must ask IsDone and not
    // assume it after Finish.
    EXPECT_TRUE(frame.IsBusy());
    EXPECT_FALSE(frame.IsDone());
    frame.Finish();
    EXPECT_FALSE(frame.IsDone()) << "done once its closing window has finished";
    // The variable frame refers to an object held by logic->MiniGames, so it must not be used
    // after this call.
    logic->Release();
    EXPECT_EQ(logic->FindMiniGameByName(L"MG13"), nullptr);
}

TEST_F(StoryFolder, EachMiniGameEntryGetsThePuzzleClassItsNameIsListedWith) {
    // Puzzle lines as a later puzzle would add them to the list.
    MiniGameClasses().Add<CTestPuzzle>(L"TestPuzzle");
    // A pending line gives a class name as text only, with no type behind it, so the entry falls
    // back to the plain frame and one information line is logged. Both lines go into a list
    // outside the fixture and are not taken out here, so other tests in the same process should
    // not reuse these two names.
    MiniGameClasses().AddPending(L"TestPending", L"CTestPending");
    Write("Data/MiniGame/MiniGames.xml", R"(<MiniGame><Game Name="testpuzzle"/><Game Name="TestPending"/>
  <Game Name="Chips"/></MiniGame>)");
    // LoadMiniGames returns 1 without these files too, as the previous mini-game test shows. Here
    // they are needed because the test ends by demanding that no problem at all was logged.
    CopyMiniGameWindow();
    Mount();
    ASSERT_EQ(logic->LoadMiniGames(), 1);
    ASSERT_EQ(logic->MiniGames.size(), 3u);
    // The entry "testpuzzle" finds the class listed as "TestPuzzle", so this lookup ignores case,
    // while the mini-game keeps the spelling of its entry.
    EXPECT_NE(dynamic_cast<CTestPuzzle*>(logic->MiniGames[0].get()), nullptr);
    EXPECT_EQ(logic->MiniGames[0].get()->GetName(), L"testpuzzle");
    EXPECT_EQ(TypeOf(*logic->MiniGames[1]), typeid(CBaseMiniGame));
    EXPECT_EQ(TypeOf(*logic->MiniGames[2]), typeid(CBaseMiniGame));
    EXPECT_EQ(log.Count(qrncore::LogLevel::Info,
                        L"TestPending: its puzzle class CTestPending is not built yet; a plain CBaseMiniGame stands in"),
              1);
    EXPECT_EQ(log.Count(L"Chips"), 0) << "names outside the list stay silent";
    EXPECT_EQ(log.CountProblems(), 0);
}

// Clip names are compared with case, unlike those of levels, regions and mini-games: FinalLoop and
// finalloop are two clips, and only the first spelling gives a CRolikFinal. Five entries leave
// three clips, as NoFile and the second Intro are dropped.
TEST_F(StoryFolder, ClipsNeedANameAndAFileAndOnlyFinalLoopIsTheFinalClip) {
    Write("Data/Roliki/Roliki.xml", R"(<Roliki>
  <Rolik Name="Intro" File="Intro.xml"/>
  <Rolik Name="NoFile"/>
  <Rolik Name="FinalLoop" File="Final.xml"/>
  <Rolik Name="finalloop" File="Other.xml"/>
  <Rolik Name="Intro" File="Second.xml"/>
</Roliki>)");
    Mount();
    // None of the clip files named in the list is in the folder, yet the call returns 1. The list
    // only records the file names, so a wrong one does not show here.
    ASSERT_EQ(logic->LoadRoliki(), 1);
    ASSERT_EQ(logic->Roliki.size(), 3u);
    // The first entry of a name wins: the file is Intro.xml and not Second.xml.
    EXPECT_EQ(logic->Roliki.at(L"Intro").get()->GetFile(), L"Intro.xml");
    EXPECT_NE(dynamic_cast<CRolikFinal*>(logic->Roliki.at(L"FinalLoop").get()), nullptr);
    EXPECT_EQ(dynamic_cast<CRolikFinal*>(logic->Roliki.at(L"finalloop").get()), nullptr);
    EXPECT_EQ(log.CountProblems(L"NoFile has no File"), 1);
    EXPECT_EQ(log.CountProblems(L"clip Intro is listed twice"), 1);
}

TEST_F(StoryFolder, ItemsTakeTheirModelsPiecesCountsAndTexts) {
    // The entries cover the ways an item can be incomplete. What happens depends on the kind: a
    // find item outlives a missing model file, a free item does not, and a push item needs no
    // model at all.
    Write("Data/Logic/predmets.xml", R"(<Panel><Predmets Def_Key_Text="g" Def_Key_Text_Hint="h">
  <find Name="Key" Model="Data\Models\key3.qrnm" count="5"/>
  <FIND Name="Key11" Model="Data\Models\key11.qrnm"/>
  <find Name="Coin" Model="Data\Models\coin.qrnm" count="0"/>
  <find Name="Ghost" Model="Data\Models\none.qrnm"/>
  <free Name="Free" Model="Data\Models\item.qrnm"/>
  <free Name="Lost" Model="Data\Models\none.qrnm"/>
  <push Name="Bare" TextPanel="t" Count="2" KeyTextTips="tip_bare"/>
  <push Name="Item" Model="Data\Models\item.qrnm"/>
  <push Name="Item" Model=""/>
  <replace Name="R1"><push Name="Item"/><push Name=""/><push Name="Bare"/></replace>
  <replace Name="R2"><push/><push Name=""/></replace>
  <weird Name="W"/>
  <push Model="Data\Models\item.qrnm"/>
</Predmets></Panel>)");
    Mount();
    ASSERT_EQ(logic->LoadPredmets(L"Data\\Logic\\predmets.xml"), 1);

    // A find item looks for meshes by its own name: F_ and the name for the whole, K_, the name
    // and a number for the pieces. Key therefore finds its meshes in key3.qrnm, while Key11 finds
    // no F_Key11 in a file that does exist.
    const SFindPredmetInfo& key = logic->FindPredmets.at(L"Key");
    EXPECT_EQ(key.Model.GetNameModel(), L"F_Key");
    EXPECT_EQ(PieceNames(key), (std::vector<std::wstring>{L"K_Key_01", L"K_Key_02"}));
    EXPECT_EQ(key.Count, 0) << "a pieced item ignores count, silently";
    // "predmet Key" is also part of "predmet Key11", so the first count takes in the warnings of
    // both items. Equal counts, here 1 and 1, mean that none of them belongs to Key alone.
    EXPECT_EQ(log.CountProblems(L"predmet Key"), log.CountProblems(L"predmet Key11")) << "nothing said of Key";
    // The model of Key11 is F_Key11: not in the file, so the item is skipped.
    EXPECT_EQ(logic->FindPredmets.count(L"Key11"), 0u);
    EXPECT_EQ(log.CountProblems(L"No load model for find predmet Key11"), 1);
    const SFindPredmetInfo& coin = logic->FindPredmets.at(L"Coin");
    // The item is kept with its count of 0 and only warned of, so code that uses Count must be
    // ready for zero.
    EXPECT_EQ(coin.Count, 0);
    EXPECT_EQ(log.CountProblems(L"Invalid count object for predmet Coin"), 1);
    // A missing model file leaves the find item in place with an empty model. Key11 is treated
    // differently: its file was found but lacks the mesh, and that removes the item.
    EXPECT_TRUE(logic->FindPredmets.at(L"Ghost").Model.IsEmpty());
    EXPECT_EQ(log.CountProblems(L"find item Ghost: model file"), 1);

    // Free and push items do not look for a mesh of their own name: the item Free gets P_Item,
    // just as the push item Item does from the same file.
    EXPECT_EQ(logic->FreePredmets.at(L"Free").Model.GetNameModel(), L"P_Item");
    EXPECT_EQ(logic->FreePredmets.count(L"Lost"), 0u);
    const SPredmetInfo& bare = logic->PushPredmets.at(L"Bare");
    EXPECT_TRUE(bare.Model.IsEmpty());
    EXPECT_EQ(bare.Count, 2);
    EXPECT_EQ(bare.KeyTextTips, L"tip_bare");
    // The second entry has an empty Model. Had it replaced the first, the model name would be
    // gone.
    EXPECT_EQ(logic->PushPredmets.at(L"Item").Model.GetNameModel(), L"P_Item") << "the first of two stays";
    EXPECT_EQ(log.CountProblems(L"push item Item is listed twice"), 1);
    // The child with the empty name is left out and the others keep the order of the file. R2 has
    // no usable name at all, so it is not stored, and a lookup with at() would throw for it.
    EXPECT_EQ(logic->ReplacePredmets.at(L"R1"), (std::vector<std::wstring>{L"Item", L"Bare"}));
    EXPECT_EQ(logic->ReplacePredmets.count(L"R2"), 0u);
    EXPECT_EQ(log.CountProblems(L"replace item R2 names no push item"), 1);
    EXPECT_EQ(log.CountProblems(L"unknown kind <weird>"), 1);
    EXPECT_EQ(log.CountProblems(L"a <push> item has no Name"), 1);

    EXPECT_EQ(logic->GetPredmetLevelHint(L"Free"), L"") << "only push items have hints";
    EXPECT_EQ(logic->GetPredmetLevelHint(L"Nothing"), L"");
}

// The number follows a fixed "0" and is not padded to a width: piece 9 is K_Key_09 and piece 10 is
// K_Key_010, not K_Key_10. Models with ten or more pieces must name their meshes this way to
// match.
TEST_F(StoryFolder, TheTenthPieceOfAFindItemEndsInZeroTen) {
    Write("Data/Logic/predmets.xml",
          R"(<Panel><Predmets><find Name="Key" Model="Data\Models\key11.qrnm"/></Predmets></Panel>)");
    Mount();
    ASSERT_EQ(logic->LoadPredmets(L"Data\\Logic\\predmets.xml"), 1);
    const std::vector<std::wstring> pieces = PieceNames(logic->FindPredmets.at(L"Key"));
    ASSERT_EQ(pieces.size(), 10u);
    EXPECT_EQ(pieces[8], L"K_Key_09");
    EXPECT_EQ(pieces[9], L"K_Key_010");
}

// Each list here mixes good and bad entries, and the loaders return 1 regardless: a bad entry
// costs a warning and is left out.
TEST_F(StoryFolder, HiddenObjectNamesDialogsAndTheEpisodeList) {
    Write("Data/Logic/hog_predmets.xml", R"(<Predmets DefKeyValue="k"><Predmet Name="A" NameText="t"/>
  <Predmet Name="B"/><Predmet Name="A" NameText="u"/></Predmets>)");
    Write("DataLoc/Episodes/Ep.xml", R"(<Episod Name="Ep"><Back Name="Back_1.xml"><Region Name="R.xml"/></Back></Episod>)");
    Write("DataLoc/Episodes/Empty.xml", R"(<Episod Name="Empty"/>)");
    // The template is stored under the Name inside the file, not under the file name, so Twin.xml
    // collides with Ep.xml.
    Write("DataLoc/Episodes/Twin.xml", R"(<Episod Name="Ep"><Back Name="Other.xml"/></Episod>)");
    Write("Data/Logic/logic.xml", R"(<Logic><EditBox Name="Console"/><Episodes>
  <Episode XML="Ep.xml"/><Episode XML="Empty.xml"/><Episode XML="Gone.xml"/><Episode XML="Twin.xml"/><Episode/>
</Episodes></Logic>)");
    Mount();
    ASSERT_EQ(logic->LoadHogPredmets(L"Data\\Logic\\hog_predmets.xml"), 1);
    EXPECT_EQ(logic->HogPredmetNames.size(), 1u);
    EXPECT_EQ(log.CountProblems(L"<Predmet> entry B has no NameText"), 1);
    EXPECT_EQ(log.CountProblems(L"hidden-object item A is listed twice"), 1);

    // Missing dialogs: logged, and the game goes on with the manager.
    EXPECT_EQ(logic->LoadDialogs(), 1);
    EXPECT_EQ(log.CountProblems(L"No load dialog for gamepanel personages."), 1);
    EXPECT_NE(logic->PanelDialogManager, nullptr);

    log.Clear();
    // LoadLogic returns 1 although one episode file is missing and the back of Ep is in no level
    // list. No steps are loaded in this test; where a step does name the episode, as in the test
    // of broken story data below, the same gaps make it return 0.
    ASSERT_EQ(logic->LoadLogic(L"Data\\Logic\\logic.xml"), 1);
    ASSERT_EQ(logic->Episodes.size(), 1u);
    // The leftover entry shows that the call replaces the contents of the vector and does not
    // append. An unknown episode name empties it as well.
    std::vector<std::wstring> backs{L"stale"};
    logic->CollectEpisodeBackNames(L"Ep", backs);
    EXPECT_EQ(backs, std::vector<std::wstring>{L"Back_1.xml"}) << "the first of two templates named Ep";
    logic->CollectEpisodeBackNames(L"None", backs);
    EXPECT_TRUE(backs.empty());
    EXPECT_EQ(log.CountProblems(L"Empty.xml lists no Back"), 1);
    EXPECT_EQ(log.CountProblems(L"Load episodes from file xml Gone.xml"), 1);
    EXPECT_EQ(log.CountProblems(L"episode Ep (file Twin.xml) is named twice"), 1);
    EXPECT_EQ(log.CountProblems(L"<Episode> entry has no XML"), 1);
    // The story check: the back and the region are in no list.
    EXPECT_EQ(log.CountProblems(L"Episode Ep: back Back_1.xml is not in Levels.xml"), 1);
    EXPECT_EQ(log.CountProblems(L"Episode Ep: region R.xml of back Back_1.xml is not in Regions.xml"), 1);
}

// LoadSteps and LoadPredmets judge their own file alone. Names that point into other lists, and
// also two steps with one name, are checked in LoadLogic, so it has to be called after the loaders
// whose lists it compares.
TEST_F(StoryFolder, TheStoryCheckWarnsOfStepsNamingNothingAndPushItemsWithoutModels) {
    Write("Data/Logic/Steps.xml", R"(<Steps><Level NameStep="S1" Value="NoEpisode"/><Rolik NameStep="S2" Value="NoClip"/>
  <MiniGame NameStep="S3" Value="NoGame"/><Map NameStep="S4"/><Map NameStep="S2"/></Steps>)");
    Write("Data/Logic/predmets.xml", R"(<Panel><Predmets><push Name="Bare"/></Predmets></Panel>)");
    // A bare root is a valid file with no episodes. The failure below therefore comes from step S1
    // alone and not from reading logic.xml.
    Write("Data/Logic/logic.xml", "<Logic/>");
    Mount();
    ASSERT_EQ(logic->LoadSteps(L"Data\\Logic\\Steps.xml"), 1);
    ASSERT_EQ(logic->LoadPredmets(L"Data\\Logic\\predmets.xml"), 1);
    EXPECT_EQ(log.CountProblems(), 0) << "a push item may lack a model";
    // The level step without its episode stops the loading; the rest warns.
    EXPECT_EQ(logic->LoadLogic(L"Data\\Logic\\logic.xml"), 0);
    EXPECT_EQ(log.CountProblems(L"step S1 names the episode \"NoEpisode\""), 1);
    EXPECT_EQ(log.CountProblems(L"step S2 names the clip \"NoClip\""), 1);
    EXPECT_EQ(log.CountProblems(L"step S3 names the mini-game \"NoGame\""), 1);
    EXPECT_EQ(log.CountProblems(L"push item Bare has no model"), 1);
    EXPECT_EQ(log.CountProblems(L"Steps.xml: two steps are named S2"), 1);
    // Of the five messages above only the one about S1 has the level Error. The missing clip, the
    // missing mini-game, the push item without a model and the doubled step name are reported
    // lower and would not stop the loading.
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error), 1) << "only the episode step is an error";
}

// Broken story data that play would pass over, straight to the ending: the
// loading fails, and the log names the file and what is wrong.
TEST_F(StoryFolder, BrokenStoryDataFailsTheLoadingWithTheFileNamed) {
    const std::string story = R"(<Episod Name="Ep1"><Actions><Action Name="a_init"><Open Type="Level" par1="Back_60.xml"/></Action></Actions></Episod>)";
    // The Level element pulls the actions in from a second file, so one episode needs both files:
    // the list of backs is here and the a_init action is in Ep1_Story.xml.
    const std::string episode = R"(<Episod Name="Ep1"><Level File="Ep1_Story.xml"/><Back Name="Back_60.xml"/></Episod>)";
    const std::string steps = R"(<Steps><Level NameStep="Step_002" NameState="InitEpisod" Value="Ep1"/></Steps>)";
    // An empty episodeFile or storyFile means that the file is absent during that case, not that
    // it is written empty. The field logged holds only the part of the message that must appear.
    struct Case {
        const char* name;
        std::string episodeFile, storyFile, stepsFile;
        const wchar_t* logged;
    };
    // Each case breaks one link of the chain from step to episode, story part, action and back. In
    // the case with Back_99.xml in a_init the opening step sits inside an <if>, so the check must
    // also look into conditional branches.
    const Case cases[] = {
        {"Ep1.xml missing", "", story, steps, L"could not be read: Ep1.xml"},
        {"Ep1.xml malformed", "<Episod Name=\"Ep1\"><Back", story, steps, L"could not be read: Ep1.xml"},
        {"Ep1_Story.xml missing", episode, "", steps, L"its part DataLoc\\Episodes\\Ep1_Story.xml"},
        {"a step naming Ep9", episode, story,
         R"(<Steps><Level NameStep="Step_002" NameState="InitEpisod" Value="Ep9"/></Steps>)",
         L"step Step_002 names the episode \"Ep9\""},
        {"a_init opening Back_99.xml", episode,
         R"(<Episod><Actions><Action Name="a_init"><if><RefQual Type="BeginAction" par_i1="1"/><Actions><Open Type="Level" par1="Back_99.xml"/></Actions></if></Action></Actions></Episod>)",
         steps, L"Episode Ep1 (Ep1.xml): action a_init opens back Back_99.xml"},
        {"logic.xml without its root", "", story, steps, L"step Step_002 names the episode \"Ep1\""},
        {"a back the story lacks", R"(<Episod Name="Ep1"><Level File="Ep1_Story.xml"/><Back Name="Back_99.xml"/></Episod>)",
         story, steps, L"Episode Ep1 (Ep1.xml): back Back_99.xml is not in Levels.xml"},
    };
    WriteScene("Data/Level/Back_60.xml");
    Write("Data/Level/Levels.xml", R"(<Levels><Level Xml="Back_60.xml"/></Levels>)");
    Write("Data/Logic/logic.xml", R"(<Logic><Episodes><Episode XML="Ep1.xml"/></Episodes></Logic>)");
    Mount();
    // The levels are loaded once for the whole loop. The cases change only the episode, the story
    // part, the steps and logic.xml, and LoadLogic compares them with this one level, Back_60.xml.
    ASSERT_EQ(logic->LoadLevels(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files of the previous case must go first, or a case that wants one missing would find
        // the old copy. std::filesystem::remove returns false for a path that does not exist, so
        // the first pass, with nothing written yet, is no error.
        std::filesystem::remove(folder_.NativeFile("DataLoc/Episodes/Ep1.xml"));
        std::filesystem::remove(folder_.NativeFile("DataLoc/Episodes/Ep1_Story.xml"));
        if (!c.episodeFile.empty()) Write("DataLoc/Episodes/Ep1.xml", c.episodeFile);
        // Found by the story files' fuzz target: a file whose root is not
        // Logic (a broken declaration swallowed it) was accepted unchecked.
        Write("Data/Logic/logic.xml", std::string(c.name) == "logic.xml without its root"
                                          ? R"(<Story><Episodes><Episode XML="Ep1.xml"/></Episodes></Story>)"
                                          : R"(<Logic><Episodes><Episode XML="Ep1.xml"/></Episodes></Logic>)");
        if (!c.storyFile.empty()) Write("DataLoc/Episodes/Ep1_Story.xml", c.storyFile);
        Write("Data/Logic/Steps.xml", c.stepsFile);
        Mount();
        // Without this, problems of an earlier case would be counted again and the check for
        // exactly one message would fail.
        log.Clear();
        // The steps load even when one names Ep9; the name is compared with the episodes only in
        // LoadLogic.
        ASSERT_EQ(logic->LoadSteps(L"Data\\Logic\\Steps.xml"), 1);
        EXPECT_EQ(logic->LoadLogic(L"Data\\Logic\\logic.xml"), 0);
        EXPECT_EQ(log.CountProblems(c.logged), 1) << testing::PrintToString(log.ProblemTexts());
    }
    // Whole again, it loads.
    Write("Data/Logic/logic.xml", R"(<Logic><Episodes><Episode XML="Ep1.xml"/></Episodes></Logic>)");
    Write("DataLoc/Episodes/Ep1.xml", episode);
    Write("DataLoc/Episodes/Ep1_Story.xml", story);
    Write("Data/Logic/Steps.xml", steps);
    Mount();
    log.Clear();
    ASSERT_EQ(logic->LoadSteps(L"Data\\Logic\\Steps.xml"), 1);
    // The same controller has failed seven times by now, so this also shows that a failed
    // LoadLogic leaves nothing behind that spoils the next one.
    EXPECT_EQ(logic->LoadLogic(L"Data\\Logic\\logic.xml"), 1);
    EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
}

// The tiny story of docs/formats.md, written as a new author would, loads
// through every loader without a warning.
TEST_F(StoryFolder, TheDocumentedTinyStoryLoadsWithoutAWarning) {
    WriteScene("Data/Level/Back_60.xml");
    WriteScene("Data/Regions/Back_60_reg_1.xml");
    Write("Data/Level/Levels.xml", R"(<Levels><Level Xml="Back_60.xml"/></Levels>)");
    Write("Data/Regions/Regions.xml", R"(<Regions><Region Xml="Back_60_reg_1.xml"/></Regions>)");
    Write("Data/Regions/FormRegion.xml",
          R"(<Form Name="FormRegion"><Button Name="B_Close" X="778" Y="150" Width="40" Height="40" Text="X"/></Form>)");
    Write("DataLoc/Episodes/Tiny.xml",
          R"(<Episod Name="Tiny"><Back Name="Back_60.xml"><Region Name="Back_60_reg_1.xml"/></Back></Episod>)");
    Write("Data/Logic/logic.xml", R"(<Logic><Episodes><Episode XML="Tiny.xml"/></Episodes></Logic>)");
    // Final.xml is not written anywhere, and the story still loads without a warning, because the
    // clip list does not open the files it names.
    Write("Data/Roliki/Roliki.xml", R"(<Roliki><Rolik Name="FinalLoop" File="Final.xml"/></Roliki>)");
    Write("Data/MiniGame/MiniGames.xml", "<MiniGame/>");
    // Two level steps name the same episode with different states, InitEpisod and CalculateEpisod.
    // That is allowed; only the NameStep has to be unique.
    Write("Data/Logic/Steps.xml",
          R"(<Steps><Map NameStep="Step_001"/><Level NameStep="Step_002" NameState="InitEpisod" Value="Tiny"/><Level NameStep="Step_003" NameState="CalculateEpisod" Value="Tiny"/><Rolik NameStep="Step_004" Value="FinalLoop"/></Steps>)");
    Write("Data/Logic/predmets.xml", "<Panel><Predmets/></Panel>");
    Write("Data/Logic/hog_predmets.xml", "<Predmets/>");
    // This file makes the difference between silence and the warning about personages that the
    // hidden-object test expects when it is missing.
    Write("Data/Interface/GPDialogs.xml", R"(<Dialogs><Dialog Name="tips_gp"/></Dialogs>)");
    Mount();
    EXPECT_EQ(logic->LoadSteps(L"Data\\Logic\\Steps.xml"), 1);
    EXPECT_EQ(logic->LoadLevels(), 1);
    EXPECT_EQ(logic->LoadRegions(), 1);
    EXPECT_EQ(logic->LoadMiniGames(), 1);
    EXPECT_EQ(logic->LoadRoliki(), 1);
    EXPECT_EQ(logic->LoadPredmets(L"Data\\Logic\\predmets.xml"), 1);
    EXPECT_EQ(logic->LoadHogPredmets(L"Data\\Logic\\hog_predmets.xml"), 1);
    EXPECT_EQ(logic->LoadDialogs(), 1);
    // Comes last because it compares the episode and the steps with the levels, regions,
    // mini-games, clips and items loaded before it.
    EXPECT_EQ(logic->LoadLogic(L"Data\\Logic\\logic.xml"), 1);
    EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
    EXPECT_EQ(logic->Episodes.count(L"Tiny"), 1u);
}

TEST_F(StoryFolder, AMiniGameThatNoSceneOrStepUsesGetsOneWarningNamingIt) {
    // Used by an action's Run step, by a story step and by its puzzle scene's
    // file name; "Spare" by nothing.
    WriteScene("Data/Level/Back_60.xml");
    // The mini-game name is found inside the scene's file name, again without case: "mg7" from the
    // list matches the MG7 in Back_61_MG7.xml.
    WriteScene("Data/Level/Back_61_MG7.xml");
    Write("Data/Level/Levels.xml", R"(<Levels><Level Xml="Back_60.xml"/><Level Xml="Back_61_MG7.xml"/></Levels>)");
    // The Run step says "board" for the entry Board, and the story step further down says "QUIZ"
    // for Quiz. Both count as use, so Spare is the only one of the four left over.
    Write("DataLoc/Episodes/Tiny.xml", R"(<Episod Name="Tiny"><Back Name="Back_60.xml"/><Back Name="Back_61_MG7.xml"/>
  <Actions><Action Name="a_board"><Run Type="MiniGame" par1="board"/></Action></Actions></Episod>)");
    Write("Data/Logic/logic.xml", R"(<Logic><Episodes><Episode XML="Tiny.xml"/></Episodes></Logic>)");
    Write("Data/MiniGame/MiniGames.xml",
          R"(<MiniGame><Game Name="Board"/><Game Name="Quiz"/><Game Name="mg7"/><Game Name="Spare"/></MiniGame>)");
    Write("Data/Logic/Steps.xml", R"(<Steps><Level NameStep="Step_001" NameState="InitEpisod" Value="Tiny"/>
  <MiniGame NameStep="Step_002" Value="QUIZ"/></Steps>)");
    CopyMiniGameWindow();
    Mount();
    ASSERT_EQ(logic->LoadSteps(L"Data\\Logic\\Steps.xml"), 1);
    ASSERT_EQ(logic->LoadLevels(), 1);
    // Must run before LoadLogic, which looks for unused mini-games among those already loaded.
    ASSERT_EQ(logic->LoadMiniGames(), 1);
    ASSERT_EQ(logic->LoadLogic(L"Data\\Logic\\logic.xml"), 1);
    EXPECT_EQ(log.CountProblems(L"MiniGames.xml: the mini-game Spare is used by no scene or step"), 1);
    EXPECT_EQ(log.CountProblems(), 1) << testing::PrintToString(log.ProblemTexts());
}

// The names an episode's steps give are checked at load: each unknown one
// is one warning naming the file that defined the action, the action and the
// name; known names, "a_OpenMap" and a scripted scene's own names say nothing.
TEST_F(StoryFolder, TheStoryCheckNamesEachUnknownNameAStepGivesOnce) {
    WriteScene("Data/Level/Back_60.xml");
    WriteScene("Data/Level/Back_17_MG3.xml");  // a scene with a script
    WriteScene("Data/Regions/Back_60_reg_1.xml");
    Write("Data/Level/Levels.xml", R"(<Levels><Level Xml="Back_60.xml"/><Level Xml="Back_17_MG3.xml"/></Levels>)");
    Write("Data/Regions/Regions.xml", R"(<Regions><Region Xml="Back_60_reg_1.xml"/></Regions>)");
    Write("Data/Regions/FormRegion.xml", R"(<Form Name="FormRegion"/>)");
    Write("Data/Logic/predmets.xml", R"(<Panel><Predmets><push Name="Key"/></Predmets></Panel>)");
    Write("Data/Logic/logic.xml", R"(<Logic><Episodes><Episode XML="Tiny.xml"/></Episodes></Logic>)");
    // A Run of Type Action may name an action of the episode, a back or a region, but ActionE
    // looks only where the step stands. So a_in_back is accepted in a_fine as an Action and
    // reported in a_typos as an ActionE. The step a_nothing appears twice there and is reported
    // once.
    Write("DataLoc/Episodes/Tiny.xml", R"(<Episod Name="Tiny"><Level File="Tiny_Story.xml"/>
  <Actions>
    <Action Name="a_fine">
      <Run Type="Action" par1="a_in_back"/><Run Type="Action" par1="a_OpenMap"/><Run Type="ActionE" par1="a_fine"/>
      <Add Type="Predmet" par1="Key"/><Visible Type="Obj" par1="S_back" par3="Back_60.xml"/>
      <Run Type="End" par1="Back_60.xml" par2="Back_60_reg_1.xml"/><Run Type="End" par1="Episode"/>
    </Action>
    <Action Name="a_typos">
      <Run Type="Action" par1="a_nothing"/><Run Type="Action" par1="a_nothing"/>
      <Run Type="ActionE" par1="a_in_back"/>
      <Run Type="MiniGame" par1="NoGame"/><Run Type="Rolik" par1="NoClip"/><Delete Type="Predmet" par1="NoItem"/>
      <Visible Type="Obj" par1="S_none" par3="Back_60.xml"/><Update Type="Obj" par1="S_back" par2="Back_99.xml"/>
      <Run Type="End" par1="Back_60.xml" par2="Back_60_reg_9.xml"/>
    </Action>
  </Actions>
  <Back Name="Back_60.xml"><Region Name="Back_60_reg_1.xml"/><Actions>
    <Action Name="a_in_back">
      <Visible Type="Sadanie_simple" par1="find" par2="NoTask"/><Run Type="ActionE" par1="a_script_only"/>
      <Visible Type="ObjTri" par1="S_back"/>
    </Action>
  </Actions></Back>
  <Back Name="Back_17_MG3.xml"><Actions>
    <Action Name="a_start"><Run Type="ActionE" par1="a_script_only"/></Action>
  </Actions></Back></Episod>)");
    // This typo sits in the story part, so its warning must name Tiny_Story.xml, although the
    // action ends up in the same episode as those of Tiny.xml.
    Write("DataLoc/Episodes/Tiny_Story.xml", R"(<Episod><Actions>
    <Action Name="a_story"><Run Type="Action" par1="a_story_typo"/></Action>
  </Actions></Episod>)");
    Mount();
    ASSERT_EQ(logic->LoadLevels(), 1);
    ASSERT_EQ(logic->LoadRegions(), 1);
    ASSERT_EQ(logic->LoadPredmets(L"Data\\Logic\\predmets.xml"), 1);
    // From here on the log holds only what LoadLogic reports, which the total at the end depends
    // on.
    log.Clear();
    ASSERT_EQ(logic->LoadLogic(L"Data\\Logic\\logic.xml"), 1);

    const std::wstring tiny = L"Episode Tiny (DataLoc\\Episodes\\Tiny.xml): action ";
    // S_back is reported as a hit mesh but not as an object: Obj and ObjTri are looked up
    // separately. The action a_script_only is reported for Back_60.xml alone, because the other
    // back with the same step has a script that may answer it.
    const std::wstring told[] = {
        tiny + L"a_typos runs the action \"a_nothing\", which no episode, back or region action defines",
        L"Episode Tiny (DataLoc\\Episodes\\Tiny_Story.xml): action a_story runs the action \"a_story_typo\"",
        tiny + L"a_typos runs the episode action \"a_in_back\", which the episode does not define",
        tiny + L"a_typos starts the mini-game \"NoGame\", which MiniGames.xml lacks",
        tiny + L"a_typos plays the clip \"NoClip\", which Roliki.xml lacks",
        tiny + L"a_typos names the item \"NoItem\", which predmets.xml does not list",
        tiny + L"a_typos names the object \"S_none\", which the back Back_60.xml lacks",
        tiny + L"a_typos names the back \"Back_99.xml\", which the episode does not list",
        tiny + L"a_typos names the region \"Back_60_reg_9.xml\", which the episode does not list under the back "
               L"Back_60.xml",
        tiny + L"a_in_back of Back_60.xml shows the task \"find/NoTask\", which the Info of the back Back_60.xml lacks",
        tiny + L"a_in_back of Back_60.xml runs the action \"a_script_only\", which the back Back_60.xml does not "
               L"define (and it has no script to answer it)",
        tiny + L"a_in_back of Back_60.xml names the hit mesh \"S_back\", which the back Back_60.xml lacks",
    };
    for (const std::wstring& line : told) EXPECT_EQ(log.CountProblems(line), 1) << qrncore::WideToUtf8(line);
    // Twelve lines are expected and twelve found in total, so the valid names in a_fine and the
    // scripted back caused no warning.
    EXPECT_EQ(log.CountProblems(L"Episode Tiny"), static_cast<int>(std::size(told)))
        << testing::PrintToString(log.ProblemTexts());
}
