// Opening a data file for reading without ever waiting on it: only a
// regular file is opened. A pipe, a device or a folder named where a data
// file is expected would block the read (a pipe with no writer blocks its
// open for ever) or give no bytes at all; it is refused with a warning
// naming the file.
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

}  // namespace qrncore
