/*
 * Sorts errno values into a few faults and gives each a short phrase, leaving the rest to the
 * system's own error text.
 */
#include "Save/SaveFailure.h"

#include <cerrno>
#include <cstring>

#include "QRNCore/Utf.h"

ESaveFault SaveFaultOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return ESaveFault::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return ESaveFault::NoPermission;
        case ENOTDIR:
        case EEXIST:
            return ESaveFault::NotAFolder;
        default:
            return ESaveFault::Other;
    }
}

std::wstring DescribeSaveFault(const SSaveFailure& failure) {
    switch (SaveFaultOf(failure.Error)) {
        case ESaveFault::DiskFull: return L"the disk is full";
        case ESaveFault::NoPermission: return L"the game may not write there";
        case ESaveFault::NotAFolder: return L"it is not a folder";
        case ESaveFault::Other: break;
    }
    // Zero falls under Other too, and strerror(0) would describe no error at all, so it is
    // answered before the system is asked.
    if (failure.Error == 0) return L"the profile could not be written";
    return qrncore::Utf8ToWide(std::strerror(failure.Error));
}
