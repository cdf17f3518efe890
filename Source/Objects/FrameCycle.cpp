/*
 * Gives looping effects their frame arithmetic and their guarded attribute reads. WrapCycle bounds
 * a running phase, and CycleFrameIndex turns such a phase into an index. The attribute readers go
 * through CSceneEffect's static helpers and start from a default, so an absent attribute leaves
 * that default standing.
 */
#include "Objects/FrameCycle.h"

#include <algorithm>
#include <cmath>

#include "Common/GameRandom.h"
#include "Objects/SceneEffect.h"
#include "QRNCore/Log.h"

std::wstring NumberedName(const std::wstring& head, int number, const std::wstring& tail) {
    std::wstring digits = std::to_wstring(number);
    if (number >= 0 && number < 10) digits.insert(0, 1, L'0');
    return head + digits + tail;
}

int CycleFrameIndex(float phase, int direction, int count) {
    if (count <= 0) return -1;
    // A backward phase is shifted up by one, so both directions share one scale. With 4 frames,
    // phase 0.5 gives 1.9995 and frame 1; phase -0.25 run backwards gives 0.75, then about 2.999
    // and frame 2.
    const float cycle = direction < 0 ? phase + 1.0f : phase;
    // Just under count, so phase 1 still shows the last frame.
    const float frame = cycle * (static_cast<float>(count) - 0.001f);
    if (!(frame > 0.0f)) return 0;  // also NaN
    return std::min(static_cast<int>(frame), count - 1);
}

float WrapCycle(float value) {
    // fmod keeps the sign, so -1.25 becomes -0.25 and a backward phase stays in -1..0. Exactly 1
    // is not wrapped.
    if (value > 1.0f || value < -1.0f) return std::fmod(value, 1.0f);
    return value;
}

bool ReadCappedCount(const CSceneEffect& effect, const TiXmlElement* element, const char* name, int limit,
                     int& out) {
    int count = 0;
    if (!CSceneEffect::ReadInt(element, name, count)) return false;
    if (count > limit) {
        QRN_LOG_WARNING(L"Effect %s of %s: %S %d is above %d; %d are used.", effect.NameObj().c_str(),
                        effect.AnimFile().c_str(), name, count, limit, limit);
        count = limit;
    }
    out = std::max(count, 0);
    return true;
}

float RandomBetween(float from, float to) { return from + (to - from) * Rand01(); }

SModelEntry ReadModelEntry(const TiXmlElement* element, const wchar_t* sceneFile) {
    SModelEntry entry{sceneFile ? sceneFile : L"", L""};
    CSceneEffect::ReadText(element, "NameModel", entry.name);
    CSceneEffect::ReadText(element, "FileModel", entry.file);
    return entry;
}

void SLoopPlay::ReadInfinity(const TiXmlElement* element) {
    CSceneEffect::ReadInt(element, "Infinity", infinity);
    if (infinity == 0) state = kStopped;
}
