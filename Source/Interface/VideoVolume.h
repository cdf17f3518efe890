// The video player's volume per sound group, as the options window previews
// it. Kept behind one call so that the window does not depend on the video
// player's own header.
#pragma once

// Sets the volume (0 to 1) of the video player's channel for a sound group
// (0 sound, 1 music, 2 ambience).
void SetVideoVolume(int channel, float volume);
