// The set-aside folder, "SetAside" beside "Users" in the save folder: a
// profile file the game cannot play (damaged, of another layout version, a
// second file of one player) is moved there unchanged instead of being
// deleted, and a profile whose story step this version lacks is copied there
// before its story starts again. Nothing there is ever replaced: a name
// already taken gets a number ("Greta.dat", "Greta_2.dat", ...), and a file
// appears under its name only whole: a copy is written under a temporary
// name (".setaside.XXXXXX.tmp"), flushed, then linked to the free name.
//
// Paths here are native: the bytes the folder listing gives, which need not
// be UTF-8 and so never go through wide text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The save folder's "SetAside" folder.
std::wstring SetAsideFolder();

// Moves the file at `path` into the set-aside folder under its own name (or
// the next free numbered one): a hard link, or where the file system cannot
// link it there, a copy made in bounded pieces. A file that already has a
// name there (the same file, not a copy: a start was stopped between the
// link and the removal) keeps that name and gets no second one; a name the
// start's sweep removes (a partial copy's) is not such a name. `placed`
// runs once the file has its name there, before its name in "Users" goes
// (the notice is recorded then, so that no kill can leave the file moved
// and untold): 0, or an errno value that stops the move. True with the new
// path in `keptAt`; false with the errno value in `error` when it could not
// be moved: the file is then where it was, whole, and the set-aside folder
// holds no name this call made (when the original cannot be removed, its new
// name is taken back; a name an earlier start made is kept). A set-aside
// folder that is the file's own folder (a link or a mount) is refused
// (ELOOP): a name there would be no second name. Both paths are logged.
bool MoveAside(const std::string& path, std::string& keptAt, int& error,
               const std::function<int(const std::string& keptAt)>& placed = {});

// Writes `bytes` as a new file named after `fileName` into the set-aside
// folder; `keptAt` and `error` as for MoveAside.
bool CopyAside(const std::string& fileName, const std::string& bytes, std::string& keptAt, int& error);

// A name in the set-aside folder that the sweep below removes (a partial
// copy's): never a place a set-aside file lies.
bool IsPartialCopyName(std::string_view name);

// Removes the partial copies a kill left in the set-aside folder of
// `saveDir`; only for the copy of the game that holds the save folder's
// lock. Returns how many were removed.
int RemoveInterruptedSetAsides(const std::wstring& saveDir);

// Test seams: file systems this machine may not have. `LinkError` makes
// every hard link fail with that errno value (a file system without hard
// links, SetAside on another one, protected hard links); `RemoveError` makes
// the removal of the original from "Users" fail (a read-only folder). Zero:
// the file system answers. `BeforeRemove` runs just before the file's name
// in "Users" is removed, once it has its name in the set-aside folder and
// `placed` has run (a test ends the start there).
struct SSetAsideFaults {
    int LinkError = 0;
    int RemoveError = 0;
    void (*BeforeRemove)() = nullptr;
};
void SetSetAsideFaultsForTest(const SSetAsideFaults& faults);
