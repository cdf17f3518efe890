// What the player is told about a profile file the game could not play as it
// stood: which case it was, whose it was and where its bytes now lie.
#pragma once

#include <string>

enum class EProfileNotice {
    Damaged,       // cannot be read as a profile
    OtherVersion,  // written by another version of the game (another layout version)
    SecondCopy,    // a second file of a player; the other one plays (ESecondCopyRule says why)
    UnknownStep,   // names a story step this version lacks; the story starts again
};

// Why, of two files of one player, the other one plays.
enum class ESecondCopyRule {
    NamedAfterPlayer,  // it has the name the game gives the player's file
    LastPlayed,        // both have it, in another case: it holds the name as the game last played the player
    SavedLast,         // neither (or both) has it: it was written later
    SameTime,          // and both were written at the same time: it is first by name
};

struct SProfileNotice {
    EProfileNotice Kind = EProfileNotice::Damaged;
    std::wstring FileName;  // in the "Users" folder, as listed (to show)
    std::string ListedName;  // the same as the folder listing's own bytes
    std::wstring Player;    // the player's name when the file could be read
    std::wstring Step;      // UnknownStep: the saved step
    std::wstring Playing;   // SecondCopy: the file of the player that plays
    ESecondCopyRule Rule = ESecondCopyRule::NamedAfterPlayer;  // SecondCopy
    // Where the file (or, for UnknownStep, the copy) now lies; when it could
    // not be moved, the file's own path in "Users" and the errno value.
    std::wstring KeptAt;
    int MoveError = 0;
    // Moved into the set-aside folder: its name there, as the folder lists it
    // (native bytes); empty when it was not moved.
    std::string KeptName;
};
