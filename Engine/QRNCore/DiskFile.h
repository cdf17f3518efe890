// Whole-file reads and atomic writes of files on disk (settings, profiles,
// timing files), outside the packs and search paths of the file system.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qrncore {

// Reads the whole file; false when it cannot be opened or read, or is not a
// regular file (a pipe is refused at once, with a warning, never waited on).
bool ReadDiskFile(const std::wstring& path, std::string& bytes);

// How a bounded read ended.
enum class EBoundedRead { Ok, CannotOpen, TooLarge, Failed };
// Reads the whole regular file at `nativePath`, but never more than
// `maxBytes`: a larger file is refused by its size unread (and one that
// grows while it is read, once it passes that size). On CannotOpen errno is
// as the open left it; on anything but Ok `bytes` is empty.
EBoundedRead ReadDiskFileBounded(const std::string& nativePath, std::size_t maxBytes, std::string& bytes);

// Writes the bytes to a temporary file beside the target (the target's name
// plus a fresh ".XXXXXX.tmp"), flushes it to the disk and renames it over
// the target, so a failed or interrupted write leaves the previous file
// whole; the folder is flushed after the rename, and a replaced file keeps
// its permissions. False (and the target untouched) on any failure, with the
// errno value in `error` when given; the temporary file is removed then.
// Something else than a regular file at the target (a pipe, a device, a
// folder) is refused with a warning naming it, never replaced.
bool WriteDiskFileAtomic(const std::wstring& path, std::string_view bytes, int* error = nullptr);
// The same for a native path, its bytes as the file system has them (a name
// listed from a folder need not be UTF-8, and must not go through wide text).
bool WriteDiskFileAtomic(const std::string& nativePath, std::string_view bytes, int* error = nullptr);

// Removes the temporary files that writes of files ending in `extension`
// (".dat") left in `folder` when the program was killed in the middle:
// "<name><extension>.XXXXXX.tmp" (and "<name><extension>.tmp"). Only regular
// files go. Returns how many were removed.
int RemoveInterruptedWrites(const std::wstring& folder, std::wstring_view extension);
// The name is one of those temporary files of a file ending in `extension`
// (the sweep above removes it when it is a regular file).
bool IsInterruptedWrite(std::string_view name, std::string_view extension);

bool DiskFileExists(const std::wstring& path);

// The steps of a write that must survive a crash, for writers that place
// their file otherwise than by a rename over the target:
// - every one of `size` bytes written to `fd`, again after an interruption;
//   0, or the errno value (EIO when the file takes no more);
int WriteAllBytes(int fd, const char* data, std::size_t size);
// - the permissions any new file gets (0644 less the umask), for a file that
//   mkstemp made private;
void GiveNewFilePermissions(int fd);
// - the names made, renamed or removed in the folder on the disk.
void SyncFolder(const std::string& nativeFolder);

}  // namespace qrncore
