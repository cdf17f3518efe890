#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "QRNCore/SystemFolders.h"
#include "SaveFolder.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

using testsupport::TempFolder;

namespace {

bool IsFolder(const std::wstring& path) {
    struct stat st{};
    std::string native(path.begin(), path.end());
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(SaveFolder, CreatesTheMakerFolderAndTheSubFolder) {
    struct Case { const wchar_t* sub; const wchar_t* expectedTail; };
    for (const Case& c : {Case{L"", L"/OrvaneEntertainment"},
                          Case{L"Amber Harbor", L"/OrvaneEntertainment/Amber Harbor"},
                          Case{L"Amber\\Saves", L"/OrvaneEntertainment/Amber/Saves"}}) {
        TempFolder base;
        std::wstring saveDir;
        ASSERT_TRUE(CreateSaveFolder(base.Wide(), c.sub, saveDir)) << c.sub;
        EXPECT_EQ(saveDir, base.Wide() + c.expectedTail);
        EXPECT_TRUE(IsFolder(saveDir));
        // A second start finds the folders in place.
        std::wstring again;
        EXPECT_TRUE(CreateSaveFolder(base.Wide(), c.sub, again));
        EXPECT_EQ(again, saveDir);
    }
}

TEST(SaveFolder, RefusesSubFoldersThatLeaveTheDataFolder) {
    TempFolder base;
    for (const wchar_t* sub : {L"/etc", L"\\root", L"..", L"a/../../b", L"C:\\Games"}) {
        std::wstring saveDir = L"unchanged";
        EXPECT_FALSE(CreateSaveFolder(base.Wide(), sub, saveDir)) << sub;
        EXPECT_EQ(saveDir, L"unchanged");
    }
}

TEST(SaveFolder, UserDataFolderFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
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
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
}

}  // namespace
