// The running episode's display modes that show the diary (7 opening, 8
// shown, 9 closing) and the map (12 opening, 13 shown, 14 closing), kept
// beside the two windows so the episode only asks: enter a mode when its
// window exists, then one call per frame that answers the next mode.
//
// When one window closes to open the other (the panel's diary button over
// the map sets CMap::OpenDiaryAfterClose, its map button over the diary
// CDnevnik::OpenMapAfterClose), the frame that ends the close answers 1 and
// asks the episode to open the other (OpenDnevnik with "Otkrytie_dnevnika",
// OpenMap); otherwise the episode's sounds resume. A map closed by a click
// on a location runs the location's open action first.
#pragma once

class CBaseEpisod;

namespace qrngame {
class CMouseCursor;
}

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
bool IsJournalMode(int mode);
// Whether the window of an opening mode (7 or 12) exists; without it the
// episode stays where it is (the mode could never end).
bool CanEnterJournalMode(int mode);
// Entering mode 7 opens the diary, 12 the map, over the episode's scene.
void EnterJournalMode(int mode, CBaseEpisod* episode);
// One frame of a journal mode: the mode for the next frame (1 when the
// window has closed; the episode may have been asked for another mode).
int UpdateJournalMode(int mode, float dt, qrngame::CMouseCursor* cursor, CBaseEpisod* episode);
// Draws the window of the mode (the episode draws the panel after it).
void RenderJournalMode(int mode);
