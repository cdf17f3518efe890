// The game panel's modes and per-scene reset, and the operations whose work
// comes with the hint recharge, the cursor kinds, the hidden-object list,
// the collectibles and the dialogs: until then they answer neutrally (the
// hint and skip stay charged, nothing is listed or marked).
#include <algorithm>

#include "Interface/GamePanel.h"
#include "Logic/Logic.h"
#include "QRNCore/Log.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/TextManager.h"
#include "Save/UserInfo.h"

void CGamePanel::SetEpisode(CBaseEpisod* episode) {
    ClearState();
    episode_ = episode;
}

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

void CGamePanel::SetPanelMode(const std::wstring& kind, const std::wstring& textKey) {
    if (kind == L"push") {
        mode_ = kModePush;
    } else if (kind == L"hog") {
        mode_ = kModeHog;
        pushFade_ = 0.0f;
    } else if (kind == L"minigame") {
        g_currentUser.SkipTimer = 0.0f;
        mode_ = kModeMiniGame;
        if (lTextMiniGame_ && GetCore() && GetCore()->GetTextManager())
            lTextMiniGame_->SetText(GetCore()->GetTextManager()->GetText(L"k_minigame", textKey));
    } else if (kind == L"dialog") {
        mode_ = kModeDialog;
    }
    UpdateHintCharge(0.0f);
}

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
    CLogic* logic = GetLogic();
    for (const SUserCounter& counter : g_currentUser.Counters) {
        // A counter of an item the story no longer has is left out here; the
        // profile keeps it.
        if (logic && !logic->PushPredmets.count(counter.Name)) {
            QRN_LOG_WARNING(L"ResetPanel: the player's counter %s names no item of predmets.xml; skipped.",
                            counter.Name.c_str());
            continue;
        }
        AddItem(counter.Name, std::wstring(L"start"));
    }
    ScrollItems(std::max(0, count_ - kVisiblePlaces));
    for (int i = 0; i < count_; ++i) {
        SPanelItem& item = *items_[static_cast<size_t>(i)];
        item.current = item.start = item.draw = item.home;
        item.state = 1;
        item.progress = 0.0f;
    }
    returningModel_ = nullptr;
    returnProgress_ = 0.0f;
    UpdateHintCharge(0.0f);
    StopHintEffects();
    diaryFlash_ = 0.0f;
    pushFade_ = 1.0f;
    if (lTextDialog_) lTextDialog_->SetText(std::wstring());
}

// ---- Until the recharge joins, the hint and skip are always charged ----------

void CGamePanel::UpdateHintCharge(float /*dt*/) {}
void CGamePanel::MakeHintReady() {}
void CGamePanel::MakeHogHintReady() {}
void CGamePanel::ApplyDifficulty() {}

void CGamePanel::ShowHintAtPoint(float, float, float, qrngame::CBaseObject*, int) {}
void CGamePanel::ShowHintOnItem(const std::wstring&) {}
bool CGamePanel::RenderHintEffect(const qrnmath::Mat4f&) { return false; }
void CGamePanel::StopHintEffects() {}

// ---- Cursor kinds, the hidden-object list, collectibles, dialogs ------------

void CGamePanel::SetCursorKind(int, qrngame::CBaseObject*, qrngame::CBaseObject*) {}
void CGamePanel::SetCursorByName(const std::wstring&, qrngame::CBaseObject*, qrngame::CBaseObject*) {}

void CGamePanel::UpdateCursor(float /*dt*/, qrngame::CMouseCursor* cursor) {
    if (cursor) cursorPoint_ = cursor->GetPosition3D(1);
}

void CGamePanel::SetHogList(const std::wstring&) {}
bool CGamePanel::MarkHogObjectFound(const std::wstring&, int, qrngame::CBaseObject*) { return false; }
void CGamePanel::AddCollectible() {}
void CGamePanel::FlashDiaryButton(int) {}
void CGamePanel::LoadDialog(const std::wstring&) {}
void CGamePanel::StartDialog() {}
