// Opening a file on disk without ever waiting on it: only a regular file is
// opened, for reading or for writing. A pipe, a device or a folder named
// where a data, settings or log file is expected would block the open (a
// pipe with no writer blocks a reader's open for ever, one with no reader a
// writer's) or take no bytes at all; it is refused at once.
#pragma once

#include <cstdio>
#include <string>

namespace qrncore {

// A read-only descriptor of the regular file at `nativePath`, or -1: when
// the file cannot be opened (no warning: the caller knows what a missing
// file means) or is not a regular file (a warning naming it).
int OpenRegularFile(const std::string& nativePath);

// The same as a stdio stream opened "rb"; null as above.
std::FILE* OpenRegularFileStream(const std::string& nativePath);

// What stands at `nativePath` ("a pipe", "a folder", "a device"...) when
// something else than a regular file does; null when nothing is there or a
// regular file is (a link is followed).
const wchar_t* NonRegularKind(const std::string& nativePath);

// How a file opened for writing starts: emptied, or as it is with every
// write going to its end.
enum class EWriteOpen { Truncate, Append };

// A write-only descriptor of the regular file at `nativePath`, created
// (0644 less the umask) when missing, or -1 when it cannot be opened or
// something else stands there. Nothing is logged: the caller says `why`
// (when given) where it fits, since a log that cannot be opened cannot tell
// it in itself. A file refused as not regular is never truncated.
int OpenRegularFileForWriting(const std::string& nativePath, EWriteOpen how, std::wstring* why = nullptr);

// The same as a stdio stream opened "wb" or "ab"; null as above.
std::FILE* OpenRegularFileStreamForWriting(const std::string& nativePath, EWriteOpen how,
                                           std::wstring* why = nullptr);

}  // namespace qrncore
