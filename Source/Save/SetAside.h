// The set-aside folder, "SetAside" beside "Users" in the save folder: a
// profile file the game cannot play (damaged, of another layout version, a
// second file of one player) is moved there unchanged instead of being
// deleted, and a profile whose story step this version lacks is copied there
// before its story starts again. Nothing there is ever replaced: a name
// already taken gets a number ("Greta.dat", "Greta_2.dat", ...).
#pragma once

#include <string>

// The save folder's "SetAside" folder.
std::wstring SetAsideFolder();

// Moves the file at `path` into the set-aside folder under its own name (or
// the next free numbered one). True with the new path in `keptAt`; false
// with the errno value in `error` when it could not be moved (the file is
// then where it was, whole). Both paths are logged.
bool MoveAside(const std::wstring& path, std::wstring& keptAt, int& error);

// Writes `bytes` as a new file named after `fileName` into the set-aside
// folder; `keptAt` and `error` as for MoveAside.
bool CopyAside(const std::wstring& fileName, const std::string& bytes, std::wstring& keptAt, int& error);
