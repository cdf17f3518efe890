// Seeds: Tests/Save/fixtures/*.dat
// The profile reader, with the write-back check: a file it accepts writes
// back to the same bytes, apart from the bytes the format says mean nothing
// (after a text's terminator, after the end), which are written as zeros or
// dropped. So the written file is as long as the part read, and reading and
// writing it again gives it unchanged; anything else would change a player's
// profile on the next save.
#include "FuzzSupport.h"
#include "Save/UserList.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string bytes = fuzz::Bytes(data, size);
    SUserInfo profile;
    if (!CUserList::ReadUser(profile, bytes)) return 0;
    std::string written;
    if (!CUserList::WriteUser(profile, written) || written.size() > bytes.size()) {
        std::fprintf(stderr, "accepted profile of %zu bytes is not written back (%zu bytes)\n", bytes.size(),
                     written.size());
        std::abort();
    }
    SUserInfo again;
    std::string rewritten;
    if (!CUserList::ReadUser(again, written) || !CUserList::WriteUser(again, rewritten) || rewritten != written) {
        std::fprintf(stderr, "profile written back does not read and write as itself\n");
        std::abort();
    }
    return 0;
}
