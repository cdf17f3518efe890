// The notices of profile files set aside that the player has not been shown
// yet: "SetAsideNotices.txt" in the save folder, beside "SetAside". A file is
// moved at load, long before the main menu tells it; a start closed at the
// title or killed before its menu would otherwise take the only word of it
// along, and the player's profile would leave the list untold. Its notice is
// kept here before its name in "Users" goes, and leaves once the player has
// closed it. The record is a small text file (docs/formats.md), written
// whole under a temporary name and renamed; it is read tolerantly: a missing
// record holds nothing, an unreadable or malformed one is logged and holds
// what of it can be read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Save/ProfileNotice.h"

// The record's name in the save folder (its temporary files are swept at
// start as the settings' are).
constexpr const wchar_t* kSetAsideNoticesName = L"SetAsideNotices.txt";

// The record's path.
std::wstring SetAsideNoticesFile();

// The notices the record holds, each of a file that still lies in the
// set-aside folder (a notice whose file is no longer there is dropped,
// logged): Kind, FileName and ListedName (its name in "Users"), Player,
// Playing and Rule, KeptName and KeptAt (its name and path in "SetAside").
std::vector<SProfileNotice> ReadSetAsideNotices();

// Keeps the notices of files moved aside (those with a KeptName; the others
// are skipped) as the record, replacing it; no such notice removes it. 0, or
// the errno value (logged) when it could not be written.
int WriteSetAsideNotices(const std::vector<SProfileNotice>& notices);

// The record's text and back (the reader's parts, for its fuzz target): the
// notices a text holds, each line that cannot be read logged with `file`
// and its line number and skipped, and a text of another first line (no
// record, or another version of it) logged and holding none.
std::vector<SProfileNotice> ParseSetAsideNotices(std::string_view text, const std::wstring& file);
std::string FormatSetAsideNotices(const std::vector<SProfileNotice>& notices);
