/*
 * Turns the episode's display mode into calls on g_dnevnik and g_map and answers the mode for the
 * next frame. Opening and closing modes step the window's animation until it reports its end,
 * while a shown mode passes the cursor on until the window's Update returns nonzero, which starts
 * the close. The globals are tested again in each call, so a window that goes away in the middle
 * of a mode ends it with kJournalNone.
 */
#include "Interface/MapDiaryModes.h"

#include "Interface/Dnevnik.h"
#include "Interface/Map.h"
#include "Logic/BaseEpisod.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"

// Relies on each window's three modes being consecutive: 8 and 13 pass, while 10 and 11 fall
// between the ranges.
bool IsJournalMode(int mode) { return (mode >= kDiaryOpening && mode <= kDiaryClosing) || (mode >= kMapOpening && mode <= kMapClosing); }

bool CanEnterJournalMode(int mode) {
    if (mode == kDiaryOpening) return g_dnevnik != nullptr;
    if (mode == kMapOpening) return g_map != nullptr;
    return false;
}

void EnterJournalMode(int mode, CBaseEpisod* episode) {
    if (mode == kDiaryOpening && g_dnevnik) g_dnevnik->OpenDiary(episode);
    if (mode == kMapOpening && g_map) g_map->OpenFromScene(episode);
}

int UpdateJournalMode(int mode, float dt, qrngame::CMouseCursor* cursor, CBaseEpisod* episode) {
    switch (mode) {
        case kDiaryOpening:
            if (!g_dnevnik) return kJournalNone;
            return g_dnevnik->StepOpenClose(dt) ? kDiaryShown : mode;
        case kDiaryShown:
            if (!g_dnevnik) return kJournalNone;
            return g_dnevnik->Update(dt, cursor) ? kDiaryClosing : mode;
        case kDiaryClosing:
            if (!g_dnevnik) return kJournalNone;
            if (g_dnevnik->StepOpenClose(dt) != 1) return mode;
            if (episode) {
                if (g_dnevnik->OpenMapAfterClose) {
                    episode->OpenMap();
                } else {
                    episode->ResumeSounds();
                }
            }
            return kJournalNone;
        case kMapOpening:
            if (!g_map) return kJournalNone;
            return g_map->AnimateWindow(dt) ? kMapShown : mode;
        case kMapShown:
            if (!g_map) return kJournalNone;
            return g_map->Update(dt, cursor) ? kMapClosing : mode;
        case kMapClosing:
            if (!g_map) return kJournalNone;
            if (g_map->AnimateWindow(dt) != 1) return mode;
            // Runs before the diary is opened or the sounds resume, and outside the episode test,
            // because the map uses the episode it stored itself and does nothing without a pending
            // action.
            g_map->RunPendingOpenBack();
            if (episode) {
                if (g_map->OpenDiaryAfterClose) {
                    episode->OpenDnevnik();
                    if (g_map->GetCore() && g_map->GetCore()->GetSound())
                        g_map->GetCore()->GetSound()->Play(L"Otkrytie_dnevnika", 0.0f, 1);
                } else {
                    episode->ResumeSounds();
                }
            }
            return kJournalNone;
        default:
            return mode;
    }
}

void RenderJournalMode(int mode) {
    if (mode >= kDiaryOpening && mode <= kDiaryClosing && g_dnevnik) g_dnevnik->Render();
    if (mode >= kMapOpening && mode <= kMapClosing && g_map) g_map->Render();
}
