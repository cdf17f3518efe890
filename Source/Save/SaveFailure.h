// Why a profile could not be written, as the player is told it: the folder
// and one of a few plain reasons, worked out from the system's error code.
#pragma once

#include <string>

enum class ESaveFault {
    DiskFull,      // no space left (or over the quota)
    NoPermission,  // the folder or the disk may not be written
    NotAFolder,    // the save folder, or "Users" in it, is a file
    Other,
};

struct SSaveFailure {
    std::wstring Folder;  // where the profile was to be written
    int Error = 0;        // the errno value; 0 when the disk was not reached
};

ESaveFault SaveFaultOf(int error);
// The reason in a few words, for the log and the terminal ("the disk is full").
std::wstring DescribeSaveFault(const SSaveFailure& failure);
