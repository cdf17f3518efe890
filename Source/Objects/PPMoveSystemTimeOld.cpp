// The flicker track builder (see PPMoveSystemTimeOld.h).
#include "Objects/PPMoveSystemTimeOld.h"

namespace qrngame {

void BuildFlickerTrack(CPPMoveSystemTimeOldF& track, float minTime, float maxTime, float minValue, float maxValue) {
    CPPMoveKey<CPPValueF> key;
    key.duration.Min = minTime;
    key.duration.Max = maxTime;
    key.duration.Random = 1;
    key.value.Min = minValue;
    key.value.Max = maxValue;
    key.value.Random = 1;
    key.interpolate = 1;
    track.AddKey(key);
    // A channel copies the loop count when it is created, and AddChannel makes the key's
    // per-channel entries, so the key and the loop count must come first.
    track.SetDefaultLoops(-1);
    track.AddChannel();
}

}  // namespace qrngame
