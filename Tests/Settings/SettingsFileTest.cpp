// The settings file: typed round trips, defaults, the reading rules of
// numbers, edits that keep the rest of the file, and failed writes.
#include <gtest/gtest.h>

#include <chrono>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Shell/AppGlobals.h"
#include "Common/AppSetting.h"
#include "Common/AppSettingKeys.h"
#include "Shell/SaveFolder.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void WriteRaw(const std::string& text) { ASSERT_TRUE(qrncore::WriteDiskFileAtomic(path_, text)); }
    std::string ReadRaw() const {
        std::string text;
        qrncore::ReadDiskFile(path_, text);
        return text;
    }

    testsupport::QuietLog quiet_;
    testsupport::TempFolder folder_;
    const std::string dir_ = folder_.Native();
    const std::wstring path_ = folder_.WideFile(L"game.ini");
};

TEST_F(SettingsFile, GetIniPathCreatesAMissingFileEmptyAndKeysReadTheirDefaults) {
    g_saveDir = qrncore::WidePath(dir_);
    g_iniName = kIniFileName;
    std::wstring path;
    EXPECT_EQ(&GetIniPath(path), &path);
    EXPECT_EQ(path, path_);
    EXPECT_TRUE(qrncore::DiskFileExists(path));
    EXPECT_EQ(ReadRaw(), "");

    EXPECT_EQ(IniReadInt(path, kIniSectionVideo, kIniKeyFullScreen, kIniDefaultFullScreen), 1);
    EXPECT_EQ(IniReadFloat(path, kIniSectionGame, kIniKeySoundVolume, kIniDefaultSoundVolume), 1.0f);
    std::wstring name = L"untouched";
    IniReadString(path, kIniSectionGame, kIniKeyPlayerName, name, kIniDefaultPlayerName);
    EXPECT_EQ(name, L"");

    // An existing file is left as it is.
    WriteRaw("[Game]\nPlayerName=Ann\n");
    GetIniPath(path);
    EXPECT_EQ(ReadRaw(), "[Game]\nPlayerName=Ann\n");

    // Without a save folder there is no path, and everything does nothing.
    g_saveDir.clear();
    EXPECT_EQ(GetIniPath(path), L"");
    EXPECT_EQ(IniReadInt(path, L"Video", L"Width", 5), 0);
    EXPECT_EQ(IniReadFloat(path, L"Game", L"SoundVolume", 0.5f), 0.0f);
    IniReadString(path, L"Game", L"PlayerName", name, L"default");
    EXPECT_EQ(name, L"");
    EXPECT_EQ(IniWriteInt(path, L"Video", L"Width", 5), 0);
    EXPECT_EQ(IniWriteString(path, L"Game", L"PlayerName", L"x"), 0);
}

TEST_F(SettingsFile, EveryTypeRoundTripsAndMissingFileOrKeyGivesTheDefault) {
    EXPECT_EQ(IniReadInt(path_, L"Video", L"Width", 1280), 1280);  // no file at all
    EXPECT_FALSE(qrncore::DiskFileExists(path_));                  // readers create nothing

    const std::wstring longName(300, L'\u00C5');  // longer than any cap a reader might keep
    EXPECT_EQ(IniWriteInt(path_, L"Video", L"Width", 1920), 1);
    EXPECT_EQ(IniWriteInt(path_, L"Video", L"Height", -7), 1);
    EXPECT_EQ(IniWriteFloat(path_, L"Game", L"SoundVolume", 0.25f), 1);
    EXPECT_EQ(IniWriteString(path_, L"Game", L"PlayerName", longName), 1);
    EXPECT_EQ(IniWriteString(path_, L"Game", L"Note", L"  spaced \"quoted\"  "), 1);
    EXPECT_EQ(IniWriteString(path_, L"Game", L"Quoted", L"'single'"), 1);

    EXPECT_EQ(IniReadInt(path_, L"Video", L"Width", 0), 1920);
    EXPECT_EQ(IniReadInt(path_, L"Video", L"Height", 0), -7);
    EXPECT_EQ(IniReadFloat(path_, L"Game", L"SoundVolume", 1.0f), 0.25f);
    std::wstring text;
    IniReadString(path_, L"Game", L"PlayerName", text, L"");
    EXPECT_EQ(text, longName);
    IniReadString(path_, L"Game", L"Note", text, L"");
    EXPECT_EQ(text, L"  spaced \"quoted\"  ");
    IniReadString(path_, L"Game", L"Quoted", text, L"");
    EXPECT_EQ(text, L"'single'");

    EXPECT_EQ(IniReadInt(path_, L"Video", L"Wide", 1), 1);
    EXPECT_EQ(IniReadFloat(path_, L"Game", L"MusikVolume", 0.75f), 0.75f);
    IniReadString(path_, L"Other", L"PlayerName", text, L"fallback");
    EXPECT_EQ(text, L"fallback");

    // Overwriting a key keeps one line for it.
    EXPECT_EQ(IniWriteInt(path_, L"Video", L"Width", 800), 1);
    EXPECT_EQ(IniReadInt(path_, L"Video", L"Width", 0), 800);
    EXPECT_EQ(ReadRaw().find("Width=1920"), std::string::npos);
}

TEST_F(SettingsFile, FloatsAreWrittenWithSixDecimals) {
    EXPECT_EQ(IniWriteFloat(path_, L"Game", L"SoundVolume", 0.5f), 1);
    EXPECT_EQ(IniWriteFloat(path_, L"Game", L"EffectVolume", 1.0f / 3.0f), 1);
    EXPECT_EQ(ReadRaw(), "[Game]\nSoundVolume=0.500000\nEffectVolume=0.333333\n");
    EXPECT_EQ(IniReadFloat(path_, L"Game", L"EffectVolume", 0.0f), 0.333333f);
}

TEST_F(SettingsFile, NumbersAreReadLikeTheClassicProfileFunctions) {
    WriteRaw(
        "[Numbers]\n"
        "Empty=\n"
        "Blank=   \n"
        "Plain=42\n"
        "Signed= -17 \n"
        "Plus=+8\n"
        "Trailing=12abc\n"
        "Text=abc\n"
        "Huge=99999999999999\n"
        "Tiny=-99999999999999\n"
        "Float=0.750000\n"
        "Comma=1,5\n"
        "Exp=2.5e1\n"
        "Inf=inf\n"
        "Quoted=\"3\"\n");
    struct Case {
        const wchar_t* key;
        int asInt;
        float asFloat;
    };
    const Case cases[] = {
        {L"Empty", 5, 0.5f},  // an empty value is a missing one: the defaults
        {L"Blank", 5, 0.5f},
        {L"Plain", 42, 42.0f},
        {L"Signed", -17, -17.0f},
        {L"Plus", 8, 8.0f},
        {L"Trailing", 12, 12.0f},
        {L"Text", 0, 0.0f},
        {L"Huge", 2147483647, 99999999999999.0f},
        {L"Tiny", -2147483647 - 1, -99999999999999.0f},
        {L"Float", 0, 0.75f},
        {L"Comma", 1, 1.0f},
        {L"Exp", 2, 25.0f},
        {L"Inf", 0, 0.0f},
        {L"Quoted", 3, 3.0f},
        {L"Missing", 5, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << qrncore::NativePath(c.key));
        EXPECT_EQ(IniReadInt(path_, L"Numbers", c.key, 5), c.asInt);
        EXPECT_EQ(IniReadFloat(path_, L"Numbers", c.key, 0.5f), c.asFloat);
    }
}

TEST_F(SettingsFile, NamesMatchWithoutCaseAndAWriteKeepsTheRestOfTheFile) {
    const std::string before =
        "\xEF\xBB\xBF; written by hand\r\n"
        "top=level\r\n"
        "[Video]\r\n"
        "  width = 1024\r\n"
        "; the height\r\n"
        "HEIGHT=768\r\n"
        "\r\n"
        "# next section\r\n"
        "[\xC3\x9C" "ber]\r\n"
        "Name=\xC3\xA9t\xC3\xA9\r\n"
        "broken \xFF line\r\n";
    WriteRaw(before);

    EXPECT_EQ(IniReadInt(path_, L"VIDEO", L"Width", 0), 1024);
    EXPECT_EQ(IniReadInt(path_, L"video", L"height", 0), 768);
    EXPECT_EQ(IniReadInt(path_, L"Video", L"top", 3), 3);  // lines before any section belong to none
    std::wstring text;
    IniReadString(path_, L"\u00FCBER", L"name", text, L"");
    EXPECT_EQ(text, L"\u00E9t\u00E9");

    // Existing key rewritten in place, a new key after the section's last key,
    // a new section at the end; every other byte stays.
    EXPECT_EQ(IniWriteInt(path_, L"video", L"WIDTH", 1280), 1);
    EXPECT_EQ(IniWriteInt(path_, L"Video", L"Wide", 0), 1);
    EXPECT_EQ(IniWriteString(path_, L"Game", L"PlayerName", L"Line\nbreak"), 1);
    EXPECT_EQ(ReadRaw(),
              "\xEF\xBB\xBF; written by hand\r\n"
              "top=level\r\n"
              "[Video]\r\n"
              "width=1280\r\n"
              "; the height\r\n"
              "HEIGHT=768\r\n"
              "Wide=0\r\n"
              "\r\n"
              "# next section\r\n"
              "[\xC3\x9C" "ber]\r\n"
              "Name=\xC3\xA9t\xC3\xA9\r\n"
              "broken \xFF line\r\n"
              "\r\n"
              "[Game]\r\n"
              "PlayerName=Line break\r\n");
}

TEST_F(SettingsFile, AWriteThatCannotFinishLeavesTheOldFileWhole) {
    const std::string before = "[Game]\nPlayerName=Ann\nSoundVolume=0.500000\n";
    WriteRaw(before);

    // The file size limit holds for root too: the new file is cut off part way,
    // as by a full disk.
    struct sigaction ignore{}, previousAction{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previousAction);
    rlimit previousLimit{};
    getrlimit(RLIMIT_FSIZE, &previousLimit);
    rlimit small = previousLimit;
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int result = IniWriteString(path_, L"Game", L"PlayerName", std::wstring(100, L'B'));
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    sigaction(SIGXFSZ, &previousAction, nullptr);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadRaw(), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // no temporary left

    // A settings path that is a folder, or in a missing folder: nothing is written.
    std::filesystem::remove(dir_ + "/game.ini");
    std::filesystem::create_directory(dir_ + "/game.ini");
    EXPECT_EQ(IniWriteInt(path_, L"Video", L"Width", 1), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/game.ini"));
    EXPECT_EQ(IniReadInt(path_, L"Video", L"Width", 9), 9);
    const std::wstring orphan = qrncore::WidePath(dir_) + L"/missing/game.ini";
    EXPECT_EQ(IniWriteInt(orphan, L"Video", L"Width", 1), 0);
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/missing"));
}

}  // namespace

TEST_F(SettingsFile, KeysWrittenInOneBatchReachTheFileTogetherOrNotAtAll) {
    const std::string old = "[Video]\nWidth=800\nHeight=600\n";
    WriteRaw(old);
    {
        const CIniWriteBatch batch(path_);
        IniWriteInt(path_, kIniSectionVideo, kIniKeyWidth, 1920);
        IniWriteInt(path_, kIniSectionVideo, kIniKeyHeight, 1080);
        {
            const CIniWriteBatch inner(path_);  // joins the outer batch
            IniWriteFloat(path_, kIniSectionGame, kIniKeySoundVolume, 0.5f);
        }
        // A kill anywhere up to here leaves the old file.
        EXPECT_EQ(ReadRaw(), old);
        EXPECT_EQ(IniReadInt(path_, kIniSectionVideo, kIniKeyHeight, 0), 1080) << "reads see the batch";
    }
    EXPECT_EQ(ReadRaw(), "[Video]\nWidth=1920\nHeight=1080\n\n[Game]\nSoundVolume=0.500000\n");
}

TEST_F(SettingsFile, AReplacedFileKeepsItsPermissionsAndInterruptedSavesAreCleanedUp) {
    WriteRaw("[Video]\nWidth=800\n");
    namespace fs = std::filesystem;
    const fs::path file(qrncore::NativePath(path_));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(IniWriteInt(path_, kIniSectionVideo, kIniKeyWidth, 1024), 1);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // What a kill in the middle of saves leaves behind.
    const char* leftovers[] = {"game.ini.tmp", "game.ini.Ab3xYz.tmp", "Users/Anna.dat.tmp", "Users/Anna.dat.q1W2e3.tmp",
                               "SetAsideNotices.txt.Zx9Yw8.tmp"};
    const char* kept[] = {"game.ini", "Users/Anna.dat", "Users/notes.tmp", "Users/Anna.q1W2e3.tmp",
                          "Users/Anna.dat.toolong.tmp", "SetAsideNotices.txt"};
    for (const char* name : leftovers) ASSERT_TRUE(folder_.Write(name, "x"));
    for (const char* name : kept) ASSERT_TRUE(folder_.Write(name, "x"));
    ASSERT_TRUE(fs::create_directories(folder_.NativeFile("Users/Folder.dat.tmp")));
    RemoveInterruptedSaves(folder_.Wide(), kIniFileName);
    for (const char* name : leftovers) EXPECT_FALSE(fs::exists(folder_.NativeFile(name))) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(folder_.NativeFile(name))) << name;
    EXPECT_TRUE(fs::exists(folder_.NativeFile("Users/Folder.dat.tmp")));
}

// A process killed at any moment while it saves a batch of keys leaves a
// file with all the old values or all the new ones.
TEST_F(SettingsFile, AKillWhileABatchIsWrittenLeavesTheOldOrTheNewFile) {
    const wchar_t* keys[] = {kIniKeyWidth, kIniKeyHeight, kIniKeyWide, kIniKeyFullScreen};
    WriteRaw("[Video]\nWidth=1\nHeight=1\nWide=1\nFullScreen=1\n");
    std::set<int> seen;
    for (int round = 0; round < 12; ++round) {
        // Each round's batches write values of their own, from `first` on.
        const int first = 1000000 * (round + 1);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int value = first;; ++value) {
                const CIniWriteBatch batch(path_);
                for (const wchar_t* key : keys) IniWriteInt(path_, kIniSectionVideo, key, value);
            }
        }
        // The kill comes while the child writes: after its first batch is in
        // (however long a busy machine takes to run it), then a little later
        // each round.
        const auto start = std::chrono::steady_clock::now();
        while (IniReadInt(path_, kIniSectionVideo, kIniKeyWidth, -1) < first &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
            ::usleep(500);
        ::usleep(static_cast<useconds_t>(500 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const int width = IniReadInt(path_, kIniSectionVideo, kIniKeyWidth, -1);
        EXPECT_GE(width, first) << round << ": the child wrote no batch in 30 seconds";
        for (const wchar_t* key : keys) EXPECT_EQ(IniReadInt(path_, kIniSectionVideo, key, -1), width) << round;
        seen.insert(width);
    }
    EXPECT_EQ(seen.size(), 12u) << "every round's kill came while its child was writing";
}
