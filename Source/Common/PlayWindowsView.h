// IPlayWindows, the windows play opens over a scene, as the scenes, their
// scripts and the episode use them: the travel map with its route search
// and hint, the diary and the map as display modes of the episode, the
// encyclopedia's entry window and the difficulty choice. The interface
// implements it over its windows (Interface/PlayWindows.h); a test hands a
// double. A window that does not exist does nothing and answers its neutral
// value.
#pragma once

#include <string>

#include "QRNMath/Vec3.h"

class CBaseEpisod;

namespace qrngame {
class CBaseObject;
class CMouseCursor;
}  // namespace qrngame

// The episode's display modes that show the diary (7 opening, 8 shown, 9
// closing) and the map (12 opening, 13 shown, 14 closing).
enum EJournalMode {
    kJournalNone = 1,
    kDiaryOpening = 7,
    kDiaryShown = 8,
    kDiaryClosing = 9,
    kMapOpening = 12,
    kMapShown = 13,
    kMapClosing = 14,
};

// Whether `mode` is one of the six above.
inline bool IsJournalMode(int mode) {
    return (mode >= kDiaryOpening && mode <= kDiaryClosing) || (mode >= kMapOpening && mode <= kMapClosing);
}

// The answer of the map's route search: the portal of the current scene
// that leads the first step (empty without a route) and how far the goal is
// (RouteSteps: 0 when the goal is a neighbour); whether the way passes
// "Back_11" or "Back_6", which two level scripts read.
struct SRouteResult {
    std::wstring Portal;
    int RouteSteps = 0;
    int RouteViaBack11 = 0;
    int RouteViaBack6 = 0;
    int HintLocation = -1;  // index of the goal among the map's locations
};

class IPlayWindows {
public:
    virtual ~IPlayWindows() = default;

    // ---- The map's route and hint ------------------------------------------
    // From the episode's current back toward the nearest location with work;
    // an empty answer without a map.
    virtual SRouteResult FindRoute(CBaseEpisod* episode) = 0;
    // The answer of the last search.
    virtual SRouteResult LastRoute() const = 0;
    // The map points its own hint at the last search's goal.
    virtual void StartMapHint() = 0;
    // A back has been entered: the map's current location follows it.
    virtual void SetMapLocation(const std::wstring& scenePath) = 0;

    // ---- The diary and the map as display modes of the episode ------------
    // Whether the window of an opening mode (7 or 12) exists; without it the
    // episode stays where it is (the mode could never end).
    virtual bool CanOpenJournal(int mode) = 0;
    // Entering mode 7 opens the diary, 12 the map, over the episode's scene.
    virtual void OpenJournal(int mode, CBaseEpisod* episode) = 0;
    // One frame of a journal mode: the mode for the next frame (1 when the
    // window has closed; the episode may have been asked for another mode).
    virtual int UpdateJournal(int mode, float dt, qrngame::CMouseCursor* cursor, CBaseEpisod* episode) = 0;
    // Draws the window of the mode (the episode draws the panel after it).
    virtual void RenderJournal(int mode) = 0;
    // The map, shown or opening, starts closing.
    virtual void CloseMap() = 0;

    // ---- Windows over play ---------------------------------------------------
    // The encyclopedia's entry `entry` flies out from `point` with `object`.
    virtual void ShowEncyclopediaEntry(const qrnmath::Vec3f& point, qrngame::CBaseObject* object, int entry) = 0;
    virtual void OpenDifficultyChoice() = 0;
};
