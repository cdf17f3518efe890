// The shell's story logic (see StoryLogic.h).
#include "Shell/StoryLogic.h"

#include "Logic/Logic.h"

CStoryLogicLink* g_logic = nullptr;

CLogic* GetLogic() { return dynamic_cast<CLogic*>(g_logic); }

IStoryView* GetStoryView() { return dynamic_cast<IStoryView*>(g_logic); }
