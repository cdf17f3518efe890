// The shell's story logic: made while the game loads, deleted when it ends.
// Only the shell and the tests name it; the story reaches its own controller
// through the context it was handed (StoryLogic in Logic/Logic.h).
#pragma once

#include "Logic/StoryLogicLink.h"

class CLogic;

// The story logic; null until it exists.
extern CStoryLogicLink* g_logic;

class IStoryView;

// The story controller when g_logic is one; null otherwise.
CLogic* GetLogic();
// What the interface reads of the story (Common/StoryView.h): the story
// controller's view when g_logic is one; null otherwise.
IStoryView* GetStoryView();
