// The set-aside folder on file systems that are not kind: no hard link into
// it (another file system, none at all, protected or too many), a kill in
// the middle of a copy or before the file's name in "Users" goes, a "Users"
// folder that is read-only, and a file far too large to read whole.
// Whatever happens, a name in "SetAside" holds a whole file and is never
// replaced, and the player's file is in "Users" or in "SetAside", whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"
#include "Save/SetAside.h"
#include "Save/SetAsideNotices.h"
#include "Save/UserList.h"
#include "SaveTestSupport.h"
#include "Shell/AppGlobals.h"
#include "Shell/SaveFolder.h"
#include "Support/LogCatcher.h"

namespace {

namespace fs = std::filesystem;

std::string Encode(const SUserInfo& profile) {
    std::string bytes;
    EXPECT_TRUE(CUserList::WriteUser(profile, bytes));
    return bytes;
}

// Bytes no profile reader takes (a version field of 0), long enough to be
// cut by the kill tests.
std::string DamagedBytes(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 4; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

// The seams are reset whatever a test does.
struct FaultsFor {
    explicit FaultsFor(const SSetAsideFaults& faults) { SetSetAsideFaultsForTest(faults); }
    ~FaultsFor() { SetSetAsideFaultsForTest({}); }
};

// A tmpfs mounted over a folder, or a read-only bind mount of it, while it
// lives (root only; Mounted() false elsewhere).
class CMount {
public:
    static CMount Tmpfs(const std::string& folder) {
        CMount m(folder);
        fs::create_directories(folder);
        m.mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16m") == 0;
        return m;
    }
    static CMount ReadOnly(const std::string& folder) {
        CMount m(folder);
        m.mounted_ = ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (m.mounted_ &&
            ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ::umount2(folder.c_str(), MNT_DETACH);
            m.mounted_ = false;
        }
        return m;
    }
    static CMount Bind(const std::string& from, const std::string& folder) {
        CMount m(folder);
        fs::create_directories(folder);
        m.mounted_ = ::mount(from.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
        return m;
    }
    CMount(CMount&& other) noexcept : folder_(other.folder_), mounted_(other.mounted_) { other.mounted_ = false; }
    ~CMount() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }

private:
    explicit CMount(std::string folder) : folder_(std::move(folder)) {}
    std::string folder_;
    bool mounted_ = false;
};

// Runs `body` in a child process and returns its wait status.
int InChild(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

std::string RecordPath(const CTempSaveFolder& folder) { return folder.Root() + "/SetAsideNotices.txt"; }

// The names in the set-aside folder (none when it does not exist).
std::vector<std::string> SetAsideNames(const CTempSaveFolder& folder) {
    return fs::is_directory(folder.Root() + "/SetAside") ? ListNames(folder.Root() + "/SetAside")
                                                         : std::vector<std::string>{};
}

}  // namespace

// A file the list cannot play, set aside where no hard link can reach:
// it is copied, whole, under the next free name; what was there before is
// untouched, and no partial copy is left behind.
TEST(SetAside, WhereNoLinkCanBeMadeTheFileIsCopiedWholeAndReplacesNothing) {
    struct Case {
        const char* name;
        int linkError;    // the seam's answer to every link; 0: the file system's
        bool ownFileSystem;  // "SetAside" is a file system of its own
    };
    const Case cases[] = {
        {"a hard link", 0, false},
        {"SetAside on another file system", 0, true},
        {"a link across file systems", EXDEV, false},
        {"no hard links", EPERM, false},
        {"too many links", EMLINK, false},
        {"links not supported", EOPNOTSUPP, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTempSaveFolder folder;
        const std::string setAside = folder.Root() + "/SetAside";
        std::optional<CMount> disk;
        if (c.ownFileSystem) {
            disk.emplace(CMount::Tmpfs(setAside));
            if (!disk->Mounted()) continue;  // not root here: the seams stand in for it
        }
        FaultsFor faults({c.linkError, 0});
        const std::string torn = DamagedBytes(200000);  // several pieces
        fs::create_directories(folder.Users());
        WriteBytes(folder.UserFile("Greta.dat"), torn);
        fs::create_directories(setAside);
        WriteBytes(setAside + "/Greta.dat", "set aside in an earlier run");
        WriteBytes(setAside + "/Greta_2.dat", "and in another");
        testsupport::LogCatcher log;
        CUserList list;
        list.Load();
        ASSERT_TRUE(list.HasUnreadable());
        const SProfileNotice& notice = list.GetFirstUnreadableNotice();
        EXPECT_EQ(notice.MoveError, 0);
        EXPECT_EQ(notice.KeptAt, qrncore::Utf8ToWide(setAside + "/Greta_3.dat"));
        EXPECT_EQ(ReadBytes(setAside + "/Greta_3.dat"), torn);
        EXPECT_EQ(ReadBytes(setAside + "/Greta.dat"), "set aside in an earlier run");
        EXPECT_EQ(ReadBytes(setAside + "/Greta_2.dat"), "and in another");
        EXPECT_EQ(SetAsideNames(folder), (std::vector<std::string>{"Greta.dat", "Greta_2.dat", "Greta_3.dat"}));
        EXPECT_TRUE(ListNames(folder.Users()).empty());
        EXPECT_TRUE(log.HasProblem(notice.KeptAt));
    }
}

// The copy a story restart keeps replaces nothing either.
TEST(SetAside, AStoryRestartCopyTakesTheNextFreeName) {
    for (int linkError : {0, EPERM}) {
        SCOPED_TRACE(linkError);
        CTempSaveFolder folder;
        FaultsFor faults({linkError, 0});
        SUserInfo ida = MakeNamedProfile(L"Ida");
        ida.StepName = L"Step_Gone";
        fs::create_directories(folder.Root() + "/SetAside");
        WriteBytes(folder.Root() + "/SetAside/Ida.dat", "an earlier restart");
        CUserList list;
        list.Load();
        ASSERT_TRUE(list.SaveCurrent(ida));
        list.KeepBeforeStoryRestart(ida);
        SProfileNotice notice;
        ASSERT_TRUE(list.TakeStoryRestart(notice));
        EXPECT_EQ(notice.MoveError, 0);
        EXPECT_EQ(notice.KeptAt, qrncore::Utf8ToWide(folder.Root() + "/SetAside/Ida_2.dat"));
        EXPECT_EQ(ReadBytes(folder.Root() + "/SetAside/Ida_2.dat"), Encode(ida));
        EXPECT_EQ(ReadBytes(folder.Root() + "/SetAside/Ida.dat"), "an earlier restart");
        EXPECT_EQ(SetAsideNames(folder), (std::vector<std::string>{"Ida.dat", "Ida_2.dat"}));
    }
}

// A file far too large for a profile, where no link can be made, is copied
// in pieces: a start with little memory to spare moves it, whole (reading it
// whole would end the start).
TEST(SetAside, AFileFarTooLargeIsCopiedInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
#define QRN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QRN_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef QRN_ADDRESS_SANITIZER
    // The sanitizer's own memory map does not keep to an address space limit.
    GTEST_SKIP() << "checked in the normal build";
#endif
    CTempSaveFolder folder;
    constexpr size_t kBytes = 96u << 20;
    fs::create_directories(folder.Users());
    {
        std::ofstream out(folder.UserFile("Huge.dat"), std::ios::binary);
        std::string block(1 << 20, 'x');
        for (size_t i = 0; i < kBytes / block.size(); ++i) {
            block[0] = static_cast<char>(i);
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }
    const int status = InChild([&] {
        testsupport::QuietLog quiet;
        SetSetAsideFaultsForTest({EXDEV, 0});
        // Room for the copy's pieces, not for the file: the address space
        // in use now and 32 MiB more.
        std::ifstream statm("/proc/self/statm");
        size_t pages = 0;
        statm >> pages;
        const rlim_t limit = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (32u << 20);
        rlimit rl{limit, limit};
        if (::setrlimit(RLIMIT_AS, &rl) != 0) ::_exit(2);
        CUserList list;
        list.Load();
        ::_exit(list.HasUnreadable() && list.GetFirstUnreadableNotice().MoveError == 0 ? 0 : 3);
    });
    ASSERT_TRUE(WIFEXITED(status)) << "the start ended with signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(FileExists(folder.UserFile("Huge.dat")));
    const std::string kept = folder.Root() + "/SetAside/Huge.dat";
    ASSERT_EQ(fs::file_size(kept), kBytes);
    std::ifstream in(kept, std::ios::binary);
    std::string block(1 << 20, '\0');
    for (size_t i = 0; i < kBytes / block.size(); ++i) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        ASSERT_EQ(block[0], static_cast<char>(i)) << "piece " << i;
        ASSERT_EQ(block.find_first_not_of('x', 1), std::string::npos) << "piece " << i;
    }
}

// A start killed while it copies into "SetAside" (the kill comes from the
// file size limit, at a fixed byte): the player's name there holds nothing
// torn; the next start sweeps the partial copy away and moves the file whole.
TEST(SetAside, AKillDuringACopyLeavesNoTornFileUnderThePlayersName) {
    struct Case {
        const char* name;
        bool restart;  // the story-restart copy, else the move's copy path
    };
    for (const Case& c : {Case{"the move's copy", false}, Case{"the story-restart copy", true}}) {
        SCOPED_TRACE(c.name);
        CTempSaveFolder folder;
        fs::create_directories(folder.Users());
        SUserInfo greta = MakePopulatedProfile();
        greta.Name = L"Greta";
        greta.StepName = L"Step_Gone";
        const std::string bytes = c.restart ? Encode(greta) : DamagedBytes(300000);
        WriteBytes(folder.UserFile("Greta.dat"), bytes);
        const int status = InChild([&] {
            testsupport::QuietLog quiet;
            SetSetAsideFaultsForTest({EXDEV, 0});
            CUserList list;
            if (c.restart) list.Load();  // the file plays; its copy comes later
            rlimit rl{static_cast<rlim_t>(bytes.size() / 2), RLIM_INFINITY};
            ::signal(SIGXFSZ, SIG_DFL);
            if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(2);
            if (c.restart)
                list.KeepBeforeStoryRestart(greta);
            else
                list.Load();
            ::_exit(0);
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << "the copy was not stopped midway";
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        // What the kill left: the player's file whole in "Users", and in
        // "SetAside" nothing under a player's name.
        EXPECT_EQ(ReadBytes(folder.UserFile("Greta.dat")), bytes);
        for (const std::string& name : SetAsideNames(folder))
            EXPECT_EQ(name.rfind(".setaside.", 0), 0u) << name << " holds a torn copy";

        testsupport::LogCatcher log;
        RemoveInterruptedSaves(qrncore::WidePath(folder.Root()), L"");
        EXPECT_TRUE(SetAsideNames(folder).empty()) << "the partial copy is swept at the next start";
        CUserList list;
        list.Load();
        std::string keptAt;
        if (c.restart) {
            list.KeepBeforeStoryRestart(greta);
            SProfileNotice notice;
            ASSERT_TRUE(list.TakeStoryRestart(notice));
            keptAt = qrncore::WideToUtf8(notice.KeptAt);
        } else {
            ASSERT_TRUE(list.HasUnreadable());
            keptAt = qrncore::WideToUtf8(list.GetFirstUnreadableNotice().KeptAt);
        }
        EXPECT_EQ(keptAt, folder.Root() + "/SetAside/Greta.dat");
        EXPECT_EQ(ReadBytes(keptAt), bytes);
        EXPECT_EQ(SetAsideNames(folder), std::vector<std::string>{"Greta.dat"});
    }
}

// A start killed once the file had its name in "SetAside" and its notice
// was kept, but before its name in "Users" went (its notice was never
// shown): the next start finishes that move, with no second name for the
// one file, and tells it until the player has seen it. Where the move was a
// copy, the copy is another file, the same only in its bytes: the player's
// file is not dropped for that, but copied again under the next free name,
// and both copies are told. A partial copy's name of the file (which the
// sweep removes) is no place it lies: the file gets a name that stays.
TEST(SetAside, AStartKilledBeforeTheRemovalIsFinishedByTheNext) {
    struct Case {
        const char* name;
        int linkError;
        std::vector<std::string> told;      // the set-aside names the next start tells, in order
        const char* partialName = nullptr;  // no start was killed: the file's other name is this partial copy's
    };
    const Case cases[] = {
        {"a hard link", 0, {"Greta.bak.dat"}},
        {"a copy", EXDEV, {"Greta.bak.dat", "Greta.bak_2.dat"}},
        {"a partial copy's name of the same file", 0, {"Greta.bak.dat"}, ".setaside.Ab12Cd.tmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTempSaveFolder folder;
        SUserInfo current = MakeNamedProfile(L"Greta");
        current.StepName = L"Step_003";
        SUserInfo backup = current;
        backup.StepName = L"Step_001";
        fs::create_directories(folder.Users());
        WriteBytes(folder.UserFile("Greta.dat"), Encode(current));
        WriteBytes(folder.UserFile("Greta.bak.dat"), Encode(backup));
        const std::string before = c.partialName ? c.partialName : "Greta.bak.dat";
        if (c.partialName) {
            fs::create_directories(folder.Root() + "/SetAside");
            ASSERT_EQ(::link(folder.UserFile("Greta.bak.dat").c_str(),
                             (folder.Root() + "/SetAside/" + c.partialName).c_str()),
                      0);
        } else {
            const int status = InChild([&] {
                testsupport::QuietLog quiet;
                SetSetAsideFaultsForTest({c.linkError, 0, [] { ::raise(SIGKILL); }});
                CUserList list;
                list.Load();
            });
            ASSERT_TRUE(WIFSIGNALED(status)) << "the start was not stopped before the removal";
        }
        ASSERT_EQ(SetAsideNames(folder), std::vector<std::string>{before});
        ASSERT_EQ(ListNames(folder.Users()), (std::vector<std::string>{"Greta.bak.dat", "Greta.dat"}));

        FaultsFor faults({c.linkError, 0});
        testsupport::LogCatcher log;
        CUserList list;
        list.Load();
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.GetProfile(0).StepName, L"Step_003");
        // The start after it sweeps the partial copies away.
        RemoveInterruptedSaves(qrncore::WidePath(folder.Root()), L"");
        std::vector<std::string> told;
        while (list.HasUnreadable()) {
            const SProfileNotice& notice = list.GetFirstUnreadableNotice();
            EXPECT_EQ(notice.Kind, EProfileNotice::SecondCopy);
            EXPECT_EQ(notice.FileName, L"Greta.bak.dat");
            EXPECT_EQ(notice.MoveError, 0);
            const std::string keptAt = qrncore::WideToUtf8(notice.KeptAt);
            EXPECT_EQ(ReadBytes(keptAt), Encode(backup)) << keptAt;
            told.push_back(fs::path(keptAt).filename().string());
            list.DismissFirstUnreadable();
        }
        EXPECT_EQ(told, c.told);
        EXPECT_TRUE(log.HasProblem(qrncore::Utf8ToWide(folder.Root() + "/SetAside/" + c.told.back())));
        EXPECT_EQ(SetAsideNames(folder), c.told);
        EXPECT_EQ(ListNames(folder.Users()), std::vector<std::string>{"Greta.dat"});

        CUserList again;
        again.Load();
        EXPECT_FALSE(again.HasUnreadable()) << "told until shown, then no more";
        EXPECT_EQ(SetAsideNames(folder), c.told);
    }
}

// A "Users" folder the game cannot remove a name from: the file stays there,
// whole, and is told as not moved, start after start; "SetAside" keeps no
// name of it that a start made for nothing, but the name an earlier start
// (stopped before the removal) made is the player's and stays, and no
// notice of a move waits.
TEST(SetAside, AReadOnlyUsersFolderKeepsTheFileAndAddsNoCopies) {
    struct Case {
        const char* name;
        // Makes "Users" read-only; false when this machine cannot.
        std::function<bool(const CTempSaveFolder&, std::optional<CMount>&)> make;
        int removeError;  // the seam's answer to the removal; 0: the file system's
        bool linkedBefore = false;  // an earlier start linked it into "SetAside" and was stopped there
    };
    const Case cases[] = {
        {"a folder without write permission",
         [](const CTempSaveFolder& folder, std::optional<CMount>&) {
             ::chmod(folder.Users().c_str(), 0555);
             return ::access(folder.Users().c_str(), W_OK) != 0;  // root writes anyway
         },
         0},
        {"a read-only mount",
         [](const CTempSaveFolder& folder, std::optional<CMount>& mount) {
             mount.emplace(CMount::ReadOnly(folder.Users()));
             return mount->Mounted();
         },
         0},
        {"a removal that fails", [](const CTempSaveFolder&, std::optional<CMount>&) { return true; }, EACCES},
        {"a removal that fails after a stopped start",
         [](const CTempSaveFolder&, std::optional<CMount>&) { return true; }, EACCES, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTempSaveFolder folder;
        fs::create_directories(folder.Users());
        WriteBytes(folder.UserFile("cut.dat"), "torn");
        WriteBytes(folder.UserFile("Hal.dat"), Encode(MakeNamedProfile(L"Hal")));
        if (c.linkedBefore) {
            fs::create_directories(folder.Root() + "/SetAside");
            ASSERT_EQ(::link(folder.UserFile("cut.dat").c_str(), (folder.Root() + "/SetAside/cut.dat").c_str()), 0);
        }
        std::optional<CMount> readOnly;
        if (!c.make(folder, readOnly)) {
            ::chmod(folder.Users().c_str(), 0755);
            continue;
        }
        FaultsFor faults({0, c.removeError});
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            testsupport::LogCatcher log;
            CUserList list;
            list.Load();
            ASSERT_EQ(list.GetCount(), 1);
            ASSERT_TRUE(list.HasUnreadable());
            const SProfileNotice& notice = list.GetFirstUnreadableNotice();
            EXPECT_NE(notice.MoveError, 0);
            EXPECT_EQ(notice.KeptAt, qrncore::Utf8ToWide(folder.UserFile("cut.dat")));
            EXPECT_EQ(ReadBytes(folder.UserFile("cut.dat")), "torn");
            EXPECT_EQ(SetAsideNames(folder),
                      c.linkedBefore ? std::vector<std::string>{"cut.dat"} : std::vector<std::string>{});
            if (c.linkedBefore) {
                EXPECT_EQ(ReadBytes(folder.Root() + "/SetAside/cut.dat"), "torn");
            }
            EXPECT_FALSE(FileExists(folder.Root() + "/SetAsideNotices.txt"));
            EXPECT_TRUE(log.HasProblem(qrncore::Utf8ToWide(folder.UserFile("cut.dat"))));
            EXPECT_GE(log.CountProblems(L"cannot be removed"), 1);
        }
        ::chmod(folder.Users().c_str(), 0755);
    }
}

// A "SetAside" that is the "Users" folder itself (a link or a mount) holds
// no second name of a file there: the file stays in "Users" under its own
// name, whole, and is told as not moved, start after start, with the
// folder named in the log; it never leaves the save folder.
TEST(SetAside, ASetAsideFolderThatIsTheUsersFolderIsRefused) {
    struct Case {
        const char* name;
        bool mount;            // a bind mount of "Users" (root only), else a link to it
        bool nameElsewhere;    // the file has a second name outside the save folder
    };
    const Case cases[] = {
        {"a link to Users", false, false},
        {"a link to Users, the file with a name elsewhere too", false, true},
        {"a bind mount of Users", true, false},
        {"a bind mount of Users, the file with a name elsewhere too", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTempSaveFolder folder;
        testsupport::TempFolder elsewhere;
        fs::create_directories(folder.Users());
        WriteBytes(folder.UserFile("cut.dat"), "torn");
        WriteBytes(folder.UserFile("Hal.dat"), Encode(MakeNamedProfile(L"Hal")));
        if (c.nameElsewhere) {
            ASSERT_EQ(::link(folder.UserFile("cut.dat").c_str(), elsewhere.NativeFile("cut.dat").c_str()), 0);
        }
        std::optional<CMount> mount;
        if (c.mount) {
            mount.emplace(CMount::Bind(folder.Users(), folder.Root() + "/SetAside"));
            if (!mount->Mounted()) continue;  // not root here
        } else {
            fs::create_directory_symlink("Users", folder.Root() + "/SetAside");
        }
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            testsupport::LogCatcher log;
            CUserList list;
            list.Load();
            EXPECT_EQ(list.GetCount(), 1);
            EXPECT_EQ(list.GetUnreadable(), std::vector<std::wstring>{L"cut.dat"});
            if (!list.HasUnreadable()) break;
            const SProfileNotice& notice = list.GetFirstUnreadableNotice();
            EXPECT_EQ(notice.MoveError, ELOOP);
            EXPECT_EQ(notice.KeptAt, qrncore::Utf8ToWide(folder.UserFile("cut.dat")));
            EXPECT_EQ(ListNames(folder.Users()), (std::vector<std::string>{"Hal.dat", "cut.dat"}));
            EXPECT_EQ(ReadBytes(folder.UserFile("cut.dat")), "torn");
            EXPECT_TRUE(log.HasProblem(L"The set-aside folder " + qrncore::Utf8ToWide(folder.Root() + "/SetAside")));
            EXPECT_FALSE(FileExists(RecordPath(folder)));
        }
    }
}

// The notice of a file set aside waits in the record until the player has
// seen it: a start that moved files and was closed before its menu leaves
// them to the next, which tells each as it was (whatever bytes its names
// hold: another encoding, a tab, a line break, a backslash), and a notice
// closed is told by no later start.
TEST(SetAside, ANoticeWaitsForALaterStartUntilItIsShown) {
    CTempSaveFolder folder;
    std::string otherVersion = Encode(MakeNamedProfile(L"Ines"));
    otherVersion[0] = 3;
    const std::string latin1 = "Gr\xE9ta\n.dat";
    const std::string backup = "Hal\\old\r.dat";
    const std::string damaged = "cut\tme.dat";
    fs::create_directories(folder.Users());
    WriteBytes(folder.UserFile(latin1), otherVersion);
    WriteBytes(folder.UserFile("Hal.dat"), Encode(MakeNamedProfile(L"Hal")));
    WriteBytes(folder.UserFile(backup), Encode(MakeNamedProfile(L"Hal")));
    WriteBytes(folder.UserFile(damaged), "torn");
    fs::create_directories(folder.Root() + "/SetAside");
    WriteBytes(folder.Root() + "/SetAside/" + damaged, "set aside in an earlier run");
    const std::string aside = folder.Root() + "/SetAside/";
    struct Told {
        EProfileNotice kind;
        std::string file;  // in "Users"
        std::string kept;  // in "SetAside"
        std::wstring player, playing;
    };
    const std::vector<Told> all = {
        {EProfileNotice::OtherVersion, latin1, latin1, L"", L""},
        {EProfileNotice::SecondCopy, backup, backup, L"Hal", L"Hal.dat"},
        {EProfileNotice::Damaged, damaged, "cut\tme_2.dat", L"", L""},
    };
    auto expectTold = [&](CUserList& list, const std::vector<Told>& told, size_t dismiss) {
        ASSERT_EQ(list.GetUnreadable().size(), told.size());
        for (size_t i = 0; i < told.size(); ++i) {
            SCOPED_TRACE(i);
            const SProfileNotice& notice = list.GetFirstUnreadableNotice();
            EXPECT_EQ(notice.Kind, told[i].kind);
            EXPECT_EQ(notice.FileName, qrncore::WidePath(told[i].file));
            EXPECT_EQ(notice.MoveError, 0);
            EXPECT_EQ(notice.KeptAt, qrncore::WidePath(aside + told[i].kept));
            EXPECT_EQ(notice.Player, told[i].player);
            EXPECT_EQ(notice.Playing, told[i].playing);
            EXPECT_EQ(notice.Rule, ESecondCopyRule::NamedAfterPlayer);
            if (i >= dismiss) break;
            list.DismissFirstUnreadable();
        }
    };
    {
        // Closed at the title: no notice was shown.
        CUserList first;
        first.Load();
        expectTold(first, all, 0);
    }
    EXPECT_EQ(ListNames(folder.Users()), std::vector<std::string>{"Hal.dat"});
    EXPECT_EQ(ReadBytes(aside + damaged), "set aside in an earlier run");
    {
        // Closed once the first notice was shown.
        CUserList second;
        second.Load();
        expectTold(second, all, 1);
    }
    {
        CUserList third;
        third.Load();
        expectTold(third, {all[1], all[2]}, 2);
        EXPECT_FALSE(third.HasUnreadable());
    }
    EXPECT_FALSE(FileExists(RecordPath(folder))) << "no notice waits";
    CUserList fourth;
    fourth.Load();
    EXPECT_FALSE(fourth.HasUnreadable());
    EXPECT_EQ(ReadBytes(aside + latin1), otherVersion);
    EXPECT_EQ(ReadBytes(aside + "cut\tme_2.dat"), "torn");
}

// The record read tolerantly: none is no notice; one that cannot be read,
// or is no record, is logged and tells nothing; a line that cannot be read
// is logged with its number and the others are told; a notice whose file
// is no longer in "SetAside" is dropped, logged.
TEST(SetAside, ARecordThatCannotBeReadIsLoggedAndTellsWhatItCan) {
    const std::string a = "second-copy\ta.dat\ta.dat\tAda\tAda.dat\tsaved-last\n";
    const std::string b = "damaged\tb.dat\tb\\x41.dat\t\t\t\n";
    struct Case {
        const char* name;
        std::optional<std::string> record;  // none: no record
        std::vector<std::string> told;      // the set-aside names told
        const wchar_t* logged = nullptr;    // a problem logged holds this; none: no problem
        bool folder = false;                // a folder stands where the record should be
    };
    const std::string header = "set-aside notices 1\n";
    const Case cases[] = {
        {"no record", std::nullopt, {}},
        {"a record of two", header + a + b, {"a.dat", "b.dat"}},
        {"lines ended as on another system", "set-aside notices 1\r\n" + a.substr(0, a.size() - 1) + "\r\n\n" + b,
         {"a.dat", "b.dat"}},
        {"no last line end", header + a + b.substr(0, b.size() - 1), {"a.dat", "b.dat"}},
        {"another first line", "set-aside notices 2\n" + a + b, {}, L"is not a record of set-aside notices"},
        {"an empty file", "", {}, L"is not a record of set-aside notices"},
        {"five fields", header + "damaged\ta.dat\ta.dat\t\t\n" + b, {"b.dat"}, L"line 2: fewer fields"},
        {"seven fields", header + a + "damaged\tb.dat\tb.dat\t\t\t\t\n", {"a.dat"}, L"line 3: more fields"},
        {"an unknown kind", header + "lost\ta.dat\ta.dat\t\t\t\n" + b, {"b.dat"}, L"line 2: an unknown kind"},
        {"a bad escape", header + a + "damaged\tb\\q.dat\tb.dat\t\t\t\n", {"a.dat"}, L"line 3: an escape"},
        {"a cut escape", header + a + "damaged\tb.dat\tb.dat\t\t\t\\x4", {"a.dat"}, L"line 3: an escape"},
        {"a kept name climbing out", header + "damaged\t../Users/a.dat\ta.dat\t\t\t\n" + b, {"b.dat"},
         L"line 2: no name of a file in the set-aside folder"},
        {"a kept name with a zero byte", header + "damaged\ta.dat\\x00\ta.dat\t\t\t\n" + b, {"b.dat"},
         L"line 2: no name of a file in the set-aside folder"},
        {"a partial copy's name", header + "damaged\t.setaside.Ab12Cd.tmp\ta.dat\t\t\t\n" + b, {"b.dat"},
         L"line 2: no name of a file in the set-aside folder"},
        {"no name in Users", header + "damaged\ta.dat\t\t\t\t\n" + b, {"b.dat"},
         L"line 2: no name of a file in the profile folder"},
        {"a second copy without its rule", header + "second-copy\ta.dat\ta.dat\tAda\tAda.dat\t\n" + b, {"b.dat"},
         L"line 2: a second copy without"},
        {"a second line of one file", header + a + b + a, {"a.dat", "b.dat"}, L"line 4: a second notice"},
        {"a file taken away", header + "damaged\tgone.dat\tgone.dat\t\t\t\n" + b, {"b.dat"},
         L"gone.dat is no longer there"},
        {"far too large", header + a + b + std::string(2u << 20, '\n'), {}, L"far too large"},
        {"a folder in its place", std::nullopt, {}, L"Cannot read the set-aside notices", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTempSaveFolder folder;
        fs::create_directories(folder.Root() + "/SetAside");
        WriteBytes(folder.Root() + "/SetAside/a.dat", "a");
        WriteBytes(folder.Root() + "/SetAside/b.dat", "b");
        if (c.record) WriteBytes(RecordPath(folder), *c.record);
        if (c.folder) fs::create_directories(RecordPath(folder));
        testsupport::LogCatcher log;
        CUserList list;
        list.Load();
        std::vector<std::string> told;
        while (list.HasUnreadable()) {
            const SProfileNotice& notice = list.GetFirstUnreadableNotice();
            told.push_back(fs::path(qrncore::WideToUtf8(notice.KeptAt)).filename().string());
            if (told.back() == "a.dat") {
                EXPECT_EQ(notice.Kind, EProfileNotice::SecondCopy);
                EXPECT_EQ(notice.Rule, ESecondCopyRule::SavedLast);
                EXPECT_EQ(notice.Playing, L"Ada.dat");
            } else if (told.back() == "b.dat") {
                EXPECT_EQ(notice.FileName, L"bA.dat");
            }
            list.DismissFirstUnreadable();
        }
        EXPECT_EQ(told, c.told);
        if (c.logged) {
            EXPECT_TRUE(log.HasProblem(c.logged)) << (log.ProblemTexts().empty() ? std::string("nothing logged")
                                                        : qrncore::WideToUtf8(log.ProblemTexts().front()));
            EXPECT_TRUE(log.HasProblem(qrncore::Utf8ToWide(RecordPath(folder))));
        } else {
            EXPECT_EQ(log.CountProblems(), 0);
        }
        if (!c.told.empty()) {
            EXPECT_FALSE(FileExists(RecordPath(folder))) << "every notice was shown";
        }
        EXPECT_EQ(ReadBytes(folder.Root() + "/SetAside/a.dat"), "a");
    }
}

// A notice that cannot be kept (something else stands where the record is
// written) stops the move: the file stays in "Users", whole, told as not
// moved, and "SetAside" keeps no name this start made for it.
TEST(SetAside, ANoticeThatCannotBeKeptStopsTheMove) {
    for (int linkError : {0, EXDEV}) {
        SCOPED_TRACE(linkError);
        CTempSaveFolder folder;
        FaultsFor faults({linkError, 0});
        fs::create_directories(folder.Users());
        WriteBytes(folder.UserFile("cut.dat"), "torn");
        fs::create_directories(RecordPath(folder));
        testsupport::LogCatcher log;
        CUserList list;
        list.Load();
        ASSERT_EQ(list.GetUnreadable(), std::vector<std::wstring>{L"cut.dat"});
        const SProfileNotice& notice = list.GetFirstUnreadableNotice();
        EXPECT_EQ(notice.MoveError, EISDIR);
        EXPECT_EQ(notice.KeptAt, qrncore::Utf8ToWide(folder.UserFile("cut.dat")));
        EXPECT_EQ(ReadBytes(folder.UserFile("cut.dat")), "torn");
        EXPECT_TRUE(SetAsideNames(folder).empty());
        EXPECT_TRUE(log.HasProblem(L"its notice cannot be kept"));
        EXPECT_TRUE(fs::is_directory(RecordPath(folder)));
    }
}
