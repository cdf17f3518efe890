// Where the user keeps pictures: XDG_PICTURES_DIR of the user-dirs.dirs file
// in the configuration folder ($XDG_CONFIG_HOME, else ~/.config), in its two
// forms "$HOME/..." and an absolute path, else ~/Pictures.
#pragma once

#include <string>
#include <string_view>

namespace qrncore {

// XDG_PICTURES_DIR of the text of a user-dirs.dirs file, with "$HOME"
// replaced by `home`; empty when the file does not name it or names it in a
// form that is neither (relative paths and other variables are refused, as
// the freedesktop tools refuse them). The last assignment wins.
std::string ParsePicturesDir(std::string_view userDirsText, const std::string& home);

// The pictures folder for this home and configuration folder (either may be
// empty: the configuration folder then is home/.config). Empty without home
// and without an absolute entry.
std::string FindPicturesFolder(const std::string& home, const std::string& configHome);

}  // namespace qrncore
