#include "Common/RunState.h"

#include <vector>

namespace {

// Filled while the program's statics are made: made on first use, so that
// the order of the files' statics does not matter.
std::vector<CRunStateForget::TForget>& Forgets() {
    static std::vector<CRunStateForget::TForget> forgets;
    return forgets;
}

}  // namespace

CRunStateForget::CRunStateForget(TForget forget) {
    if (forget) Forgets().push_back(forget);
}

void ForgetRunStates() {
    for (CRunStateForget::TForget forget : Forgets()) forget();
}
