// The common base of the game's windows: an engine GUI form that opens and
// closes with a short animation and its sounds, ignores input while it
// moves, and when its close ends hands the pending game state to the game
// flow (windows only request states; the game flow applies them). Esc runs
// the window's cancel action, when it has one.
#pragma once

#include "Interface/WindowMotion.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/ScriptFunctions.h"

#include <vector>

class CBaseWindow : public qrngame::CGUIForm {
public:
    CBaseWindow(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent, EWindowMotion motion);
    ~CBaseWindow() override;

    // After the form's own reading: anchors the window and resets the
    // animation.
    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    // While animating only the animation runs (0 is returned); else the
    // form's update with its button commands, and Esc.
    int Update(float dt, qrngame::CMouseCursor* cursor) override;

    // One step of the open or close animation.
    virtual void AnimateWindow(float dt);
    virtual void OpenWindow();
    virtual void CloseWindow();

    // 1 opening, -1 closing, 0 idle.
    int GetAnimState() const { return animState_; }
    // Opened and its close not yet ended (the game flow draws a window by
    // its state; this is the window's own account of being up).
    bool IsOpened() const { return opened_; }
    // Every window that exists, oldest first (the main thread's; replayed
    // play waits for windows by their form).
    static const std::vector<const CBaseWindow*>& LiveWindows();
    float GetPhase() const { return phase_; }
    EWindowMotion GetMotion() const { return motion_; }
    void SetMotion(EWindowMotion motion) { motion_ = motion; }

protected:
    // Each animation step with the pose's eased progress.
    virtual void OnAnimationStep(float e, bool opening);
    // The end of a close: requests the pending state.
    virtual void OnCloseEnd();
    // Esc while idle; windows without a cancel action ignore it.
    virtual void OnCancel() {}
    bool IsEscPressed() const;
    void PlayWindowSound(const wchar_t* name) const;
    // Registers a button's command for as long as the window lives.
    void AddCommand(const std::wstring& name, void (*callback)());
    // A command of a control that reports two values (a list box).
    void AddCommand(const std::wstring& name, void (*callback)(int, int));

    int animState_ = 0;
    bool opened_ = false;
    float phase_ = 0.0f;
    EWindowMotion motion_;
    // The pause menu reads Esc before its buttons.
    bool escBeforeForm_ = false;
    // The pause menu keeps its pressed and hovered states when it opens.
    bool clearStateOnOpen_ = true;
    // Where the window is anchored.
    float anchorX_ = 516.0f;
    float anchorY_ = 388.0f;

private:
    qrngame::CScriptCommandScope commands_;
};

// A notice: one "BOk" button, hidden until opened, hides itself when its
// close ends and requests nothing.
class CNoticeWindow : public CBaseWindow {
public:
    CNoticeWindow(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent);

    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;

    void Animate(float dt) { AnimateWindow(dt); }
    // Shown in its start pose in the same frame.
    void Open();
    void Close() { CloseWindow(); }

protected:
    void OnCloseEnd() override;

    qrngame::CGUIBaseObject* okButton_ = nullptr;
};

// Sounds of every window.
constexpr const wchar_t* kWindowOpenSound = L"Otkrytie_okna";
constexpr const wchar_t* kWindowCloseSound = L"Zakrytie_okna";
