#include "Save/SetAside.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>

#include "Common/GameFolders.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/RegularFile.h"

namespace {

namespace fs = std::filesystem;

// Far more than anyone keeps of one player.
constexpr int kMaxNumbered = 10000;
// A copy goes through a buffer of this size, so a file of any size (even
// one far too large to be a profile) is copied in the same small memory.
constexpr size_t kPieceBytes = 64 * 1024;
// A copy being written is "<kPartialStem>.XXXXXX<kPartialSuffix>": never a
// set-aside file's name (those come from "*.dat" files), so the sweep at
// start can tell it.
constexpr const char* kPartialStem = ".setaside";
constexpr const char* kPartialSuffix = ".tmp";

SSetAsideFaults g_faults;

std::wstring Wide(const std::string& native) { return qrncore::WidePath(native); }

std::wstring Reason(int error) { return qrncore::WidePath(std::strerror(error)); }

int Link(const std::string& from, const std::string& to) {
    if (g_faults.LinkError) return g_faults.LinkError;
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// A copy is needed where the file system cannot give the file a second
// name in the set-aside folder: another file system (EXDEV), no hard links
// or protected hard links (EPERM, EOPNOTSUPP), too many links (EMLINK). The
// other failures would fail a copy as well.
bool LinkNeedsCopy(int error) {
    return error != EEXIST && error != ENOENT && error != ENOSPC && error != EROFS && error != EACCES &&
           error != ENAMETOOLONG && error != EDQUOT;
}

// "Greta.dat", then "Greta_2.dat", "Greta_3.dat", ...: the number goes
// before the last extension so the file keeps its kind.
std::string NumberedName(const std::string& fileName, int n) {
    if (n < 2) return fileName;
    const size_t dot = fileName.rfind('.');
    const size_t at = dot == std::string::npos || dot == 0 ? fileName.size() : dot;
    return fileName.substr(0, at) + "_" + std::to_string(n) + fileName.substr(at);
}

// A copy under a temporary name in the set-aside folder: `fill` writes its
// bytes to the descriptor; the copy is on the disk before `Close` succeeds,
// and a copy that is not placed is removed when the object goes.
class CPartialCopy {
public:
    explicit CPartialCopy(const std::string& folder) {
        path_ = folder + "/" + kPartialStem + ".XXXXXX" + kPartialSuffix;
        fd_ = ::mkstemps(path_.data(), static_cast<int>(std::strlen(kPartialSuffix)));
        if (fd_ < 0) {
            error_ = errno;
            path_.clear();
            return;
        }
        // mkstemps makes it private; a copy gets the permissions any new file gets.
        qrncore::GiveNewFilePermissions(fd_);
    }
    ~CPartialCopy() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    CPartialCopy(const CPartialCopy&) = delete;
    CPartialCopy& operator=(const CPartialCopy&) = delete;

    // 0 once the bytes are written and flushed, else the errno value.
    int Write(const std::function<int(int)>& fill) {
        if (error_) return error_;
        error_ = fill(fd_);
        if (!error_ && ::fsync(fd_) != 0) error_ = errno;
        if (::close(fd_) != 0 && !error_) error_ = errno;
        fd_ = -1;
        return error_;
    }

    // Gives the whole copy the name `target` unless that name is taken
    // (EEXIST): a hard link, or where the file system has none, a rename
    // that never replaces a file.
    int PlaceAt(const std::string& target) {
        const int linked = Link(path_, target);
        if (linked == EEXIST) return EEXIST;
        if (linked == 0) {
            ::unlink(path_.c_str());  // a kill before this leaves it to the sweep
        } else if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
            // Neither a link nor a rename that keeps an existing file: the
            // copy is not placed rather than placed over anything.
            return errno == EINVAL || errno == ENOSYS ? linked : errno;
        }
        path_.clear();
        return 0;
    }

private:
    std::string path_;
    int fd_ = -1;
    int error_ = 0;
};

// Copies the regular file at `source` into `fd`, piece by piece.
int CopyPieces(const std::string& source, int fd) {
    errno = 0;
    const int from = qrncore::OpenRegularFile(source);
    if (from < 0) return errno ? errno : EINVAL;
    const std::unique_ptr<char[]> piece(new char[kPieceBytes]);
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(from, piece.get(), kPieceBytes);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        if ((error = qrncore::WriteAllBytes(fd, piece.get(), static_cast<size_t>(n))) != 0) break;
    }
    ::close(from);
    return error;
}

// The set-aside folder, made when missing.
bool MakeFolder(std::string& folder, int& error) {
    folder = qrncore::NativePath(SetAsideFolder());
    std::error_code ec;
    fs::create_directories(folder, ec);
    error = ec.value();
    return !ec;
}

// Tries `place` on each free name in turn (it returns 0, EEXIST to go on to
// the next name, or the error that ends the attempt).
bool PlaceUnderFreeName(const std::string& folder, const std::string& fileName,
                        const std::function<int(const std::string&)>& place, std::string& keptAt, int& error) {
    for (int n = 1; n <= kMaxNumbered; ++n) {
        const std::string target = folder + "/" + NumberedName(fileName, n);
        error = place(target);
        if (error == 0) {
            keptAt = target;
            qrncore::SyncFolder(folder);
            return true;
        }
        if (error != EEXIST) return false;
    }
    return false;
}

// A hard link never replaces a file and keeps every byte; where there can be
// none, a copy in pieces takes the free name once it is whole.
bool PlaceFile(const std::string& folder, const std::string& source, std::string& keptAt, int& error) {
    const std::string fileName = fs::path(source).filename().string();
    int linkError = 0;
    if (PlaceUnderFreeName(
            folder, fileName,
            [&](const std::string& target) {
                const int linked = Link(source, target);
                if (linked != 0 && linked != EEXIST && LinkNeedsCopy(linked)) linkError = linked;
                return linkError ? -1 : linked;
            },
            keptAt, error))
        return true;
    if (!linkError) return false;
    QRN_LOG_INFO(L"The profile file %s cannot be linked into %s (%s); it is copied.", Wide(source).c_str(),
                 Wide(folder).c_str(), Reason(linkError).c_str());
    CPartialCopy copy(folder);
    error = copy.Write([&](int fd) { return CopyPieces(source, fd); });
    return !error && PlaceUnderFreeName(
                         folder, fileName, [&](const std::string& target) { return copy.PlaceAt(target); }, keptAt,
                         error);
}

// The name the file at `path` itself (the same device and inode, not a
// copy) already has in the set-aside folder: a move a killed start left half
// done. Empty when it has none; a file with a single name is not looked for.
// A partial copy's name is no such place: the sweep at the next start
// removes it, and with it the file, once its name in "Users" is gone.
std::string NameAlreadyAside(const std::string& folder, const std::string& path) {
    struct stat file{};
    if (::lstat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode) || file.st_nlink < 2) return {};
    std::string found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (IsPartialCopyName(it->path().filename().string())) continue;
        const std::string name = it->path().string();
        struct stat other{};
        if (::lstat(name.c_str(), &other) == 0 && S_ISREG(other.st_mode) && other.st_dev == file.st_dev &&
            other.st_ino == file.st_ino && (found.empty() || name < found))
            found = name;
    }
    return found;
}

// The set-aside folder is the folder the file lies in (a link or a mount
// makes it so): any name found there would be the file's own, and a name
// made there would leave the file in that folder under another name.
bool IsOwnFolder(const std::string& folder, const std::string& path) {
    struct stat aside{};
    struct stat own{};
    const std::string ownFolder = fs::path(path).parent_path().string();
    return ::stat(folder.c_str(), &aside) == 0 && ::stat(ownFolder.empty() ? "." : ownFolder.c_str(), &own) == 0 &&
           aside.st_dev == own.st_dev && aside.st_ino == own.st_ino;
}

// The move did not happen after all: a name this start made in the folder
// is taken back (the file stays whole in "Users"), a name it found (an
// earlier start's, or the player's) is left alone.
bool TakeBack(const std::string& path, const std::string& folder, bool made, std::string& keptAt, int& error,
              int why, const std::wstring& what) {
    if (made) {
        ::unlink(keptAt.c_str());
        qrncore::SyncFolder(folder);
        QRN_LOG_ERROR(L"The profile file %s %s (%s); it stays there, untouched, and its copy %s is taken back.",
                      Wide(path).c_str(), what.c_str(), Reason(why).c_str(), Wide(keptAt).c_str());
    } else {
        QRN_LOG_ERROR(L"The profile file %s %s (%s); it stays there, untouched, and its name %s, which an earlier "
                      L"start made, is kept.",
                      Wide(path).c_str(), what.c_str(), Reason(why).c_str(), Wide(keptAt).c_str());
    }
    keptAt.clear();
    error = why;
    return false;
}

}  // namespace

std::wstring SetAsideFolder() { return qrncore::JoinPath(g_saveDir, L"SetAside"); }

bool MoveAside(const std::string& path, std::string& keptAt, int& error,
               const std::function<int(const std::string&)>& placed) {
    std::string folder;
    const bool haveFolder = MakeFolder(folder, error);
    if (haveFolder && IsOwnFolder(folder, path)) {
        error = ELOOP;
        QRN_LOG_ERROR(L"The set-aside folder %s is the folder of the profile file %s itself (a link or a mount); "
                      L"the file cannot be set aside there and stays where it is.",
                      SetAsideFolder().c_str(), Wide(path).c_str());
        return false;
    }
    const std::string already = haveFolder ? NameAlreadyAside(folder, path) : std::string();
    if (!already.empty()) {
        // Only its name in "Users" is left to remove; the name it has is on
        // the disk before that one goes.
        keptAt = already;
        qrncore::SyncFolder(folder);
        QRN_LOG_INFO(L"The profile file %s already lies in %s: an earlier start stopped while it moved it.",
                     Wide(path).c_str(), Wide(keptAt).c_str());
    } else if (!haveFolder || !PlaceFile(folder, path, keptAt, error)) {
        QRN_LOG_ERROR(L"Cannot move the profile file %s to %s (%s); it stays where it is.", Wide(path).c_str(),
                      SetAsideFolder().c_str(), Reason(error).c_str());
        return false;
    }
    const bool made = already.empty();
    // A file that left "Users" untold would leave the player's list
    // without a word: it goes only once its notice is kept.
    if (const int unrecorded = placed ? placed(keptAt) : 0)
        return TakeBack(path, folder, made, keptAt, error, unrecorded, L"is not moved, as its notice cannot be kept");
    if (g_faults.BeforeRemove) g_faults.BeforeRemove();
    const int removed = g_faults.RemoveError ? g_faults.RemoveError : ::unlink(path.c_str()) == 0 ? 0 : errno;
    // A file left in "Users" would be set aside again at every start: it is
    // told as not moved.
    if (removed != 0 && removed != ENOENT)
        return TakeBack(path, folder, made, keptAt, error, removed, L"cannot be removed from its folder");
    QRN_LOG_WARNING(L"The profile file %s was moved, unchanged, to %s.", Wide(path).c_str(), Wide(keptAt).c_str());
    return true;
}

bool CopyAside(const std::string& fileName, const std::string& bytes, std::string& keptAt, int& error) {
    std::string folder;
    bool kept = MakeFolder(folder, error);
    if (kept) {
        CPartialCopy copy(folder);
        error = copy.Write([&](int fd) { return qrncore::WriteAllBytes(fd, bytes.data(), bytes.size()); });
        kept = !error && PlaceUnderFreeName(
                             folder, fileName, [&](const std::string& target) { return copy.PlaceAt(target); },
                             keptAt, error);
    }
    if (!kept) {
        QRN_LOG_ERROR(L"Cannot keep a copy of the profile %s in %s (%s).", Wide(fileName).c_str(),
                      SetAsideFolder().c_str(), Reason(error).c_str());
        return false;
    }
    QRN_LOG_WARNING(L"The profile %s as it was is kept in %s.", Wide(fileName).c_str(), Wide(keptAt).c_str());
    return true;
}

bool IsPartialCopyName(std::string_view name) { return qrncore::IsInterruptedWrite(name, kPartialStem); }

int RemoveInterruptedSetAsides(const std::wstring& saveDir) {
    return qrncore::RemoveInterruptedWrites(qrncore::JoinPath(saveDir, L"SetAside"),
                                            qrncore::WidePath(kPartialStem));
}

void SetSetAsideFaultsForTest(const SSetAsideFaults& faults) { g_faults = faults; }
