/*
 * Runs CreateSaveFolder against temporary base folders and checks the path it gives back, the
 * disk, the log and the refusal record. On success the path is the base, the maker folder and the
 * optional sub-folder joined; on refusal the caller's string stays as it was. The last test checks
 * how the user's data folder is found from the environment, which it changes and then restores.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "QRNCore/SystemFolders.h"
#include "Shell/SaveFolder.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

using testsupport::TempFolder;

namespace {

bool IsFolder(const std::wstring& path) {
    struct stat st{};
    // Narrows character by character, so only ASCII paths come through intact.
    std::string native(path.begin(), path.end());
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(SaveFolder, CreatesTheMakerFolderAndTheSubFolder) {
    struct Case { const wchar_t* sub; const wchar_t* expectedTail; };
    // An empty sub-folder stops at the maker folder, and a backslash separates levels like a
    // slash: Amber\Saves becomes Amber/Saves, two folders deep.
    for (const Case& c : {Case{L"", L"/OrvaneEntertainment"},
                          Case{L"Amber Harbor", L"/OrvaneEntertainment/Amber Harbor"},
                          Case{L"Amber\\Saves", L"/OrvaneEntertainment/Amber/Saves"}}) {
        TempFolder base;
        std::wstring saveDir;
        SSaveFailure refusal;
        ASSERT_TRUE(CreateSaveFolder(base.Wide(), c.sub, L"config.xml", saveDir, refusal)) << c.sub;
        EXPECT_EQ(saveDir, base.Wide() + c.expectedTail);
        EXPECT_TRUE(IsFolder(saveDir));
        // A second start finds the folders in place.
        std::wstring again;
        EXPECT_TRUE(CreateSaveFolder(base.Wide(), c.sub, L"config.xml", again, refusal));
        EXPECT_EQ(again, saveDir);
    }
}

// Refused, nothing is made anywhere: the log names the file and the fault,
// and the refusal says what the player is told instead.
TEST(SaveFolder, RefusesSubFoldersThatLeaveTheDataFolderAndAMissingDataFolder) {
    TempFolder base;
    // Absolute with either slash, the parent, a path that climbs out midway (a/../../b goes one
    // level down, then two up) and a drive letter.
    for (const wchar_t* sub : {L"/etc", L"\\root", L"..", L"a/../../b", L"C:\\Games"}) {
        testsupport::LogCatcher log;
        std::wstring saveDir = L"unchanged";
        SSaveFailure refusal;
        EXPECT_FALSE(CreateSaveFolder(base.Wide(), sub, L"DataLoc\\config.xml", saveDir, refusal)) << sub;
        EXPECT_EQ(saveDir, L"unchanged");
        EXPECT_EQ(log.CountProblems(std::wstring(L"DataLoc\\config.xml: the save folder ") + sub + L" is refused"), 1)
            << sub;
        EXPECT_EQ(refusal.Folder, sub);
        EXPECT_EQ(SaveFaultOf(refusal.Error), ESaveFault::NoPermission);
        // Not even the maker folder may appear, so the refusal has to come before anything is
        // created.
        EXPECT_TRUE(std::filesystem::is_empty(base.Native())) << sub;
    }
    testsupport::LogCatcher log;
    std::wstring saveDir = L"unchanged";
    SSaveFailure refusal;
    EXPECT_FALSE(CreateSaveFolder(L"", L"AmberHarborTale", L"config.xml", saveDir, refusal));
    EXPECT_EQ(saveDir, L"unchanged");
    EXPECT_EQ(log.CountProblems(L"No folder for user data"), 1);
    EXPECT_FALSE(refusal.Folder.empty()) << "the player is told where";
}

TEST(SaveFolder, UserDataFolderFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, since setenv may invalidate the pointer getenv gave; the pointer itself
    // serves later only as a test for null.
    std::string saved = old ? old : "";
    const char* oldHome = std::getenv("HOME");
    std::string savedHome = oldHome ? oldHome : "";
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(qrncore::GetUserDataFolder(), L"/srv/data");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);  // the standard asks for absolute paths
    ::setenv("HOME", "/home/player", 1);
    {
        testsupport::LogCatcher log;
        EXPECT_EQ(qrncore::GetUserDataFolder(), L"/home/player/.local/share");
        EXPECT_EQ(log.CountProblems(L"ignored because it is relative"), 1) << "not reported as unset";
    }
    // A variable that was unset is unset again rather than set to empty, which is a different
    // state.
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
}

}  // namespace
