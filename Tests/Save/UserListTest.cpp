// The profile list on disk: loading, saving, deleting, unreadable files, the
// name rules and the file each profile remembers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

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

TEST(UserList, DuplicateNamesLoadTheFirstAndReportTheOther) {
    CTempSaveFolder folder;
    SUserInfo fresh = MakeNamedProfile(L"Gil");
    fresh.StepName = L"Step_009";
    SUserInfo stale = MakeNamedProfile(L"GIL");
    stale.StepName = L"Step_001";
    PutProfileFile(folder, "a_gil.dat", fresh);
    PutProfileFile(folder, "b_gil.dat", stale);
    {
        testsupport::LogCatcher log;
        CUserList list;
        list.Load();
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.GetProfile(0).StepName, L"Step_009");
        EXPECT_EQ(list.GetUnreadable(), std::vector<std::wstring>{L"b_gil.dat"});
        EXPECT_TRUE(log.HasProblem(L"already loaded"));
        SUserInfo current;
        list.FindByName(L"gil", current);
        current.StepName = L"Step_010";
        list.SaveCurrent(current);
    }
    // The stale copy was never loaded, so it overwrote nothing, and it was
    // not overwritten either.
    EXPECT_EQ(NameInFile(folder.UserFile("b_gil.dat")), L"GIL");
    SUserInfo onDisk;
    ASSERT_TRUE(CUserList::ReadUser(onDisk, ReadBytes(folder.UserFile("a_gil.dat"))));
    EXPECT_EQ(onDisk.StepName, L"Step_010");
}

TEST(UserList, UnreadableFilesAreReportedAndCanBeDeleted) {
    CTempSaveFolder folder;
    const std::string good = Encode(MakePopulatedProfile());
    PutProfileFile(folder, "Hal.dat", MakeNamedProfile(L"Hal"));
    std::string wrongVersion = good;
    wrongVersion[0] = 3;
    WriteBytes(folder.UserFile("v3.dat"), wrongVersion);
    WriteBytes(folder.UserFile("cut.dat"), good.substr(0, good.size() - 1));
    WriteBytes(folder.UserFile("empty.dat"), "");
    testsupport::LogCatcher log;
    CUserList list;
    list.Load();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetProfile(0).Name, L"Hal");
    EXPECT_EQ(list.GetUnreadable(),
              (std::vector<std::wstring>{L"cut.dat", L"empty.dat", L"v3.dat"}));
    EXPECT_TRUE(log.HasProblem(L"cut.dat"));
    EXPECT_EQ(list.GetFirstUnreadable(), L"cut.dat");
    list.DeleteFirstUnreadable();
    EXPECT_FALSE(FileExists(folder.UserFile("cut.dat")));
    EXPECT_EQ(list.GetFirstUnreadable(), L"empty.dat");
    list.DeleteFirstUnreadable();
    list.DeleteFirstUnreadable();
    EXPECT_FALSE(list.HasUnreadable());
    EXPECT_EQ(ListNames(folder.Users()), std::vector<std::string>{"Hal.dat"});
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
