// The interface objects of play the shell keeps in globals (null until the
// interface builds them), and the view of the windows over play.
#include "Interface/PlayWindows.h"

#include "Interface/DataWindow.h"
#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/Map.h"
#include "Interface/SelectDifficultyMenu.h"
#include "Logic/BaseEpisod.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"

CGamePanel* g_gamePanel = nullptr;
CHintMenu* g_sceneHintMenu = nullptr;
CHintMenu* g_panelHintMenu = nullptr;
CHintMenu* g_miniGameHintMenu = nullptr;

// The map computes and keeps the route, and it is then read back through LastRoute. Without a map
// the result is an empty one.
SRouteResult CPlayWindows::FindRoute(CBaseEpisod* episode) {
    if (!map_) return {};
    map_->FindRoute(episode);
    return LastRoute();
}

SRouteResult CPlayWindows::LastRoute() const {
    if (!map_) return {};
    return map_->LastRoute();
}

void CPlayWindows::StartMapHint() {
    if (map_) map_->StartHint();
}

void CPlayWindows::SetMapLocation(const std::wstring& scenePath) {
    if (map_) map_->SetCurrentLocation(scenePath);
}

// Only the two opening modes can be asked for; a shown or closing mode answers false even when the
// window exists.
bool CPlayWindows::CanOpenJournal(int mode) {
    if (mode == kDiaryOpening) return diary_ != nullptr;
    if (mode == kMapOpening) return map_ != nullptr;
    return false;
}

// Does nothing when the window is missing or the mode is not an opening one; CanOpenJournal tells
// that beforehand.
void CPlayWindows::OpenJournal(int mode, CBaseEpisod* episode) {
    if (mode == kDiaryOpening && diary_) diary_->OpenDiary(episode);
    if (mode == kMapOpening && map_) map_->OpenFromScene(episode);
}

// A mode is returned unchanged until its window reports the end of that phase. A missing window
// answers kJournalNone, so the episode cannot stay in a mode that nothing would end.
int CPlayWindows::UpdateJournal(int mode, float dt, qrngame::CMouseCursor* cursor, CBaseEpisod* episode) {
    switch (mode) {
        case kDiaryOpening:
            if (!diary_) return kJournalNone;
            return diary_->StepOpenClose(dt) ? kDiaryShown : mode;
        case kDiaryShown:
            if (!diary_) return kJournalNone;
            return diary_->Update(dt, cursor) ? kDiaryClosing : mode;
        case kDiaryClosing:
            if (!diary_) return kJournalNone;
            // An opening ends on any nonzero answer, a close only on 1. Until then the mode stays,
            // so the steps below run just in the frame that ends the close.
            if (diary_->StepOpenClose(dt) != 1) return mode;
            if (episode) {
                // Either the map opens or the sounds resume, not both, so the sounds are not
                // resumed here between the two windows. With no episode both are skipped, but the
                // mode still ends.
                if (diary_->OpenMapAfterClose) {
                    episode->OpenMap();
                } else {
                    episode->ResumeSounds();
                }
            }
            return kJournalNone;
        case kMapOpening:
            if (!map_) return kJournalNone;
            return map_->AnimateWindow(dt) ? kMapShown : mode;
        case kMapShown:
            if (!map_) return kJournalNone;
            return map_->Update(dt, cursor) ? kMapClosing : mode;
        case kMapClosing:
            if (!map_) return kJournalNone;
            if (map_->AnimateWindow(dt) != 1) return mode;
            // This runs with or without an episode, and before OpenDiaryAfterClose is read.
            map_->RunPendingOpenBack();
            if (episode) {
                if (map_->OpenDiaryAfterClose) {
                    episode->OpenDnevnik();
                    // Without a core or a sound system the diary still opens, only silently.
                    if (map_->GetCore() && map_->GetCore()->GetSound())
                        map_->GetCore()->GetSound()->Play(L"Otkrytie_dnevnika", 0.0f, 1);
                } else {
                    episode->ResumeSounds();
                }
            }
            return kJournalNone;
        // A mode that is not the journal's comes back as it was, so it is not disturbed by passing
        // through here.
        default:
            return mode;
    }
}

// The range tests need each window's three modes to be consecutive: 7 to 9 draw the diary, 12 to
// 14 the map, and 10 or 11 draw nothing.
void CPlayWindows::RenderJournal(int mode) {
    if (mode >= kDiaryOpening && mode <= kDiaryClosing && diary_) diary_->Render();
    if (mode >= kMapOpening && mode <= kMapClosing && map_) map_->Render();
}

void CPlayWindows::CloseMap() {
    if (map_) map_->Close();
}

// Without the entry window the request is dropped without a message.
void CPlayWindows::ShowEncyclopediaEntry(const qrnmath::Vec3f& point, qrngame::CBaseObject* object, int entry) {
    if (page_) page_->OpenWindow(point, object, entry);
}

void CPlayWindows::OpenDifficultyChoice() {
    if (difficulty_) difficulty_->OpenWindow();
}
