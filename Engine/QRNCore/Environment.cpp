/*
 * Wraps getenv, turning a null name or an unset variable into an empty string.
 */
#include "QRNCore/Environment.h"

#include <cstdlib>

namespace qrncore {

std::string GetEnvironmentValue(const char* name) {
    const char* value = name ? std::getenv(name) : nullptr;
    return value ? value : std::string();
}

}  // namespace qrncore
