// Player names and the file names of their profiles. The name inside the
// profile file is the truth; the file name only derives from it, made safe so
// that no name can reach outside the "Users" folder or fail to be a file name.
#pragma once

#include <string>

// The check a new player name must pass: not empty or blank only, no control
// characters, no "/" or "\", no leading "." (after leading blanks), only
// valid characters, and at most 259 UTF-16 units (the file's name field).
bool IsValidProfileName(const std::wstring& name);

// Which rule of IsValidProfileName a name breaks, the first in this order.
enum class EProfileNameFault {
    None,
    Blank,  // empty or only spaces
    Chars,  // a control character, "/", "\" or an invalid character
    Dot,    // starts with "." (after leading spaces)
    Long,   // more than the file's name field holds
};
EProfileNameFault CheckProfileName(const std::wstring& name);

// The file name stem (without ".dat") for a player name: the name itself
// when it is safe; otherwise separators, control and invalid characters and
// a leading "." become "_", and the stem is cut to a length every file
// system takes. Never empty.
std::wstring ProfileFileStem(const std::wstring& name);

// The name without leading and trailing spaces (the space character only).
std::wstring TrimProfileName(const std::wstring& name);
