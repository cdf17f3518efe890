// What the profile windows do to the current player, the profile list and
// the settings file, in one place.
#pragma once

#include <string>

// Writes the current player's name as "PlayerName" of "game.ini".
void RememberPlayerName();
// The main menu greets the current player again.
void RefreshMainMenuGreeting();
// Copies the profile of that name (without regard to case) into the current
// player; false, the current player unchanged, when the list has none.
bool MakeProfileCurrent(const std::wstring& name);
