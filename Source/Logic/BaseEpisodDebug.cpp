// CBaseEpisod: the developer command typed into the console. It joins here
// with the console; until then it does nothing.
#include "Logic/BaseEpisod.h"

int CBaseEpisod::RunDebugCommand(const std::vector<std::wstring>& /*words*/) { return 0; }
