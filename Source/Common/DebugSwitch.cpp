/*
 * The match is exact, so "true" or "01" gives 0.
 */
#include "Common/DebugSwitch.h"

#include "QRNCore/Environment.h"

int DebugSwitchFromEnvironment() {
    return qrncore::GetEnvironmentValue("AMBERHARBOR_DEBUG") == "1" ? 1 : 0;
}
