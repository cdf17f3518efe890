// Saves that meet a fault of the disk: each fault is told once, the previous
// profile file stays whole, later saves retry silently, and once the fault
// clears the next save succeeds; a new fault after that is told again.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "QRNCore/DiskFile.h"
#include "QRNCore/NativePath.h"
#include "Save/SaveFailure.h"
#include "Save/UserList.h"
#include "SaveTestSupport.h"

namespace fs = std::filesystem;

namespace {

// A tmpfs of `size` mounted on `folder` while it lives (root only); Mounted()
// says whether the system allowed it.
class CSmallDisk {
public:
    CSmallDisk(const std::string& folder, const char* options) : folder_(folder) {
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) == 0;
    }
    ~CSmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    bool ReadOnly(bool on) const {
        return ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | (on ? MS_RDONLY : 0), "size=256k") == 0;
    }

private:
    std::string folder_;
    bool mounted_ = false;
};

// Writes `file` until its disk is full to the last byte.
void Fill(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    for (int i = 0; i < 4096 && std::fputc('x', f) != EOF && std::fflush(f) == 0; ++i) {
    }
    std::fclose(f);
}

struct SFaultCase {
    const char* name;
    // Makes the fault; false when this system cannot make it (the case is
    // then skipped).
    std::function<bool(const CTempSaveFolder&, CSmallDisk*&)> make;
    std::function<void(const CTempSaveFolder&, CSmallDisk*)> clear;
    bool fails;
    ESaveFault fault;
    bool onSmallDisk = false;  // "Users" is a small tmpfs where the system allows
};

SUserInfo Kim(const wchar_t* step) {
    SUserInfo kim = MakeNamedProfile(L"Kim");
    kim.StepName = step;
    return kim;
}

}  // namespace

TEST(SaveFaults, EachFaultIsToldOnceThePreviousFileStaysAndSavesResumeOnceItClears) {
    // When the system lets a test mount nothing, a full disk is made by a
    // file-size limit instead (the same "no room" to the writer).
    const SFaultCase cases[] = {
        {"full disk",
         [](const CTempSaveFolder& folder, CSmallDisk*& disk) {
             if (disk && disk->Mounted()) {
                 Fill(folder.UserFile("filler"));
                 return true;
             }
             ::signal(SIGXFSZ, SIG_IGN);
             rlimit limit{16, RLIM_INFINITY};
             return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
         },
         [](const CTempSaveFolder& folder, CSmallDisk*) {
             fs::remove(folder.UserFile("filler"));
             rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
             ::setrlimit(RLIMIT_FSIZE, &limit);
         },
         true, ESaveFault::DiskFull, true},
        {"read-only folder",
         [](const CTempSaveFolder& folder, CSmallDisk*& disk) {
             if (disk && disk->Mounted()) return disk->ReadOnly(true);
             ::chmod(folder.Users().c_str(), 0555);
             return ::access(folder.Users().c_str(), W_OK) != 0;  // root writes anyway
         },
         [](const CTempSaveFolder& folder, CSmallDisk* disk) {
             if (disk && disk->Mounted()) disk->ReadOnly(false);
             ::chmod(folder.Users().c_str(), 0755);
         },
         true, ESaveFault::NoPermission, true},
        {"Users is a file",
         [](const CTempSaveFolder& folder, CSmallDisk*&) {
             fs::rename(folder.Users(), folder.Root() + "/Users.kept");
             WriteBytes(folder.Users(), "not a folder");
             return true;
         },
         [](const CTempSaveFolder& folder, CSmallDisk*) {
             fs::remove(folder.Users());
             fs::rename(folder.Root() + "/Users.kept", folder.Users());
         },
         true, ESaveFault::NotAFolder},
        {"a folder where an old write left its temporary file",
         [](const CTempSaveFolder& folder, CSmallDisk*&) {
             fs::create_directories(folder.UserFile("Kim.dat.tmp"));
             return true;
         },
         [](const CTempSaveFolder&, CSmallDisk*) {}, false, ESaveFault::Other},
    };
    for (const SFaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTempSaveFolder folder;
        fs::create_directories(folder.Users());
        std::optional<CSmallDisk> small;
        if (c.onSmallDisk) small.emplace(folder.Users(), "size=256k");
        CSmallDisk* disk = small ? &*small : nullptr;
        testsupport::LogCatcher log;
        CUserList list;
        list.Load();
        ASSERT_TRUE(list.SaveCurrent(Kim(L"Step_002")));
        const std::string before = ReadBytes(folder.UserFile("Kim.dat"));
        SSaveFailure failure;
        EXPECT_FALSE(list.TakeSaveFailure(failure));

        if (!c.make(folder, disk)) {
            c.clear(folder, disk);
            std::printf("[  SKIPPED ] %s: this system cannot make the fault\n", c.name);
            continue;
        }
        EXPECT_EQ(list.SaveCurrent(Kim(L"Step_003")), !c.fails);
        EXPECT_EQ(list.TakeSaveFailure(failure), c.fails);
        if (c.fails) {
            EXPECT_EQ(SaveFaultOf(failure.Error), c.fault) << failure.Error;
            EXPECT_EQ(failure.Folder, CUserList::UsersFolder());
            EXPECT_TRUE(log.HasProblem(L"profile")) << "the failure is not in the log";
        }
        // Play goes on and saves again: silently while the fault lasts.
        EXPECT_EQ(list.SaveCurrent(Kim(L"Step_004")), !c.fails);
        EXPECT_FALSE(list.TakeSaveFailure(failure));
        c.clear(folder, disk);

        const std::string kept = c.fails ? ReadBytes(folder.UserFile("Kim.dat")) : before;
        EXPECT_EQ(kept, before) << "the previous profile is not whole";
        ASSERT_TRUE(list.SaveCurrent(Kim(L"Step_005")));
        SUserInfo read;
        ASSERT_TRUE(CUserList::ReadUser(read, ReadBytes(folder.UserFile("Kim.dat"))));
        EXPECT_EQ(read.StepName, L"Step_005");
        EXPECT_FALSE(list.TakeSaveFailure(failure));

        // A fault after a success is told again.
        if (c.fails && c.make(folder, disk)) {
            EXPECT_FALSE(list.SaveCurrent(Kim(L"Step_006")));
            EXPECT_TRUE(list.TakeSaveFailure(failure));
            c.clear(folder, disk);
        }
        for (const auto& entry : fs::directory_iterator(folder.Users())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "Kim.dat.tmp" || !name.ends_with(".tmp")) << "a temporary file was left: " << name;
        }
    }
}

TEST(SaveFaults, TheReasonIsWorkedOutFromTheErrorCode) {
    const struct {
        int error;
        ESaveFault fault;
    } cases[] = {{ENOSPC, ESaveFault::DiskFull}, {EDQUOT, ESaveFault::DiskFull}, {EROFS, ESaveFault::NoPermission},
                 {EACCES, ESaveFault::NoPermission}, {ENOTDIR, ESaveFault::NotAFolder},
                 {EEXIST, ESaveFault::NotAFolder}, {EIO, ESaveFault::Other}, {0, ESaveFault::Other}};
    for (const auto& c : cases) EXPECT_EQ(SaveFaultOf(c.error), c.fault) << c.error;
    EXPECT_EQ(DescribeSaveFault({L"/x", ENOSPC}), L"the disk is full");
    EXPECT_FALSE(DescribeSaveFault({L"/x", EIO}).empty());
}
