// The game panel's sliding strip and its cursor triggers: the strip opens
// while the cursor is over its triggers (or the mode needs it) and closes
// otherwise, always over the map and the diary.
#include <algorithm>

#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Logic/BaseEpisod.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/TriangleObject3D.h"

namespace {

constexpr float kSlideAcceleration = 2500.0f;

bool Picks(const qrngame::CTriangleObject3D* trigger, const qrnmath::Vec3f& point) {
    return trigger && trigger->PickOrthoPointY(point) != 0;
}

}  // namespace

void CGamePanel::UpdateInScene(float dt, qrngame::CMouseCursor* cursor) {
    if (cursor) {
        const qrnmath::Vec3f point = cursor->GetPosition3D(1);
        float a = -kSlideAcceleration;
        if (Picks(trigger02_.get(), point) || Picks(trigger03_.get(), point) || mode_ == kModeHog ||
            mode_ == kModeMiniGame || (g_panelHintMenu && g_panelHintMenu->IsShown() &&
                                       g_panelHintMenu->GetCurrentHintName() == L"HintVoronkaPanel"))
            a = kSlideAcceleration;
        if (episode_ && (episode_->GetMode() == 13 || episode_->GetMode() == 8)) a = -kSlideAcceleration;
        slideVelocity_ += a * dt;
        slideOffset_ += slideVelocity_ * dt;
        if (slideOffset_ >= 0.0f) {
            slideOffset_ = 0.0f;
            slideVelocity_ = 0.0f;
        } else if (slideOffset_ <= kSlideClosed) {
            slideOffset_ = kSlideClosed;
            slideVelocity_ = 0.0f;
        }
        if (trigger02_) trigger02_->SetPosition3D({0.0f, 0.0f, slideOffset_});
        // The sounds follow a change of direction after a frame that pushed;
        // the first frame after start is silent.
        const float previous = g_panelSlideAcceleration;
        if (previous > 1.0f && a < 0.0f) PlaySound(L"I_Panel_close");
        if (previous < -1.0f && a > 0.0f) PlaySound(L"I_Panel_open");
        g_panelSlideAcceleration = a;
    }
    UpdateHintFlights(dt);
    UpdateCollectible(dt, cursor);
    UpdateDiaryFlash(dt);
}

bool CGamePanel::IsCursorOverPanel(qrngame::CMouseCursor* cursor) {
    if (!cursor || !cursor->IsWindow()) return false;
    const qrnmath::Vec3f point = cursor->GetPosition3D(1);
    return Picks(trigger02_.get(), point) || Picks(trigger03_.get(), point) || Picks(trigger01_.get(), point) ||
           (collectibleShown_ && Picks(closeWindowTrigger_.get(), point));
}
