// The profile list on disk: loading, saving, deleting, the files it cannot
// play (set aside, never deleted), the name rules and the file each profile
// remembers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <limits>

#include "QRNCore/Utf.h"
#include "Save/ProfileName.h"
#include "Save/UserList.h"
#include "SaveTestSupport.h"
#include "Support/LogCatcher.h"

namespace {

std::string Encode(const SUserInfo& profile) {
    std::string bytes;
    EXPECT_TRUE(CUserList::WriteUser(profile, bytes));
    return bytes;
}

void PutProfileFile(const CTempSaveFolder& folder, const std::string& fileName,
                    const SUserInfo& profile) {
    std::filesystem::create_directories(folder.Users());
    WriteBytes(folder.UserFile(fileName), Encode(profile));
}

std::wstring NameInFile(const std::string& path) {
    SUserInfo profile;
    EXPECT_TRUE(CUserList::ReadUser(profile, ReadBytes(path)));
    return profile.Name;
}

}  // namespace

TEST(UserList, NoUsersFolderIsCreatedAndTheListIsEmpty) {
    CTempSaveFolder folder;
    CUserList list;
    EXPECT_EQ(list.Load(), 1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Users()));
}

TEST(UserList, SaveCurrentWritesAndALaterLoadFindsIt) {
    CTempSaveFolder folder;
    SUserInfo bob = MakeNamedProfile(L"Bob");
    bob.Difficulty = 2;
    {
        CUserList list;
        list.Load();
        EXPECT_TRUE(list.SaveCurrent(bob));
        EXPECT_EQ(list.GetCount(), 1);
        EXPECT_TRUE(list.SaveCurrent(SUserInfo{}));  // no name: nothing written or added
        EXPECT_EQ(list.GetCount(), 1);
    }
    EXPECT_EQ(ListNames(folder.Users()), std::vector<std::string>{"Bob.dat"});
    CUserList list;
    list.Load();
    SUserInfo found;
    EXPECT_EQ(list.FindByName(L"BOB", found), 0);
    EXPECT_EQ(found, bob);
    SUserInfo untouched = MakeNamedProfile(L"x");
    EXPECT_EQ(list.FindByName(L"Alice", untouched), -1);
    EXPECT_EQ(untouched.Name, L"x");
    EXPECT_FALSE(list.GetByIndex(1, found));
    EXPECT_FALSE(list.GetByIndex(-1, found));
}

TEST(UserList, ListsDatFilesInAnyCaseInNameOrderAndSkipsOthers) {
    CTempSaveFolder folder;
    PutProfileFile(folder, "b.DAT", MakeNamedProfile(L"Bea"));
    PutProfileFile(folder, "a.dat", MakeNamedProfile(L"Al"));
    PutProfileFile(folder, "c.dat.tmp", MakeNamedProfile(L"Cy"));
    PutProfileFile(folder, "d.txt", MakeNamedProfile(L"Di"));
    std::filesystem::create_directories(folder.UserFile("dir.dat"));
    ASSERT_EQ(::mkfifo(folder.UserFile("pipe.dat").c_str(), 0600), 0);  // would block if read
    testsupport::LogCatcher log;
    CUserList list;
    list.Load();
    std::vector<std::wstring> names;
    list.GetNames(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Al", L"Bea"}));
    EXPECT_FALSE(list.HasUnreadable());
    EXPECT_EQ(log.CountProblems(L"not a regular file"), 2) << "the folder and the pipe are skipped aloud";
}

TEST(UserList, NameComesFromInsideTheFileAndSavingKeepsThatFile) {
    CTempSaveFolder folder;
    PutProfileFile(folder, "other.dat", MakeNamedProfile(L"Carla"));
    CUserList list;
    list.Load();
    SUserInfo carla;
    ASSERT_EQ(list.FindByName(L"carla", carla), 0);
    carla.StepName = L"Step_002";
    EXPECT_TRUE(list.SaveCurrent(carla));
    EXPECT_EQ(ListNames(folder.Users()), std::vector<std::string>{"other.dat"});
    SUserInfo onDisk;
    ASSERT_TRUE(CUserList::ReadUser(onDisk, ReadBytes(folder.UserFile("other.dat"))));
    EXPECT_EQ(onDisk.StepName, L"Step_002");
}

TEST(UserList, CaseVariantNameReplacesTheEntryAndItsFile) {
    CTempSaveFolder folder;
    CUserList list;
    list.Load();
    list.SaveCurrent(MakeNamedProfile(L"Bob"));
    EXPECT_TRUE(list.SaveCurrent(MakeNamedProfile(L"BOB")));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetProfile(0).Name, L"BOB");
    // One file, the first one, now holding the new case of the name.
    EXPECT_EQ(ListNames(folder.Users()), std::vector<std::string>{"Bob.dat"});
    EXPECT_EQ(NameInFile(folder.UserFile("Bob.dat")), L"BOB");
}

TEST(UserList, DeletedProfileNeverComesBack) {
    CTempSaveFolder folder;
    PutProfileFile(folder, "keeper.dat", MakeNamedProfile(L"Dora"));
    PutProfileFile(folder, "Eve.dat", MakeNamedProfile(L"Eve"));
    {
        CUserList list;
        list.Load();
        list.DeleteUser(L"DORA");  // deletes the file it was read from
        list.DeleteUser(L"nobody");
        EXPECT_EQ(list.GetCount(), 1);
    }  // the destructor saves every remaining profile
    EXPECT_EQ(ListNames(folder.Users()), std::vector<std::string>{"Eve.dat"});
    CUserList list;
    list.Load();
    std::vector<std::wstring> names;
    list.GetNames(names);
    EXPECT_EQ(names, std::vector<std::wstring>{L"Eve"});
}

TEST(UserList, NameExistsTrimsAndIgnoresCaseWhileFindByNameDoesNotTrim) {
    CTempSaveFolder folder;
    CUserList list;
    list.Load();
    list.SaveCurrent(MakeNamedProfile(L" Fay "));
    EXPECT_TRUE(list.NameExists(L"fay"));
    EXPECT_TRUE(list.NameExists(L"  FAY"));
    EXPECT_FALSE(list.NameExists(L"Fa"));
    SUserInfo out;
    EXPECT_EQ(list.FindByName(L"fay", out), -1);
    EXPECT_EQ(list.FindByName(L" FAY ", out), 0);
    list.DeleteUser(L"fay");
    EXPECT_EQ(list.GetCount(), 1);
}

// Of two files naming one player, neither named as the game names the
// player's file, the one written last plays wherever it sorts; byte order
// only breaks a tie. The other is moved, unchanged, into the set-aside
// folder and named.
TEST(UserList, OfTwoFilesOfOnePlayerTheOneWrittenLastPlaysAndTheOtherIsSetAside) {
    struct Case {
        const char* newer;
        const char* older;
        bool sameTime;
    };
    for (const Case& c : {Case{"a_gil.dat", "b_gil.dat", false}, Case{"b_gil.dat", "a_gil.dat", false},
                          Case{"a_gil.dat", "b_gil.dat", true}}) {
        SCOPED_TRACE(testing::Message() << c.newer << (c.sameTime ? " same time" : ""));
        CTempSaveFolder folder;
        SUserInfo fresh = MakeNamedProfile(L"Gil");
        fresh.StepName = L"Step_009";
        SUserInfo stale = MakeNamedProfile(L"GIL");
        stale.StepName = L"Step_001";
        PutProfileFile(folder, c.older, stale);
        PutProfileFile(folder, c.newer, fresh);
        const auto now = std::filesystem::file_time_type::clock::now();
        std::filesystem::last_write_time(folder.UserFile(c.newer), now);
        std::filesystem::last_write_time(folder.UserFile(c.older), c.sameTime ? now : now - std::chrono::hours(30));
        const std::string staleBytes = ReadBytes(folder.UserFile(c.older));
        {
            testsupport::LogCatcher log;
            CUserList list;
            list.Load();
            ASSERT_EQ(list.GetCount(), 1);
            EXPECT_EQ(list.GetProfile(0).StepName, L"Step_009");
            EXPECT_EQ(list.GetFileName(0), qrncore::Utf8ToWide(c.newer));
            ASSERT_TRUE(list.HasUnreadable());
            const SProfileNotice& notice = list.GetFirstUnreadableNotice();
            EXPECT_EQ(notice.Kind, EProfileNotice::SecondCopy);
            EXPECT_EQ(notice.Player, L"GIL");
            EXPECT_EQ(notice.KeptAt, qrncore::Utf8ToWide(folder.Root() + "/SetAside/" + c.older));
            EXPECT_TRUE(log.HasProblem(qrncore::Utf8ToWide(c.older)));
            SUserInfo current;
            list.FindByName(L"gil", current);
            current.StepName = L"Step_010";
            list.SaveCurrent(current);
        }
        // The stale copy was never loaded, so it overwrote nothing, and it
        // lies unchanged where the notice says.
        EXPECT_EQ(ListNames(folder.Users()), std::vector<std::string>{c.newer});
        EXPECT_EQ(ReadBytes(folder.Root() + "/SetAside/" + c.older), staleBytes);
        SUserInfo onDisk;
        ASSERT_TRUE(CUserList::ReadUser(onDisk, ReadBytes(folder.UserFile(c.newer))));
        EXPECT_EQ(onDisk.StepName, L"Step_010");
    }
}

// The file the game names for the player ("Gil.dat") plays over a backup
// of any age: one copied in after the last save (cp) is newer, one copied
// with its time (cp -p, an archive, a file system counting in 2 seconds) is
// as old. Of two files so named ("Gil.dat" holding "Gil", "gil.dat" holding
// "gil"), the one spelled as the game last played the player plays, however
// old. Only between the others does the time decide. The notice knows which
// file plays and why.
TEST(UserList, TheFileNamedAfterThePlayerPlaysOverABackupOfAnyAge) {
    struct Case {
        const char* name;
        const char* playing;  // holds "Gil"
        const char* other;
        int otherHours;  // the other file's write time against the playing one's
        ESecondCopyRule rule;
        const wchar_t* otherName = L"Gil";   // the name the other file holds
        const wchar_t* lastPlayed = L"Gil";  // the player as the game last played them
    };
    const Case cases[] = {
        {"an older backup", "Gil.dat", "Gil.bak.dat", -2, ESecondCopyRule::NamedAfterPlayer},
        {"a backup copied in after the save", "Gil.dat", "Gil.bak.dat", 2, ESecondCopyRule::NamedAfterPlayer},
        {"a backup copied with its time", "Gil.dat", "Gil.bak.dat", 0, ESecondCopyRule::NamedAfterPlayer},
        {"a newer backup sorting after the save", "Gil.dat", "Gil_old.dat", 2, ESecondCopyRule::NamedAfterPlayer},
        {"neither named after the player, the older", "b_gil.dat", "a_gil.dat", -2, ESecondCopyRule::SavedLast},
        {"neither named after the player, as old", "a_gil.dat", "b_gil.dat", 0, ESecondCopyRule::SameTime},
        {"a newer backup holding the name as last played", "Gil.dat", "Gil.bak.dat", 2,
         ESecondCopyRule::NamedAfterPlayer, L"GIL", L"GIL"},
        {"another case, newer, sorting after", "Gil.dat", "gil.dat", 2, ESecondCopyRule::LastPlayed, L"gil"},
        {"another case, newer, sorting before", "Gil.dat", "GIL.dat", 2, ESecondCopyRule::LastPlayed, L"GIL"},
        {"another case, neither as last played", "Gil.dat", "GIL.dat", -2, ESecondCopyRule::SavedLast, L"GIL",
         L"gil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTempSaveFolder folder;
        SUserInfo current = MakeNamedProfile(L"Gil");
        current.StepName = L"Step_009";
        SUserInfo backup = current;
        backup.Name = c.otherName;
        backup.StepName = L"Step_001";
        PutProfileFile(folder, c.playing, current);
        PutProfileFile(folder, c.other, backup);
        const auto now = std::filesystem::file_time_type::clock::now();
        std::filesystem::last_write_time(folder.UserFile(c.playing), now);
        std::filesystem::last_write_time(folder.UserFile(c.other), now + std::chrono::hours(c.otherHours));
        testsupport::LogCatcher log;
        CUserList list;
        list.Load(c.lastPlayed);
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.GetProfile(0).Name, L"Gil");
        EXPECT_EQ(list.GetProfile(0).StepName, L"Step_009");
        EXPECT_EQ(list.GetFileName(0), qrncore::Utf8ToWide(c.playing));
        ASSERT_TRUE(list.HasUnreadable());
        const SProfileNotice& notice = list.GetFirstUnreadableNotice();
        EXPECT_EQ(notice.Kind, EProfileNotice::SecondCopy);
        EXPECT_EQ(notice.FileName, qrncore::Utf8ToWide(c.other));
        EXPECT_EQ(notice.Playing, qrncore::Utf8ToWide(c.playing));
        EXPECT_EQ(notice.Rule, c.rule);
        EXPECT_EQ(notice.KeptAt, qrncore::Utf8ToWide(folder.Root() + "/SetAside/" + c.other));
        EXPECT_EQ(ReadBytes(folder.Root() + "/SetAside/" + c.other), Encode(backup));
        EXPECT_EQ(ListNames(folder.Users()), std::vector<std::string>{c.playing});
        EXPECT_TRUE(log.HasProblem(qrncore::Utf8ToWide(c.playing)));
    }
}

// A file name that is not UTF-8 (another system's encoding) is used by the
// listing's own bytes: such a profile plays, is saved back to its own file,
// kept as it is before a story restart and deleted; such a file the game
// cannot play is set aside, its bytes kept.
TEST(UserList, AFileNameThatIsNotUtf8IsUsedByItsOwnBytes) {
    CTempSaveFolder folder;
    const std::string latin1 = "Gr\xE9ta.dat";  // "Greta" with an e acute, in Latin-1
    const std::string torn = "\xFF\xFE.dat";
    PutProfileFile(folder, latin1, MakeNamedProfile(L"Gr\u00E9ta"));
    WriteBytes(folder.UserFile(torn), "torn");
    testsupport::LogCatcher log;
    CUserList list;
    list.Load();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetFileName(0), qrncore::WidePath(latin1));
    ASSERT_TRUE(list.HasUnreadable());
    EXPECT_EQ(list.GetFirstUnreadableNotice().MoveError, 0);
    EXPECT_EQ(list.GetFirstUnreadableNotice().KeptAt, qrncore::WidePath(folder.Root() + "/SetAside/" + torn));
    EXPECT_EQ(ReadBytes(folder.Root() + "/SetAside/" + torn), "torn");

    SUserInfo greta = list.GetProfile(0);
    greta.StepName = L"Step_Gone";
    ASSERT_TRUE(list.SaveCurrent(greta));
    EXPECT_EQ(ListNames(folder.Users()), std::vector<std::string>{latin1});
    EXPECT_EQ(ReadBytes(folder.UserFile(latin1)), Encode(greta));
    list.KeepBeforeStoryRestart(greta);
    SProfileNotice notice;
    ASSERT_TRUE(list.TakeStoryRestart(notice));
    EXPECT_EQ(notice.KeptAt, qrncore::WidePath(folder.Root() + "/SetAside/" + latin1));
    EXPECT_EQ(ReadBytes(folder.Root() + "/SetAside/" + latin1), Encode(greta));
    list.DeleteUser(L"Gr\u00E9ta");
    EXPECT_TRUE(ListNames(folder.Users()).empty());
    EXPECT_EQ(log.CountProblems(L"cannot be opened"), 0);
}

// Files the game cannot play are never deleted: each is moved, byte for
// byte, into "SetAside" beside "Users", under a number when its name is
// taken there; one that cannot be moved stays where it is, unloaded.
TEST(UserList, UnplayableFilesAreMovedUnchangedIntoTheSetAsideFolder) {
    CTempSaveFolder folder;
    const std::string good = Encode(MakePopulatedProfile());
    std::string newer = good;
    newer[0] = 3;
    std::string older = good;
    older[0] = 1;
    const struct {
        const char* file;
        std::string bytes;
        EProfileNotice kind;
    } cases[] = {{"cut.dat", good.substr(0, good.size() - 1), EProfileNotice::Damaged},
                 {"empty.dat", "", EProfileNotice::Damaged},
                 {"v1.dat", older, EProfileNotice::OtherVersion},
                 {"v3.dat", newer, EProfileNotice::OtherVersion}};
    PutProfileFile(folder, "Hal.dat", MakeNamedProfile(L"Hal"));
    std::filesystem::create_directories(folder.Root() + "/SetAside");
    WriteBytes(folder.Root() + "/SetAside/cut.dat", "set aside in an earlier run");
    for (const auto& c : cases) WriteBytes(folder.UserFile(c.file), c.bytes);
    testsupport::LogCatcher log;
    CUserList list;
    list.Load();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetProfile(0).Name, L"Hal");
    EXPECT_EQ(list.GetUnreadable(), (std::vector<std::wstring>{L"cut.dat", L"empty.dat", L"v1.dat", L"v3.dat"}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(list.HasUnreadable());
        const SProfileNotice& notice = list.GetFirstUnreadableNotice();
        EXPECT_EQ(notice.Kind, c.kind);
        EXPECT_EQ(notice.MoveError, 0);
        EXPECT_EQ(ReadBytes(qrncore::WideToUtf8(notice.KeptAt)), c.bytes);
        EXPECT_TRUE(log.HasProblem(notice.KeptAt)) << "the move is not logged";
        list.DismissFirstUnreadable();
    }
    EXPECT_FALSE(list.HasUnreadable());
    EXPECT_EQ(ReadBytes(folder.Root() + "/SetAside/cut.dat"), "set aside in an earlier run");
    EXPECT_TRUE(FileExists(folder.Root() + "/SetAside/cut_2.dat"));
    EXPECT_EQ(ListNames(folder.Users()), std::vector<std::string>{"Hal.dat"});

    // A set-aside folder that cannot be made: the file stays, unloaded.
    std::filesystem::remove_all(folder.Root() + "/SetAside");
    WriteBytes(folder.Root() + "/SetAside", "a file where the folder should be");
    WriteBytes(folder.UserFile("cut.dat"), "torn");
    CUserList again;
    again.Load();
    ASSERT_TRUE(again.HasUnreadable());
    EXPECT_NE(again.GetFirstUnreadableNotice().MoveError, 0);
    EXPECT_EQ(again.GetFirstUnreadableNotice().KeptAt, qrncore::Utf8ToWide(folder.UserFile("cut.dat")));
    EXPECT_EQ(ReadBytes(folder.UserFile("cut.dat")), "torn");
    EXPECT_EQ(again.GetCount(), 1);
}

// A profile whose story starts again is copied as it is on disk; without a
// copy its file is left alone and the story goes to a new file.
TEST(UserList, AStoryRestartKeepsTheSaveAsItWas) {
    for (bool copyFails : {false, true}) {
        SCOPED_TRACE(copyFails ? "no copy" : "copy");
        CTempSaveFolder folder;
        SUserInfo ida = MakePopulatedProfile();
        ida.Name = L"Ida";
        ida.StepName = L"Step_Gone";
        PutProfileFile(folder, "Ida.dat", ida);
        const std::string had = ReadBytes(folder.UserFile("Ida.dat"));
        if (copyFails) WriteBytes(folder.Root() + "/SetAside", "a file where the folder should be");
        testsupport::LogCatcher log;
        CUserList list;
        list.Load();
        list.KeepBeforeStoryRestart(ida);
        SProfileNotice notice;
        ASSERT_TRUE(list.TakeStoryRestart(notice));
        EXPECT_FALSE(list.TakeStoryRestart(notice)) << "told once";
        EXPECT_EQ(notice.Kind, EProfileNotice::UnknownStep);
        EXPECT_EQ(notice.Step, L"Step_Gone");
        EXPECT_EQ(notice.MoveError != 0, copyFails);
        SUserInfo restarted = MakeNamedProfile(L"Ida");
        ASSERT_TRUE(list.SaveCurrent(restarted));
        EXPECT_EQ(ReadBytes(qrncore::WideToUtf8(notice.KeptAt)), had);
        EXPECT_EQ(ListNames(folder.Users()),
                  copyFails ? (std::vector<std::string>{"Ida.dat", "Ida_2.dat"}) : std::vector<std::string>{"Ida.dat"});
    }
}

// No "Users" folder can be made: play goes on unsaved and the player is told.
TEST(UserList, AUsersFolderThatCannotBeMadeIsASaveFailureToTell) {
    CTempSaveFolder folder;
    WriteBytes(folder.Users(), "a file where the folder should be");
    testsupport::LogCatcher log;
    CUserList list;
    list.Load();
    SSaveFailure failure;
    ASSERT_TRUE(list.TakeSaveFailure(failure));
    EXPECT_EQ(SaveFaultOf(failure.Error), ESaveFault::NotAFolder);
    EXPECT_EQ(failure.Folder, CUserList::UsersFolder());
    EXPECT_FALSE(list.SaveCurrent(MakeNamedProfile(L"Una")));
    EXPECT_FALSE(list.TakeSaveFailure(failure)) << "told once";
}

// A volume that is not a number is refused at load (logged with the file)
// and the default plays; nothing writes it back.
TEST(UserList, AVolumeThatIsNotANumberIsRefused) {
    CTempSaveFolder folder;
    SUserInfo val = MakeNamedProfile(L"Val");
    val.SoundVolume = std::numeric_limits<float>::quiet_NaN();
    val.MusikVolume = std::numeric_limits<float>::infinity();
    val.EffectVolume = 0.25f;
    PutProfileFile(folder, "Val.dat", val);
    testsupport::LogCatcher log;
    CUserList list;
    list.Load();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetProfile(0).SoundVolume, 1.0f);
    EXPECT_EQ(list.GetProfile(0).MusikVolume, 1.0f);
    EXPECT_EQ(list.GetProfile(0).EffectVolume, 0.25f);
    EXPECT_EQ(log.CountProblems(L"Val.dat: SoundVolume"), 1);
    EXPECT_EQ(log.CountProblems(L"Val.dat: MusikVolume"), 1);
    ASSERT_TRUE(list.SaveAll());
    SUserInfo onDisk;
    ASSERT_TRUE(CUserList::ReadUser(onDisk, ReadBytes(folder.UserFile("Val.dat"))));
    EXPECT_EQ(onDisk.SoundVolume, 1.0f);
}

TEST(UserList, TruncatedCopiesOfTheGoldenFileLeaveTheOtherProfilesLoaded) {
    CTempSaveFolder folder;
    const std::string golden =
        ReadBytes(testsupport::FixtureNative("fixtures/populated_profile.dat"));
    ASSERT_FALSE(golden.empty());
    PutProfileFile(folder, "Ivy.dat", MakeNamedProfile(L"Ivy"));
    testsupport::LogCatcher log;
    // A sample of cut points across every part of the layout; every cut is
    // checked in memory by the profile file tests.
    for (size_t length :
         {size_t{0}, size_t{3}, size_t{4}, size_t{600}, size_t{1000}, size_t{2000}, size_t{3000},
          golden.size() / 2, golden.size() - 100, golden.size() - 4, golden.size() - 1}) {
        WriteBytes(folder.UserFile("cut.dat"), golden.substr(0, length));
        CUserList list;
        list.Load();
        ASSERT_EQ(list.GetCount(), 1) << length;
        EXPECT_EQ(list.GetProfile(0).Name, L"Ivy");
        EXPECT_EQ(list.GetUnreadable(), std::vector<std::wstring>{L"cut.dat"}) << length;
        list.DismissFirstUnreadable();  // its notice was shown
    }
}

TEST(UserList, NameRules) {
    using F = EProfileNameFault;
    struct Case {
        std::wstring name;
        F fault;
    };
    const Case cases[] = {
        {L"Bob", F::None},
        {L"Ann \u00C9mile \U0001F600", F::None},
        {L" Bob ", F::None},
        {std::wstring(259, L'x'), F::None},
        {std::wstring(258, L'x') + L"\U0001F600", F::Long},  // 260 UTF-16 units
        {L"", F::Blank},
        {L"   ", F::Blank},
        {L"a/b", F::Chars},
        {L"a\\b", F::Chars},
        {L"..", F::Dot},
        {L".hidden", F::Dot},
        {L"  .hidden", F::Dot},
        {L"./x", F::Chars},  // the characters are named before the dot
        {L"tab\there", F::Chars},
        {L"bell\x7f", F::Chars},
        {std::wstring(L"nul\0x", 5), F::Chars},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckProfileName(c.name), c.fault) << qrncore::WideToUtf8(c.name);
        EXPECT_EQ(IsValidProfileName(c.name), c.fault == F::None) << qrncore::WideToUtf8(c.name);
    }
}

TEST(UserList, UnsafeNamesGetSafeFilesInsideTheUsersFolder) {
    CTempSaveFolder folder;
    std::filesystem::create_directories(folder.Users());
    WriteBytes(folder.Root() + "/evil.dat", "outside");
    {
        testsupport::LogCatcher log;
        CUserList list;
        list.Load();
        EXPECT_TRUE(list.SaveCurrent(MakeNamedProfile(L"../evil")));
        EXPECT_TRUE(list.SaveCurrent(MakeNamedProfile(L"..\\evil")));  // same file stem: a new name
        EXPECT_TRUE(list.SaveCurrent(MakeNamedProfile(L".")));
        EXPECT_TRUE(
            list.SaveCurrent(MakeNamedProfile(std::wstring(259, L'\u0416'))));  // 518 UTF-8 bytes
    }
    EXPECT_EQ(ReadBytes(folder.Root() + "/evil.dat"), "outside");
    const auto names = ListNames(folder.Users());
    std::string zhe;
    for (int i = 0; i < 100; ++i) zhe += "\xD0\x96";  // cut to 200 UTF-8 bytes
    EXPECT_EQ(names,
              (std::vector<std::string>{"_._evil.dat", "_._evil_2.dat", "_.dat", zhe + ".dat"}));
    CUserList list;
    list.Load();
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_FALSE(list.HasUnreadable());
    SUserInfo found;
    EXPECT_GE(list.FindByName(L"../evil", found), 0);
    EXPECT_GE(list.FindByName(L"..\\evil", found), 0);
    EXPECT_GE(list.FindByName(std::wstring(259, L'\u0416'), found), 0);
}

TEST(UserList, NewProfileNeverTakesOverAnotherFile) {
    CTempSaveFolder folder;
    std::filesystem::create_directories(folder.Users());
    WriteBytes(folder.UserFile("jon.dat"), "not a profile");  // unreadable, listed
    WriteBytes(folder.Root() + "/SetAside", "x");             // and it cannot be moved away
    testsupport::LogCatcher log;
    CUserList list;
    list.Load();
    ASSERT_TRUE(list.HasUnreadable());
    EXPECT_TRUE(list.SaveCurrent(MakeNamedProfile(L"Jon")));
    EXPECT_EQ(list.GetFileName(0), L"Jon_2.dat");
    EXPECT_EQ(ReadBytes(folder.UserFile("jon.dat")), "not a profile");
}

TEST(UserList, FailedSaveIsReportedAndLeavesThePreviousFileWhole) {
    CTempSaveFolder folder;
    testsupport::LogCatcher log;
    CUserList list;
    list.Load();
    SUserInfo kim = MakeNamedProfile(L"Kim");
    kim.StepName = L"Step_004";
    ASSERT_TRUE(list.SaveCurrent(kim));
    const std::string before = ReadBytes(folder.UserFile("Kim.dat"));

    // A field that does not fit: refused before the disk is touched.
    kim.StepName = std::wstring(50, L's');
    EXPECT_FALSE(list.SaveCurrent(kim));
    EXPECT_TRUE(log.HasProblem(L"not saved"));
    EXPECT_EQ(ReadBytes(folder.UserFile("Kim.dat")), before);

    // A folder at the old fixed temporary name no longer blocks a save
    // (the disk faults are in SaveFaultsTest.cpp).
    kim.StepName = L"Step_005";
    std::filesystem::create_directories(folder.UserFile("Kim.dat.tmp"));
    EXPECT_TRUE(list.SaveCurrent(kim));
    EXPECT_NE(ReadBytes(folder.UserFile("Kim.dat")), before);
    std::filesystem::remove(folder.UserFile("Kim.dat.tmp"));
    EXPECT_FALSE(list.SaveUser(MakeNamedProfile(L"Stranger")));
    EXPECT_TRUE(list.SaveAll());
}
