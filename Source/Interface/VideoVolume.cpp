#include "Interface/VideoVolume.h"

// No video player exists yet: clips play no sound, so there is nothing to set.
void SetVideoVolume(int, float) {}
