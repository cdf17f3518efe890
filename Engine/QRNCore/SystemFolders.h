// The operating system's folders as the game needs them: the current
// folder, the running program's folder, the user's data folder and the
// creation of folders. Paths are wide texts as everywhere in the program;
// the conversion to native byte paths happens here.
#pragma once

#include <string>

namespace qrncore {

// The process's current folder; empty when it cannot be read.
std::wstring GetCurrentFolder();
// Makes `folder` the current one; false when it cannot be entered.
bool SetCurrentFolder(const std::wstring& folder);
// The folder of the running executable; empty when unknown.
std::wstring GetExecutableFolder();
// Whether the file can be opened for reading (a relative path is taken
// from the current folder).
bool IsFileReadable(const std::wstring& path);
// The folder for per-user data: $XDG_DATA_HOME when it is an absolute path
// (a relative one is ignored, with a warning, as the base directory rules say),
// else ~/.local/share (the home folder from $HOME or the password database);
// empty when neither is known.
std::wstring GetUserDataFolder();
// Creates every missing folder along the path; true when the whole path
// is a folder afterwards.
bool CreateFolders(const std::wstring& path);

}  // namespace qrncore
