// The window base and the notice window (see BaseWindow.h).
#include "Interface/BaseWindow.h"

#include "Shell/Game.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/KeyCodes.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/GUITypes.h"

#include <algorithm>

namespace {

// The list is built on first use, so it exists even for a window constructed during static
// initialisation.
std::vector<const CBaseWindow*>& Live() {
    static std::vector<const CBaseWindow*> windows;
    return windows;
}

}  // namespace

CBaseWindow::CBaseWindow(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent, EWindowMotion motion)
    : qrngame::CGUIForm(core, parent), motion_(motion), commands_(core ? core->GetScript() : nullptr) {
    Live().push_back(this);
}

CBaseWindow::~CBaseWindow() { std::erase(Live(), this); }

const std::vector<const CBaseWindow*>& CBaseWindow::LiveWindows() { return Live(); }

void CBaseWindow::AddCommand(const std::wstring& name, void (*callback)()) {
    commands_.Add(name, qrngame::CScriptFunctions::Command(callback));
}

void CBaseWindow::AddCommand(const std::wstring& name, void (*callback)(int, int)) {
    commands_.Add(name, qrngame::CScriptFunctions::Command2(callback));
}

int CBaseWindow::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = qrngame::CGUIForm::LoadProperty(element, index, flags);
    KorectOpornPoint2D({anchorX_, anchorY_, 0.0f}, 1, 1);
    animState_ = 0;
    return result;
}

int CBaseWindow::Update(float dt, qrngame::CMouseCursor* cursor) {
    if (animState_ != 0) {
        AnimateWindow(dt);
        return 0;
    }
    // Cancelling here skips the form's update for this frame, so one frame cannot both press a
    // button and cancel.
    if (escBeforeForm_ && IsEscPressed()) {
        OnCancel();
        return 1;
    }
    const int result = qrngame::CGUIBaseObject::Update(dt, cursor);
    // Esc is tested after the form's update whatever its buttons did in it.
    if (!escBeforeForm_ && IsEscPressed()) OnCancel();
    return result;
}

void CBaseWindow::AnimateWindow(float dt) {
    if (animState_ == 1) {
        phase_ += kOpenPhaseSpeed * dt;
    } else if (animState_ == -1) {
        phase_ += kClosePhaseSpeed * dt;
    } else {
        animState_ = 0;
        return;
    }
    // Taken before the state is cleared below, because the pose, the step hook and the close
    // handling still need the direction on the last step.
    const bool opening = animState_ == 1;
    const bool ended = phase_ >= kPhaseEnd;
    const float e = WindowEase(phase_);
    // The state goes idle before the hooks run, so an OnCloseEnd that opens the window again is
    // not overwritten afterwards. For the same reason opened_ is cleared before that call.
    if (ended) {
        animState_ = 0;
        SetRender2D(1);
    }
    const SWindowPose pose = WindowMotionPose(motion_, opening, e);
    if (pose.moves) SetPosition2D({pose.x, pose.y, 0.0f}, 1);
    if (pose.scales) {
        SetScaleX(pose.scale);
        SetScaleY(pose.scale);
    }
    SetAlpha(pose.alpha);
    OnAnimationStep(e, opening);
    if (ended && !opening) {
        opened_ = false;
        OnCloseEnd();
    }
}

// Opening always starts from phase 0, even in the middle of a close. That close then never reaches
// OnCloseEnd, so its pending state is not requested.
void CBaseWindow::OpenWindow() {
    if (clearStateOnOpen_) ClearState();
    float x = 0.0f, y = 0.0f;
    if (WindowOpenPoint(motion_, x, y)) SetPosition2D({x, y, 0.0f}, 1);
    phase_ = 0.0f;
    animState_ = 1;
    opened_ = true;
    PlayWindowSound(kWindowOpenSound);
}

// Only starts the close: opened_ stays true and OnCloseEnd waits until AnimateWindow reaches the
// end of the phase. A second call while closing restarts the animation and plays the sound again.
void CBaseWindow::CloseWindow() {
    ClearState();
    phase_ = 0.0f;
    animState_ = -1;
    PlayWindowSound(kWindowCloseSound);
}

void CBaseWindow::OnAnimationStep(float, bool) {}

// The pending state is read when the close ends, not when it starts, so a caller may set it just
// after CloseWindow.
void CBaseWindow::OnCloseEnd() { g_requestedGameState = g_pendingGameState; }

bool CBaseWindow::IsEscPressed() const {
    const auto* core = GetCore();
    return core && core->GetInput() && core->GetInput()->IsVKey(qrncore::VK_ESCAPE, qrncore::INPUT_PRESSED);
}

void CBaseWindow::PlayWindowSound(const wchar_t* name) const {
    const auto* core = GetCore();
    if (core && core->GetSound()) core->GetSound()->Play(name, 0.0f, 1);
}

CNoticeWindow::CNoticeWindow(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CBaseWindow(core, parent, EWindowMotion::Dialog) {}

int CNoticeWindow::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CBaseWindow::LoadProperty(element, index, flags);
    okButton_ = GetChild(L"BOk");
    SetVisible(0);
    return result;
}

int CNoticeWindow::Update(float dt, qrngame::CMouseCursor* cursor) {
    if (animState_ != 0) {
        Animate(dt);
        return 0;
    }
    if (!okButton_) return 1;
    // Only the button is updated, not the whole form, and Esc is not read, so a click on the
    // button is what closes a notice. Its event is read after the update to catch this frame's
    // click.
    okButton_->Update(dt, cursor);
    if (okButton_->GetEvent() & qrngame::GUI_EVENT_CLICK) Close();
    return 1;
}

void CNoticeWindow::Open() {
    OpenWindow();
    SetVisible(1);
    // A step of zero time leaves the phase at 0 and only applies the pose; otherwise the first
    // frame could show the pose left by the last close.
    Animate(0.0f);
}

void CNoticeWindow::OnCloseEnd() { SetVisible(0); }
