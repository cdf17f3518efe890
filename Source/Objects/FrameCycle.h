// What the numbered-frame effects share: frame and texture names numbered
// "01".."99", the index of the frame a cycle phase shows, a phase kept inside
// one cycle however fast it runs, capped counts and random intervals.
#pragma once

#include <string>

class TiXmlElement;
class CSceneEffect;

// head + the number in at least two digits + tail ("Flag" 3 ".png" ->
// "Flag03.png").
std::wstring NumberedName(const std::wstring& head, int number, const std::wstring& tail = L"");

// The frame of `count` a phase shows: phase 0..1 forwards (direction 1), or
// -1..0 backwards (direction -1, shown from the end of the range). Always a
// valid index, or -1 without frames.
int CycleFrameIndex(float phase, int direction, int count);

// A phase or texture offset past one whole cycle (above 1, below -1) keeps
// only its fraction, so no speed or step pushes it further.
float WrapCycle(float value);

// A count attribute: below 0 reads 0; above `limit` it is capped with a
// warning naming the effect. False when absent (out unchanged).
bool ReadCappedCount(const CSceneEffect& effect, const TiXmlElement* element, const char* name, int limit,
                     int& out);

// A random time between `from` and `to`.
float RandomBetween(float from, float to);

// An entry's model: NameModel of FileModel (the scene file when absent).
struct SModelEntry {
    std::wstring file;
    std::wstring name;
};
SModelEntry ReadModelEntry(const TiXmlElement* element, const wchar_t* sceneFile);

// Play state of the loops: playing, paused, or stopped until the scene's
// Run step; Infinity 0 makes every stop and reset hold it stopped.
struct SLoopPlay {
    enum { kPaused = 0, kPlaying = 1, kStopped = 2 };
    int state = kPlaying;
    int infinity = 1;

    // Infinity (0: stopped from the start).
    void ReadInfinity(const TiXmlElement* element);
    bool Playing() const { return state == kPlaying; }
    void Pause() { state = kPaused; }
    // Stop(1) stops; any stop of an Infinity 0 loop stops.
    void Stop(int flag) {
        if (flag == 1 || infinity == 0) state = kStopped;
    }
};
