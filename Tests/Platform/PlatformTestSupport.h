// Helpers shared by the platform tests: fixture paths and a log catcher.
#pragma once

#include <string>

#include "Support/Fixtures.h"
#include "Support/LogCatcher.h"

namespace platformtest {

inline std::wstring Fixture(const char* name) { return testsupport::Fixture(std::string("Fixtures/") + name); }

}  // namespace platformtest
