// Every kind of step the episode file may hold, each giving a name that no
// file defines: the story check names each one at load, in one warning that
// gives the file, the action and the name. The kinds that give no name to
// check are listed apart, so that a kind added to the step tables must be
// placed in one list or the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "Common/CoreServices.h"
#include "Levels/BackStepTable.h"
#include "Logic/ActionKeywords.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/TextManager.h"
#include "StoryFolder.h"

using storytest::StoryFolder;

namespace {

// Loads a tiny story once for each row of a table and checks that the step in that row, which
// gives one unknown name, brings exactly one warning. EpisodeFile places the step in an action of
// the episode, its back or its region, and the loader lambda writes that file and loads the story
// again. The levels, regions, items, texts and sounds are loaded once beforehand, since the story
// check looks names up in them. Each row also puts its command and type codes in a set, and at the
// end every kind that is carried out must be in that set or in the list of unchecked kinds.
enum class EPlace { Episode, Back, Region };

// One row of the table. The command becomes the element's name and the type its Type attribute, so
// the row Run, Sound, par1="NoSound" is loaded as <Run Type="Sound" par1="NoSound"/>.
struct SNamedStep {
    // Also looked up with ActionCommandCode, as the type is with ActionTypeCode, so both must be
    // spelled as the keyword tables have them.
    const char* command;
    const char* type;
    // Put into the XML as it stands, so it must be well formed. Where a step takes several names,
    // the others have to exist or a second warning would come: MoveSpline gives S_back, which the
    // scene has, and S_none, which it lacks.
    const char* parameters;  // the step's attributes besides Type
    // Matters to the result: the same kind of step is checked against what its place can see. A
    // Path step in the region, for example, is told with the region's own path file.
    EPlace place;
    // It needs to be long enough to tell the kinds apart. "opens the task" and "deletes the task"
    // differ only in the verb, and both name find/NoTask.
    const wchar_t* told;     // part of the one warning
};

// Nothing but Back_60.xml (with the region Back_60_reg_1.xml and the task
// find/Key), the action a_fine, the item Key, the sound Otkrytie_okna and the
// texts k_game_text/t_find and k_gallery/t_board exist: no mini-game, clip,
// dialog or path object.
const SNamedStep kNamed[] = {
    {"Visible", "ObjTri", R"(par1="S_none")", EPlace::Back, L"names the hit mesh \"S_none\""},
    {"Visible", "Obj", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Visible", "TopText", R"(par1="t_none")", EPlace::Back, L"shows the text \"k_game_text/t_none\""},
    // A key of the game texts, looked up in the group the step names.
    {"Visible", "TopText", R"(par1="t_find" par2="k_gallery")", EPlace::Back, L"shows the text \"k_gallery/t_find\""},
    {"Visible", "Sadanie_simple", R"(par1="find" par2="NoTask")", EPlace::Back, L"shows the task \"find/NoTask\""},
    {"Visible", "Sadanie_complex", R"(par1="find" par2="NoTask")", EPlace::Episode,
     L"shows the task of pieces \"find/NoTask\", which the Info of no back or region of the episode holds"},
    {"Open", "Sadanie_simple", R"(par1="find" par2="NoTask")", EPlace::Back,
     L"opens the task \"find/NoTask\", which the Info of no back or region of the episode holds"},
    {"Open", "Sadanie_complex", R"(par1="find" par2="NoTask")", EPlace::Region,
     L"opens the task of pieces \"find/NoTask\", which the Info of no back or region of the episode holds"},
    {"Open", "Level", R"(par1="Back_99.xml")", EPlace::Episode, L"opens back Back_99.xml, which is not in Levels.xml"},
    {"OpenAlwaysPick", "Sadanie_simple", R"(par1="find" par2="NoTask")", EPlace::Episode,
     L"opens the task \"find/NoTask\", which the Info of no back or region of the episode holds"},
    {"OpenAlwaysPick", "Sadanie_complex", R"(par1="find" par2="NoTask")", EPlace::Back,
     L"opens the task of pieces \"find/NoTask\""},
    {"Add", "Predmet", R"(par1="NoItem")", EPlace::Back, L"names the item \"NoItem\""},
    {"Add", "Music", R"(par1="NoSound")", EPlace::Episode, L"plays the sound \"NoSound\""},
    {"Add", "GlobalAmbientSound", R"(par1="NoSound")", EPlace::Episode, L"plays the sound \"NoSound\""},
    {"Add", "TruncateAlpha", R"(par1="S_back" par2="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Add", "Dialog", R"(par1="Data\Dialogs\NoDialog.xml")", EPlace::Back,
     L"loads the dialog \"Data\\Dialogs\\NoDialog.xml\", which no data folder holds"},
    {"Delete", "Sadanie_simple", R"(par1="find" par2="NoTask")", EPlace::Back, L"deletes the task \"find/NoTask\""},
    {"Delete", "Sadanie_complex", R"(par1="find" par2="NoTask")", EPlace::Episode,
     L"deletes the task of pieces \"find/NoTask\""},
    {"Delete", "Predmet", R"(par1="NoItem")", EPlace::Episode, L"names the item \"NoItem\""},
    {"Run", "MiniGame", R"(par1="NoGame")", EPlace::Back, L"starts the mini-game \"NoGame\""},
    {"Run", "End", R"(par1="Back_99.xml")", EPlace::Episode, L"names the back \"Back_99.xml\""},
    {"Run", "Action", R"(par1="a_nothing")", EPlace::Back, L"runs the action \"a_nothing\""},
    {"Run", "ActionE", R"(par1="a_nothing")", EPlace::Back,
     L"runs the action \"a_nothing\", which the back Back_60.xml does not define"},
    {"Run", "Beg", R"(par2="Back_60_reg_9.xml")", EPlace::Back, L"names the region \"Back_60_reg_9.xml\""},
    {"Run", "Region", R"(par1="Back_60_reg_9.xml")", EPlace::Back,
     L"names the region \"Back_60_reg_9.xml\", which the episode does not list under the back Back_60.xml"},
    {"Run", "CameraMove", R"(par1="start" par2="S_none" par3="a_fine")", EPlace::Back, L"names the object \"S_none\""},
    {"Run", "Pause", R"(par1="a_nothing" par_i1="500")", EPlace::Back, L"runs the action \"a_nothing\""},
    {"Run", "Path", R"(par1="NoPath")", EPlace::Region,
     L"names the path object \"NoPath\", which Data\\Regions\\Back_60_reg_1_path.xml lacks"},
    {"Stop", "Path", R"(par1="NoPath")", EPlace::Back, L"names the path object \"NoPath\""},
    {"Run", "Particle", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Run", "ParticleEffect", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Run", "MoveTexture", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Run", "MoveSpline", R"(par1="S_back" par2="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Run", "AnimModelLoop", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Run", "FrameAnim", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Run", "Animation", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Run", "VideoObj", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Run", "MaxAnim", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Run", "AnimationList", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Run", "AmbientSound", R"(par1="NoSound")", EPlace::Episode, L"plays the sound \"NoSound\""},
    {"Run", "Sound", R"(par1="NoSound")", EPlace::Back, L"plays the sound \"NoSound\""},
    {"Run", "Musik", R"(par1="NoSound")", EPlace::Back, L"plays the sound \"NoSound\""},
    {"Run", "Music", R"(par1="NoSound")", EPlace::Episode, L"plays the sound \"NoSound\""},
    {"Run", "Rolik", R"(par1="NoClip")", EPlace::Episode, L"plays the clip \"NoClip\""},
    {"Run", "GlobalAmbientSound", R"(par1="k_level" par2="Back_99.xml")", EPlace::Back,
     L"names the back \"Back_99.xml\""},
    {"Cursor", "SetPredmet", R"(par1="NoItem")", EPlace::Episode, L"names the item \"NoItem\""},
    {"Update", "Obj", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"VisibleMask", "ObjTri", R"(par1="S_" par2="Back_99.xml")", EPlace::Episode, L"names the back \"Back_99.xml\""},
    {"VisibleMask", "Obj", R"(par1="S_" par3="Back_60.xml" par4="Back_60_reg_9.xml")", EPlace::Episode,
     L"names the region \"Back_60_reg_9.xml\""},
    {"Stop", "Particle", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Stop", "ParticleEffect", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Stop", "MoveTexture", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Stop", "MoveSpline", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Stop", "AnimModelLoop", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Stop", "FrameAnim", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Stop", "Animation", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Stop", "VideoObj", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Stop", "MaxAnim", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"Stop", "Morf", R"(par1="S_none" par_i1="3")", EPlace::Back, L"names the object \"S_none\""},
    {"Stop", "AmbientSound", R"(par1="NoSound")", EPlace::Back, L"plays the sound \"NoSound\""},
    {"Stop", "Musik", R"(par1="NoSound")", EPlace::Episode, L"plays the sound \"NoSound\""},
    {"Stop", "Sound", R"(par1="NoSound")", EPlace::Back, L"plays the sound \"NoSound\""},
    {"Stop", "GlobalAmbientSound", R"(par1="k_level" par2="Back_99.xml")", EPlace::Back,
     L"names the back \"Back_99.xml\""},
    {"Render2D", "Obj", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"TopRender", "Obj", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
    {"SetTextTips", "Sadanie_simple", R"(par1="find" par2="NoTask")", EPlace::Back,
     L"sets the tip of the task \"find/NoTask\""},
    {"SetTextTips", "Sadanie_complex", R"(par1="find" par2="NoTask")", EPlace::Episode,
     L"sets the tip of the task of pieces \"find/NoTask\""},
    {"SetTextTips", "Sadanie_complex_kusok", R"(par1="find" par2="NoTask" par_i1="1")", EPlace::Back,
     L"sets the tip of the task of pieces \"find/NoTask\""},
    {"Sinhronize", "ParticleEffect", R"(par1="S_none")", EPlace::Back, L"names the object \"S_none\""},
};

// The kinds whose names are not the story's to check: no name at all, a name
// the step itself defines, a name a profile stores freely, or a cursor or
// panel mode.
const std::pair<const char*, const char*> kNotChecked[] = {
    {"Update", "Music"},          {"Stop", "Music"},           {"Stop", "MiniGame"},
    {"Cursor", "Predmet"},        {"Run", "Dialog"},           {"Stop", "Dialog"},
    {"Add", "AmbientSoundGroup"}, {"Open", "Page"},            {"Open", "MapLevel"},
    {"Delete", "MapLevel"},
    {"Visible", "GamePanel"},     {"Cursor", "SetType"},
};

// Gives the text of an episode with one back and one region, each with an action of its own. The
// step goes in unescaped and may be several elements in a row, as the check of good names uses it.
std::string EpisodeFile(const std::string& step, EPlace place) {
    // Gives the step at the chosen place and an empty string at the other two, so those actions
    // exist but hold nothing that could be warned about.
    auto at = [&](EPlace here) { return place == here ? step : std::string(); };
    // The action a_fine is there for each place, because rows such as CameraMove need the name of
    // an action that exists.
    return R"(<Episod Name="Tiny">
  <Actions><Action Name="a_fine"><Run Type="End" par1="Episode"/></Action><Action Name="a_ep">)" + at(EPlace::Episode) + R"(</Action></Actions>
  <Back Name="Back_60.xml"><Actions><Action Name="a_in_back">)" + at(EPlace::Back) + R"(</Action></Actions>
    <Region Name="Back_60_reg_1.xml"><Actions><Action Name="a_in_region">)" + at(EPlace::Region) + R"(</Action></Actions></Region>
  </Back></Episod>)";
}

}  // namespace

TEST_F(StoryFolder, EveryKindOfStepThatNamesWhatNoFileDefinesIsToldAtLoad) {
    // Serves the back and the region alike. It defines the object S_back and, through the find
    // group of its Info, the task find/Key; names beside these are unknown to the check.
    const std::string scene = R"(<Level FileRender="Data\Models\scene.qrnm" FileTriangle="Data\Models\scene.qrnt">
<RenderObject><Object NameModel="S_back"/></RenderObject><Info><find><Object Name="Key" ind="0"/></find></Info></Level>)";
    Write("Data/Level/Back_60.xml", scene);
    Write("Data/Regions/Back_60_reg_1.xml", scene);
    Write("Data/Level/Levels.xml", R"(<Levels><Level Xml="Back_60.xml"/></Levels>)");
    Write("Data/Regions/Regions.xml", R"(<Regions><Region Xml="Back_60_reg_1.xml"/></Regions>)");
    Write("Data/Regions/FormRegion.xml", R"(<Form Name="FormRegion"/>)");
    // Key is an item here and a task in the scene's Info, two separate lists: Add Predmet is
    // checked against this one and Open Sadanie_simple against the other.
    Write("Data/Logic/predmets.xml", R"(<Panel><Predmets><push Name="Key"/></Predmets></Panel>)");
    Write("Data/Logic/logic.xml", R"(<Logic><Episodes><Episode XML="Tiny.xml"/></Episodes></Logic>)");
    Write("DataLoc/Sounds/Sounds.xml",
          R"(<Sounds Folder="DataLoc\Sounds"><Sound Name="Otkrytie_okna" File="window_open.wav" Group="0"/></Sounds>)");
    std::filesystem::copy_file(std::filesystem::path(QRN_SOURCE_ROOT) / "Demo/DataLoc/Sounds/window_open.wav",
                               folder_.NativeFile("DataLoc/Sounds/window_open.wav"));
    // Two groups, so that a key can exist in one and be missing in the other: t_find is in
    // k_game_text only, and asking for it in k_gallery has to be told.
    Write("DataLoc/Texts.xml", R"(<Texts><Group Name="k_game_text"><Text Key="t_find">Find</Text></Group>
<Group Name="k_gallery"><Text Key="t_board">Board</Text></Group></Texts>)");
    Mount();
    // The lists have to be loaded before the first LoadLogic. Without them the good names would be
    // unknown too, and a row could bring more than its one warning.
    ASSERT_TRUE(core_->GetTextManager()->Load(L"DataLoc\\Texts.xml"));
    ASSERT_EQ(logic->LoadLevels(), 1);
    ASSERT_EQ(logic->LoadRegions(), 1);
    ASSERT_EQ(logic->LoadPredmets(L"Data\\Logic\\predmets.xml"), 1);
    qrngame::CGameSoundSystem* sounds = CoreSound(core_.get());
    ASSERT_NE(sounds, nullptr);
    ASSERT_EQ(sounds->LoadSounds(L"DataLoc\\Sounds\\Sounds.xml"), 1);

    // The story loaded again with the episode holding `steps` at `place`.
    const auto loadWith = [&](const std::string& steps, EPlace place) {
        // Overwrites the episode of the row before. The other files stay as they were, so the only
        // difference between two loads is the step and its place.
        Write("DataLoc/Episodes/Tiny.xml", EpisodeFile(steps, place));
        Mount();
        // Comes after Mount and right before the load, so the counts below cover this row's load
        // alone.
        log.Clear();
        return logic->LoadLogic(L"Data\\Logic\\logic.xml");
    };
    // Pairs of command and type codes. Being a set, it takes a kind that has two rows, such as
    // Visible TopText, without harm.
    std::set<std::pair<uint32_t, uint32_t>> listed;
    for (const SNamedStep& row : kNamed) {
        const std::string step = std::string("<") + row.command + " Type=\"" + row.type + "\" " + row.parameters + "/>";
        SCOPED_TRACE(step);
        listed.emplace(ActionCommandCode(row.command), ActionTypeCode(row.type));
        // An unknown name is a warning and not a failure: the story still loads and LoadLogic
        // answers 1.
        ASSERT_EQ(loadWith(step, row.place), 1);
        EXPECT_EQ(log.CountProblems(row.told), 1) << testing::PrintToString(log.ProblemTexts());
        // The line above looks for the expected words; this one counts whatever is told about the
        // episode. Both being 1 means that the step is told once and nothing else is told beside
        // it.
        EXPECT_EQ(log.CountProblems(L"Episode Tiny"), 1) << testing::PrintToString(log.ProblemTexts());
    }
    // The same steps with names that exist say nothing: here the sound list,
    // the task and the texts, which the table above gives wrong (a text of
    // another group than the game texts, where the step names it).
    ASSERT_EQ(loadWith(R"(<Run Type="Sound" par1="Otkrytie_okna"/><Open Type="Sadanie_simple" par1="find" par2="Key"/>
<Visible Type="TopText" par1="T_FIND"/><Visible Type="TopText" par1="t_board" par2="k_gallery"/>)",
                       EPlace::Back),
              1);
    // Four steps with good names bring nothing. T_FIND is found although the file has t_find, so
    // case does not count in a text's key, and t_board is found because its step names the group
    // k_gallery.
    EXPECT_EQ(log.CountProblems(L"Episode Tiny"), 0) << testing::PrintToString(log.ProblemTexts());

    // Every kind a step table carries out is in one list or the other.
    for (const auto& [command, type] : kNotChecked) listed.emplace(ActionCommandCode(command), ActionTypeCode(type));
    // Kinds that count as carried out whether or not the back table has a handler for them. A kind
    // that only the episode carries out has to be added here by hand, or the loop below passes
    // over it.
    const std::pair<uint32_t, uint32_t> episodeOnly[] = {
        {kCommandOpen, kTypeLevel}, {kCommandAdd, kTypeMusic}, {kCommandAdd, kTypeGlobalAmbientSound}};
    // Both bounds are included and are taken as the highest codes. A command or type with a code
    // above them would not be visited, so the bounds must move along with the tables.
    for (uint32_t command = 0; command <= kCommandSinhronize; ++command)
        for (uint32_t type = 0; type <= kTypeGlobalAmbientSound; ++type) {
            const bool carried = FindBackStepHandler(command, type) != nullptr ||
                                 std::find(std::begin(episodeOnly), std::end(episodeOnly),
                                           std::pair{command, type}) != std::end(episodeOnly);
            // Reads as "if carried out, then listed". A pair that nothing carries out passes, and
            // so does a listed kind without a handler, since the check goes in one direction only.
            EXPECT_TRUE(!carried || listed.count({command, type})) << "command " << command << ", type " << type;
        }
}
