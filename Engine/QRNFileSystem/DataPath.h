// Data paths as the data writes them ("Data\Level\Back_01.xml", any case,
// backslashes or slashes), split into parts and folded for case-blind
// look-ups.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qrnfile {

struct SDataPath {
    std::vector<std::wstring> parts;  // no empty or "." parts
    bool absolute = false;            // began with a separator
};

// Splits at '\' and '/'. Empty and "." parts are dropped; ".." removes the
// part before it, and one with nothing before it is kept.
SDataPath SplitDataPath(std::wstring_view path);

// The key a name is indexed under: letters folded to upper case.
std::wstring FoldName(std::wstring_view name);

// The parts folded and joined with '/'.
std::wstring FoldedKey(const std::vector<std::wstring>& parts);

}  // namespace qrnfile
