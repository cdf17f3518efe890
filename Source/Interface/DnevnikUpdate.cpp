// The diary's input while it is shown: the close button, the encyclopedia
// and its cells, the page arrows and the page turn.
#include "Interface/DataWindow.h"
#include "Interface/Dnevnik.h"
#include "Interface/HintMenu.h"
#include "QRNCore/InputSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"

// The call also updates the child, so a button that is skipped in a frame does not react to the
// cursor in it. Clearing the state after a hit keeps the same click from being reported again.
bool CDnevnik::ChildClicked(qrngame::CGUIBaseObject* child, float dt, qrngame::CMouseCursor* cursor) {
    if (!child) return false;
    child->Update(dt, cursor);
    if (!(child->GetEvent() & 0x10)) return false;
    child->ClearState();
    return true;
}

// State -3 is a requested close: it turns into -1 here and the answer 1 hands over to
// StepOpenClose. In any other state but 0 input is ignored.
int CDnevnik::Update(float dt, qrngame::CMouseCursor* cursor) {
    if (animState_ == -3) {
        animState_ = -1;
        open_ = 1.0f;
        return 1;
    }
    if (animState_ != 0) return 0;

    if (mode_ == 1) {
        fade_ = std::min(1.0f, fade_ + 3.0f * dt);
        AnimateWindow();
    } else if (mode_ == -1) {
        fade_ -= 3.0f * dt;
        if (fade_ < 0.0f) {
            fade_ = 0.0f;
            mode_ = 0;
        }
        AnimateWindow();
    }

    bool blocked = false;
    if (g_sceneHintMenu) {
        const int r = g_sceneHintMenu->Update(dt, cursor);
        if ((r & 0x80) && g_sceneHintMenu->GetCheck()) g_currentUser.TutorialHints = 0;
        // Read after the hint's own update, so a hint that has just gone no longer holds back the
        // diary's buttons in this frame.
        blocked = g_sceneHintMenu->IsShown() != 0;
    }

    if (mode_ == 0 && !blocked) {
        if (ChildClicked(close_, dt, cursor)) {
            open_ = 1.0f;
            animState_ = -3;
            return 1;
        }
        if (!ShownEntries().empty() && ChildClicked(encyclopedia_, dt, cursor)) {
            fade_ = 0.0f;
            mode_ = 1;
            std::fill(std::begin(hover_), std::end(hover_), 0.0f);
            AnimateWindow();
            PlaySound(L"I_Ambropediya");
        }
        if (flip_ == 0) {
            if (ChildClicked(leftArrow_, dt, cursor)) {
                // flip_ is the page step as well as the mark of a running turn; the arrows are not
                // updated until it is 0 again.
                flip_ = -2;
                pageAlpha_ = 1.0f;
            } else if (ChildClicked(rightArrow_, dt, cursor)) {
                flip_ = 2;
                pageAlpha_ = 1.0f;
            }
        }
    }

    if (flip_ != 0) {
        // The old spread fades out, pages change at alpha 0, and the new one fades in. At a dt of
        // 1/60 alpha falls by 0.3 a frame, so 1, 0.7, 0.4, 0.1 and then below 0, where the spread
        // is exchanged.
        pageAlpha_ -= 18.0f * dt;
        if (pageAlpha_ < 0.0f) {
            page_ += flip_;
            ShowSpread();
            pageAlpha_ = 0.0f;
            flip_ = 0;
        }
        // Must follow ShowSpread, so that the new note forms start out transparent.
        SetPageAlpha();
    } else if (pageAlpha_ < 1.0f) {
        pageAlpha_ += 18.0f * dt;
        SetPageAlpha();
    }

    if (mode_ == 1) {
        if (!blocked && ChildClicked(gridClose_, dt, cursor)) {
            open_ = 1.0f;
            animState_ = -3;
            PlaySound(L"Zakrytie_dnevnika");
            return 1;
        }
        if (!blocked && ChildClicked(backToDiary_, dt, cursor)) {
            mode_ = -1;
            AnimateWindow();
            PlaySound(L"I_Karta");
        }
        // Tested again because the button above may just have started the fade back.
        if (mode_ == 1) UpdateCells(dt, cursor);
    }
    return 0;
}

// Hover sinks by dt for every cell and gains 4 dt under the cursor. At a dt of 0.05 a cell goes
// from 0 to 0.2, then 0.35, and after the cursor leaves it loses 0.05 a frame.
void CDnevnik::UpdateCells(float dt, qrngame::CMouseCursor* cursor) {
    const std::vector<int> entries = ShownEntries();
    const auto* core = GetCore();
    const bool click = core && core->GetInput() &&
                       core->GetInput()->IsButton(qrncore::MOUSE_LEFT, qrncore::INPUT_RELEASED);
    const qrnmath::Vec3f point = cursor ? cursor->GetPosition3D(1) : qrnmath::Vec3f{};
    for (size_t i = 0; i < entries.size(); ++i) {
        hover_[i] = std::max(0.0f, hover_[i] - dt);
        if (!cellTriggers_[i] || !cursor || !cellTriggers_[i]->PickOrthoPointY(point)) continue;
        hover_[i] = std::min(1.0f, hover_[i] + 4.0f * dt);
        // The window gets the cell's position but the entry's number, as the two differ when
        // entries were found out of order.
        if (click && g_dataWindow) g_dataWindow->OpenWindow(cellTriggers_[i]->GetPosition3D(), nullptr, entries[i]);
    }
}
