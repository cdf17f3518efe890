// The system's requests to end the program (SIGINT, SIGTERM, SIGHUP): they
// are only recorded, so the frame loop can quit in order and save. Installed
// once at process start, before the window library starts, which then leaves
// the handlers be.
#pragma once

namespace qrncore {

void InstallQuitSignals();
// The number of the last quit signal received, 0 when none.
int GetQuitSignal();
// Records a quit request as if a signal had come (`number` nonzero), or
// forgets the last one (0). Safe in a signal handler.
void SetQuitSignal(int number);
// The signal's name for the log ("SIGTERM"); "signal" for others.
const wchar_t* QuitSignalName(int number);

}  // namespace qrncore
