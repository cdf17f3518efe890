#include "Interface/VideoVolume.h"

#include "AppGlobals.h"
#include "QRNVideoPlayer/VideoPlayer.h"

// The options' sliders reach the clips' sound through the player's channels.
void SetVideoVolume(int channel, float volume) {
    if (mVideoPlayer) mVideoPlayer->SetVolume(channel, volume);
}
