// The story logic's pointer (see StoryLogicLink.h).
#include "StoryLogicLink.h"

CStoryLogicLink* g_logic = nullptr;
