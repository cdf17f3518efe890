// Whether the developer aids are asked for: read from the environment, so
// that every layer (the shell's configuration, an effect's debug key) asks
// the same question without reaching for the shell's objects.
#pragma once

// 1 when the environment asks for the developer aids (AMBERHARBOR_DEBUG=1).
int DebugSwitchFromEnvironment();
