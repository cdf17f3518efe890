// The process environment, read through the engine like every other
// system service.
#pragma once

#include <string>

namespace qrncore {

// The variable's value; empty when it is not set.
std::string GetEnvironmentValue(const char* name);

}  // namespace qrncore
