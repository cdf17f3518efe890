// The bridge from the program's wide path texts to the operating system's
// byte paths. Paths are encoded as UTF-8 by hand: the C++ library would go
// through the process locale, which is "C" by default and rejects non-ASCII.
#pragma once

#include <string>
#include <string_view>

namespace qrncore {

// Wide path to a native one: UTF-8, backslashes turned into slashes.
std::string NativePath(std::wstring_view path);
// Native path back to wide text (slashes stay slashes).
std::wstring WidePath(std::string_view native);
// Joins a folder and a name with one separator.
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

}  // namespace qrncore
