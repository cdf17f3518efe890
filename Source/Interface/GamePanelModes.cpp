// The game panel's modes and per-scene reset.
#include <algorithm>

#include "Common/StoryView.h"
#include "Interface/DialogTrack.h"
#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "QRNCore/Log.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/TextManager.h"
#include "Save/ReadNotes.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"

// ClearState runs while episode_ still names the previous scene; keep that order. Null is
// accepted, since drawing and sliding test for an episode.
void CGamePanel::SetEpisode(CBaseEpisod* episode) {
    ClearState();
    episode_ = episode;
}

// Empties the strip by its count alone. An item carried from elsewhere, with carriedFromStrip_ at
// 0, stays in hand.
void CGamePanel::ClearInventory() {
    ClearState();
    count_ = 0;
    // An item carried from the strip goes with it.
    if (carriedFromStrip_) {
        carriedName_.clear();
        carriedModel_ = nullptr;
        carriedFromStrip_ = 0;
    }
}

// An unknown kind leaves the mode as it was, yet the skip button and the hint charge are still
// brought up to date. The text key matters only for "minigame".
void CGamePanel::SetPanelMode(const std::wstring& kind, const std::wstring& textKey) {
    if (kind == L"push") {
        mode_ = kModePush;
    } else if (kind == L"hog") {
        mode_ = kModeHog;
        // At 0 the hidden-object count shows fully at once: TitleAlpha(1 - 0) is 1, while the
        // inventory title gets TitleAlpha(0), which is 0.
        pushFade_ = 0.0f;
    } else if (kind == L"minigame") {
        g_currentUser.SkipTimer = 0.0f;
        mode_ = kModeMiniGame;
        if (lTextMiniGame_ && GetCore() && GetCore()->GetTextManager())
            lTextMiniGame_->SetText(GetCore()->GetTextManager()->GetText(L"k_minigame", textKey));
    } else if (kind == L"dialog") {
        mode_ = kModeDialog;
    }
    if (bSkipDialog_) bSkipDialog_->SetVisible(mode_ == kModeDialog ? 1 : 0);
    UpdateHintCharge(0.0f);
}

// Rebuilds the strip from the current player's counters and ends whatever was in progress. count_
// must be 0 before the loop that adds the items.
void CGamePanel::ResetPanel() {
    ApplyDifficulty();
    SetPanelMode(L"push", std::wstring());
    UpdateHintCharge(0.0f);
    UpdateItems(0.0f, nullptr);
    carriedModel_ = nullptr;
    carriedFromStrip_ = 0;
    carriedName_.clear();
    takeGuard_ = 0;
    count_ = 0;
    const IStoryView* story = GetStoryView();
    CReadNotes::NoteEveryRead(g_currentUser);
    // Without a story view there is nothing to check against, and every counter is passed to
    // AddItem.
    for (const SUserCounter& counter : g_currentUser.Counters) {
        // A counter of an item the story no longer has is left out here; the
        // profile keeps it.
        if (story && !story->FindPushPredmet(counter.Name)) {
            QRN_LOG_WARNING(L"ResetPanel: the player's counter %s names no item of predmets.xml; skipped.",
                            counter.Name.c_str());
            continue;
        }
        AddItem(counter.Name, std::wstring(L"start"));
    }
    // Scrolls to the end of the strip: with three items more than kVisiblePlaces the first one
    // shown is index 3. With fewer items than places, max keeps it at 0.
    ScrollItems(std::max(0, count_ - kVisiblePlaces));
    for (int i = 0; i < count_; ++i) {
        SPanelItem& item = *items_[static_cast<size_t>(i)];
        // Puts the item straight at its home, so that a restored item does not fly in.
        item.current = item.start = item.draw = item.home;
        item.state = 1;
        item.progress = 0.0f;
    }
    returningModel_ = nullptr;
    returnProgress_ = 0.0f;
    hogScene_.clear();
    UpdateHintCharge(0.0f);
    StopHintEffects();
    // Every hint flight, the item hint, the mark, the flash and the dialog end.
    for (SHintSlot& slot : hintSlots_) slot = SHintSlot{};
    hintedObject_ = nullptr;
    itemHintActive_ = 0;
    itemHintTimer_ = 0.0f;
    markActive_ = 0;
    markObject_ = nullptr;
    collectibleShown_ = 0;
    collectibleTimer_ = 0.0f;
    flights_.clear();
    dialog_.reset();
    diaryFlash_ = 0.0f;
    pushFade_ = 1.0f;
    if (g_dnevnik) g_dnevnik->SetOpenValue(0.0f);
    if (lTextDialog_) lTextDialog_->SetText(std::wstring());
}

