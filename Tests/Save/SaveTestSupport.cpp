/*
 * Gives the save tests their scratch folder, their sample profiles and raw byte access to files.
 * While a folder object lives, the global g_saveDir names its directory, so a test builds one
 * before it loads or saves anything. A test can then plant bytes, run the save code, and compare
 * what is left on disk. The file helpers report no errors themselves: a failed read, write or
 * listing shows up only in the result.
 */
#include "SaveTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Shell/AppGlobals.h"

namespace fs = std::filesystem;

// ADD_FAILURE marks the test failed but does not stop it, so the constructor still runs on and
// sets g_saveDir.
CTempSaveFolder::CTempSaveFolder() {
    if (folder_.Native().empty()) ADD_FAILURE() << "Cannot create a temporary save folder";
    g_saveDir = folder_.Wide();
}

// The body runs before folder_ is destroyed, so g_saveDir stops naming the directory first. It is
// cleared, not restored, so two of these must not overlap.
CTempSaveFolder::~CTempSaveFolder() { g_saveDir.clear(); }

SUserInfo MakeNamedProfile(const std::wstring& name) {
    SUserInfo profile;
    profile.Name = name;
    // This runs after the name is set, so callers that look for the name rely on Clear() leaving
    // it alone.
    profile.Clear();
    return profile;
}

SUserInfo MakePopulatedProfile() {
    SUserInfo p;
    p.Name = L"Ann \u00C9mile \U0001F600";  // a non-BMP character: a surrogate pair on disk
    p.StepName = L"Step_003";
    p.EpisodeName = L"Episode_02";
    p.SoundVolume = 0.5f;
    p.EffectVolume = 0.25f;
    p.MusikVolume = 0.75f;
    p.TutorialHints = 0;
    p.UseWindowsCursor = 1;
    p.Width = 1280;
    p.Height = 720;
    p.Wide = 1;
    p.FullScreen = 1;
    p.AfterHogPredmet = L"Key_Gold";

    // A reference, so the lines below fill p itself.
    SEpisodState& e = p.EpisodState;
    e.Name = L"Episode_02";
    e.CurrentBack = L"Back_05";
    e.CurrentBackArg = 1;
    e.Reserved1 = 7;
    e.Reserved2 = -3;
    e.End = 2;
    SBackProgress back5;
    back5.End = 3;
    back5.Beg = 1;
    back5.RegionEnd = {{L"Reg_A", 2}, {L"Reg_B", 0}};
    back5.RegionBeg = {{L"Reg_A", 1}};
    e.Progress[L"Back_05"] = back5;
    // An entry with default contents, which is different from having no entry.
    e.Progress[L"Back_06"] = SBackProgress{};
    e.SimpleTasks[L"find"] = {{L"Lamp", 1, L"Find the lamp"}, {L"Rope", 3, L""}};
    e.SimpleTasks[L"push"] = {{L"Lever", 1, L"Pull the lever"}};
    SComplexTask vase{L"Vase", 1, 1, {{1, 1, 2, L"Shard one"}, {2, 0, 0, L""}}, L"Mend the vase"};
    e.ComplexTasks[L"hog"] = {vase};
    e.ComplexTasks[L"find"] = {SComplexTask{L"Map", 3, 0, {}, L""}};
    auto action = [](const std::wstring& name, int ref) {
        SActionInfo a;
        a.Name = name;
        a.Ref = ref;
        return a;
    };
    e.Actions.Actions[L"a_OpenMap"] = action(L"a_OpenMap", 1);
    e.Actions.Actions[L"gpanel_mc_Key_Box"] = action(L"gpanel_mc_Key_Box", 2);
    SBackActionTable backActions;
    backActions.Actions[L"click_door"] = action(L"click_door", 3);
    backActions.Regions[L"Reg_A"][L"open_lid"] = action(L"open_lid", 1);
    e.Actions.Backs[L"Back_05"] = backActions;
    e.Actions.Backs[L"Back_06"] = SBackActionTable{};

    SBackSaveInfo& save = p.GetOrCreateBackSave(L"Back_05");
    save.SetVisible(L"Door", nullptr, 1);
    save.SetState(L"Door", nullptr, 5);
    save.SetPosition(L"Door", nullptr, {1.0f, 2.0f, 3.0f});
    save.SetRegionOpen(L"Reg_A", nullptr, L"Lid_hit", 1);
    save.SetRegionInt(L"Reg_A", nullptr, L"Lid_hit", 42);
    save.SetRegionFloat(L"Reg_A", nullptr, L"Lid_hit", 0.5f);
    save.SetRegionMark(L"Reg_A", L"Coin", nullptr, 0);
    SBaseSaveInfo* empty = nullptr;
    // Called only to create a region with nothing set in it; the returned pointer is not used.
    save.FindOrCreateRegion(L"Reg_Empty", empty);
    p.GetOrCreateBackSave(L"Back_06");

    p.Counters = {{L"Key_Gold", 1}, {L"Coin", 3}, {L"Gem \U0001F48E", 2}};
    p.ExtraValues[L"bonus"] = 5;
    p.Back18ClipFlag = 1;
    // The second page name fills its 60-byte field exactly (29 units).
    p.DiaryPages = {L"Page_01", L"ABCDEFGHIJKLMNOPQRSTUVWXYZ012"};
    p.DiaryPage = 2;
    p.MapLocations = {L"Harbor", L"Lighthouse"};
    p.MapCurrentLocation = L"Harbor";
    p.Collectibles = {3, 7, 12};
    p.CurrentRolik = L"Rolik_04";
    p.Difficulty = 2;
    p.CollectibleCount = 3;
    p.ReservedInt = 9;
    p.MapHintStage = 2;
    p.MapUnlocked = 1;
    p.MapShowLocations = 0;
    p.MapShowFlashka = 1;
    p.HintTimer = 12.5f;
    p.HogHintTimer = 3.25f;
    p.SkipTimer = 60.0f;
    p.GameCompleted = 1;
    p.CurrentGame = 2;
    p.BonusUnlockCount = 1;
    p.MusicTrack = 3;
    p.MusicLevel = 0.8f;
    p.MusicRestartTimer = 4.5f;
    return p;
}

// A file that cannot be opened gives an empty string, just as an empty file does; FileExists tells
// them apart.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces earlier contents. The folder must already exist, or nothing is written.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::vector<std::string> ListNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder sets ec and gives an empty list instead of throwing. Subfolders are listed
    // too.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // Directory order is unspecified. Sorting is by byte value, so "Hal.dat" comes before
    // "cut.dat".
    std::sort(names.begin(), names.end());
    return names;
}
