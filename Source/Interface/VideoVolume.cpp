#include "Interface/VideoVolume.h"

#include "Common/CoreServices.h"
#include "QRNVideoPlayer/VideoPlayer.h"
#include "Shell/AppGlobals.h"

// The options' sliders reach the clips' sound through the player's channels.
void SetVideoVolume(int channel, float volume) {
    if (auto* video = CoreVideo(g_gameCore)) video->SetVolume(channel, volume);
}
