// The map's input while it is shown: the tutorial pop-up, the map hint,
// hovering and clicking the locations, the two check marks and the close
// button.
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/Map.h"
#include "QRNCore/InputSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"

// True on release of the left button, which is what travels and closes the pop-up; the check marks
// react to Pressed instead. Without a core or input both answer false.
bool CMap::ClickedOnce() const {
    const auto* core = GetCore();
    return core && core->GetInput() && core->GetInput()->IsButton(qrncore::MOUSE_LEFT, qrncore::INPUT_RELEASED);
}

bool CMap::Pressed() const {
    const auto* core = GetCore();
    return core && core->GetInput() && core->GetInput()->IsButton(qrncore::MOUSE_LEFT, qrncore::INPUT_PRESSED);
}

// Puts the hint in state 0, none. Update moves state 1, waiting, to state 2, shown.
void CMap::ClearHint() {
    hintState_ = 0;
    hintTimer_ = 0.0f;
    hintTarget_ = {};
}

int CMap::IsBonusGame() const { return g_currentUser.CurrentGame == kCurrentGameBonus ? 1 : 0; }

// Returns 1 when this call started the closing of the map, else 0. The pop-up is handled first,
// since its result decides whether the controls below may see this frame's click.
int CMap::Update(float dt, qrngame::CMouseCursor* cursor) {
    // Cleared even while the map is moving, so Render shows no stale hover on the check marks.
    hoverWork_ = hoverMorph_ = 0;
    if (animState_ != 0) return 0;

    bool blocked = false;
    // The click that closes the pop-up, by its OK or on its body, is spent
    // on it: it neither travels nor reaches the controls under it.
    bool clickSpent = false;
    if (g_sceneHintMenu) {
        // Must be read before the pop-up's Update, which can close it.
        const bool wasShown = g_sceneHintMenu->IsShown();
        const int r = g_sceneHintMenu->Update(dt, cursor);
        if (r & 0x80) {
            if (g_sceneHintMenu->GetCheck()) g_currentUser.TutorialHints = 0;
            // Its OK closed it just now (the flag also stands while
            // nothing is shown).
            if (wasShown) clickSpent = true;
        } else if (g_sceneHintMenu->IsShown()) {
            blocked = true;
            if (ClickedOnce()) {
                if (g_sceneHintMenu->GetCheck()) g_currentUser.TutorialHints = 0;
                g_sceneHintMenu->Hide(1, 0.0f);
                blocked = false;
                clickSpent = true;
            }
        }
    }

    if (hintState_ == 1) {
        hintTimer_ += dt;
        if (hintTimer_ > 0.01f) {
            // Leaving state 1 makes ShowHintAtPoint run once for a hint, not every frame.
            hintState_ = 2;
            if (g_gamePanel) g_gamePanel->ShowHintAtPoint(hintTarget_.x, hintTarget_.y, hintTarget_.z, nullptr, 0);
        }
    }

    const qrnmath::Vec3f point = cursor ? cursor->GetPosition3D(1) : qrnmath::Vec3f{};
    // The location loop does not test blocked and needs no test: while the pop-up is up, a click
    // is spent on it, so locations can be hovered but not travelled to.
    const bool click = !clickSpent && ClickedOnce();
    for (SMapLocation& location : locations_) {
        // Skipped locations keep their Hover as it is; without a cursor every one of them freezes.
        if (!cursor || location.InMap == 0 || !location.Known || !location.InCurrentGame || !location.Trigger)
            continue;
        if (location.Trigger->PickOrthoPointY(point)) {
            const float old = location.Hover;
            // From -1 it takes 0.2 s over a location to reach 0, where the plate's sound plays
            // once on the crossing. Leaving drops it twice as fast.
            location.Hover += 5.0f * dt;
            if (old < 0.0f && location.Hover >= 0.0f && dt != 0.0f) PlaySound(L"Poyavlenie_vyplyvayuschego_hinta");
            if (location.Hover > 1.01f) location.Hover = 1.01f;
            if (click && location.OpenBackAction.size() >= 2) {
                // A click on the player's own location just closes the map: pending_ stays empty,
                // so AnimateWindow uses the slower closing speed. For another location the action
                // waits here while the map closes.
                if (!location.IsCurrent) pending_ = L"a_open_back_" + location.OpenBackAction;
                animState_ = -1;
                PlaySound(L"I_Zakrytie_karty");
                PlaySound(L"Perehod_na_sleduyuschii_bek");
                ClearHint();
                if (g_gamePanel) g_gamePanel->StopHintEffects();
                // Leaves at once, so neither the other locations nor the close button act on the
                // same click.
                return 1;
            }
        } else {
            location.Hover -= 10.0f * dt;
            if (location.Hover < -1.0f) location.Hover = -1.0f;
        }
    }

    if (animState_ != 0) return 0;
    if (!blocked && cursor) {
        const bool press = !clickSpent && Pressed();
        if (workCheckTrigger_ && workCheckTrigger_->PickOrthoPointY(point)) {
            hoverWork_ = 1;
            if (press) g_currentUser.MapShowLocations = g_currentUser.MapShowLocations == 0 ? 1 : 0;
        }
        // Render leaves this mark out in the bonus game, so it must not react there either.
        if (!IsBonusGame() && morphCheckTrigger_ && morphCheckTrigger_->PickOrthoPointY(point)) {
            hoverMorph_ = 1;
            if (press) g_currentUser.MapShowFlashka = g_currentUser.MapShowFlashka == 0 ? 1 : 0;
        }
    }
    // On the frame that spends the click the button is not updated at all, and so cannot take the
    // same click as its own.
    if (!blocked && closeButton_ && !clickSpent) {
        closeButton_->Update(dt, cursor);
        if (closeButton_->GetEvent() & 0x10) {
            closeButton_->ClearState();
            Close();
            return 1;
        }
    }
    return 0;
}
