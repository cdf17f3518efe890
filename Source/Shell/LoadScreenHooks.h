// Connects the loading screen to the application shell: the cursor it
// shows, the camera it sets up, the activity of the application and the
// correction of a display rotated while loading.
#pragma once

#include <functional>

#include "Shell/LoadProgress.h"

// The hooks for g_loadProgress. `onStep` (may be empty) runs at the start of
// every step of the screen: the run moves a headless clock there and turns
// a quit asked by the system into an abort of the loading.
SLoadProgressShell MakeLoadScreenHooks(std::function<void()> onStep);

// While the device waits for a reset: when the screen was rotated against
// the remembered desktop size, swaps that size and corrects the display.
// 0 not rotated, 1 corrected, -1 the correction failed (the size is put
// back).
int CorrectRotatedDisplayWhileLoading();
