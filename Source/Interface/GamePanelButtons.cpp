// The game panel's frame update: the tutorial gate, the strip, and the
// diary, map, menu, hint, skip and guide buttons, each reported to the
// running episode.
#include <algorithm>
#include <numbers>

#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/Map.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "QRNCore/Log.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int kClicked = 0x10;

// Updates a button; true when it was clicked this frame.
bool Clicked(qrngame::CGUIBaseObject* button, float dt, qrngame::CMouseCursor* cursor) {
    button->Update(dt, cursor);
    return (button->GetEvent() & kClicked) != 0;
}

}  // namespace

void CGamePanel::ReadGate(SGate& gate) {
    gate.shown = gate.sceneShown = gate.panelShown = false;
    gate.name.clear();
    gate.sceneName.clear();
    gate.panelName.clear();
    if (g_sceneHintMenu && g_sceneHintMenu->IsShown()) {
        gate.shown = gate.sceneShown = true;
        gate.name = gate.sceneName = g_sceneHintMenu->CurrentHintName();
    }
    if (g_panelHintMenu && g_panelHintMenu->IsShown()) {
        gate.shown = gate.panelShown = true;
        gate.name = gate.panelName = g_panelHintMenu->CurrentHintName();
    }
}

int CGamePanel::Update(float dt, qrngame::CMouseCursor* cursor) {
    if (mode_ == kModeDialog) return UpdateDialogMode(dt, cursor);
    // The gate is the one standing when the frame begins: a pop-up that an
    // item's click opens or ends counts from the next frame.
    ReadGate(gate_);
    UpdateInScene(dt, cursor);
    pushFade_ = mode_ == kModePush ? std::min(1.0f, pushFade_ + dt) : std::max(0.0f, pushFade_ - dt);
    UpdateHogLabels(dt);
    UpdateFoundNameFlights(dt);
    UpdateCursor(dt, cursor);
    phase_ += kTwoPi * dt;
    if (phase_ > kTwoPi) phase_ -= kTwoPi;
    UpdateItems(dt, cursor);
    UpdateHintCharge(dt);
    UpdateButtons(dt, cursor, gate_);
    return 0;
}

void CGamePanel::UpdateButtons(float dt, qrngame::CMouseCursor* cursor, const SGate& gate) {
    buttonsEnabled_ = 1;
    if (!episode_) return;
    const int display = episode_->GetMode();

    // Diary. Over the map its button closes the map and the diary opens
    // once the map has closed; while the diary is shown "BDnevnikClose"
    // closes it. While the button flashes for a new page the click is
    // taken from "BDnevnikClose" (drawn in its place) and ends the flash.
    if (bDnevnik_ && (!gate.shown || gate.name == L"HintDnevnik")) {
        // The flash's click plays no sound and has run the tutorial's end already.
        const auto openOrSwitch = [&](bool fromFlash) {
            if (display == 13) {
                episode_->CloseMap();
                bDnevnik_->ClearState();
                if (g_map) g_map->OpenDiaryAfterClose = 1;
            } else if (display == 1) {
                if (g_dnevnik) g_dnevnik->OpenMapAfterClose = 0;
                if (!fromFlash) PlaySound(L"Otkrytie_dnevnika");
                episode_->OpenDnevnik();
                bDnevnik_->ClearState();
                if (!fromFlash && gate.name == L"HintDnevnik") RunEpisodeAction(L"a_end_HintDnevnik");
            }
        };
        const auto closeDiary = [&]() {
            PlaySound(L"Zakrytie_dnevnika");
            if (g_dnevnik) g_dnevnik->RequestClose();
        };
        if (diaryFlash_ < 0.01f) {
            if ((display == 1 || display == 13) && Clicked(bDnevnik_, dt, cursor)) {
                StopHintEffects();
                openOrSwitch(false);
            }
            if (display == 8 && bDnevnikClose_ && Clicked(bDnevnikClose_, dt, cursor)) {
                StopHintEffects();
                closeDiary();
                bDnevnikClose_->ClearState();
            }
        } else if (bDnevnikClose_ && Clicked(bDnevnikClose_, dt, cursor)) {
            StopHintEffects();
            diaryFlash_ = 1.5f;
            bDnevnik_->ClearState();
            if (gate.name == L"HintDnevnik") RunEpisodeAction(L"a_end_HintDnevnik");
            openOrSwitch(true);
            if (display == 8) {
                closeDiary();
                bDnevnikClose_->ClearState();
            }
        }
    }

    // Map: only once the story has unlocked it. Over the diary its button
    // closes the diary and the map opens once the diary has closed.
    if (bMap_ && (!gate.shown || gate.name == L"HintKarta") && g_currentUser.MapUnlocked) {
        if ((display == 1 || display == 8) && Clicked(bMap_, dt, cursor)) {
            StopHintEffects();
            if (display == 8) {
                PlaySound(L"Zakrytie_dnevnika");
                if (g_dnevnik) {
                    g_dnevnik->RequestClose();
                    g_dnevnik->OpenMapAfterClose = 1;
                }
                bMap_->ClearState();
            } else {
                if (g_dnevnik) g_dnevnik->OpenMapAfterClose = 1;
                episode_->OpenMap();
                bMap_->ClearState();
                RunEpisodeAction(L"a_end_HintKarta");
            }
        } else if (display == 13 && Clicked(bMap_, dt, cursor)) {
            StopHintEffects();
            episode_->CloseMap();
            bMap_->ClearState();
        }
    }

    // Menu.
    if (bMenu_ && !gate.shown && Clicked(bMenu_, dt, cursor)) {
        episode_->RequestPauseMenu();
        bMenu_->ClearState();
    }

    // Hint (push and hog modes) or skip (mini-game mode).
    const bool itemMenu = episode_->IsItemMenuMode();
    if (mode_ == kModePush || mode_ == kModeHog) {
        // Each pop-up shown stands unless it explains the hint button itself.
        // Read by the letter, the panel's pop-up alone would decide once the
        // scene's had lifted the gate; a second pop-up that explains
        // something else still covers the button, so it blocks here too
        // (PanelButtonsTest, the tutorial table).
        bool blocked = false;
        const std::wstring* gateName = &gate.name;
        if (gate.sceneShown) {
            gateName = &gate.sceneName;
            blocked = *gateName != L"HintHint" && *gateName != L"HintHintHOG";
        }
        if (gate.panelShown) {
            gateName = &gate.panelName;
            blocked = blocked || *gateName != L"HintHintPush";
        }
        if (!bHint_ || blocked || itemMenu || display != 1) {
            buttonsEnabled_ = 0;
        } else if (Clicked(bHint_, dt, cursor) && episode_->OnHintButton()) {
            const int result = episode_->ShowHint();
            if (result == 1) {
                (mode_ == kModePush ? g_currentUser.HintTimer : g_currentUser.HogHintTimer) = 0.0f;
            } else if (result == -1) {
                g_currentUser.HintTimer = hintLimit_ - 2.0f;
            }
            if (*gateName == L"HintHint") RunEpisodeAction(L"a_end_HintHint");
            if (*gateName == L"HintHintHOG") RunEpisodeAction(L"a_end_HintHintHOG");
        }
    } else if (mode_ == kModeMiniGame) {
        if (!bSkip_ || gate.shown || itemMenu || display != 1) {
            buttonsEnabled_ = 0;
        } else if (Clicked(bSkip_, dt, cursor)) {
            g_currentUser.SkipTimer = 0.0f;
            // Logged so that a run shows which puzzles were skipped, not played.
            const CBaseBack* back = episode_->GetCurrentBack();
            QRN_LOG_INFO(L"Skip: %s.", back ? back->GetName().c_str() : L"no scene");
            episode_->RunActionInCurrentBack(L"a_skip", ERunType::Plain, nullptr, -1);
        }
    }

    // Strategy guide.
    if (bStrategy_ && !gate.shown && (display == 1 || display == 8 || display == 13) &&
        Clicked(bStrategy_, dt, cursor)) {
        episode_->RequestExtrasMenu();
        bStrategy_->ClearState();
    }
}
