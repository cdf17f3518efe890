// CBaseMiniGame, the frame of a puzzle: the story logic makes one per entry
// of the mini-game list, names it after the entry and finds it by name
// without regard to case; a scene runs it in its mini-game mode, and a
// story step may run it on its own. The frame is a window over the scene: a
// darkening model ("Alpha_ekran" of "minigame_window.QRNM") that fades in
// as the frame closes, a buttons form of its buttons type with BClose,
// BSkip and BHint, and the puzzle's tutorial pop-up (the context's
// miniGameHints). BClose and BSkip close it unsolved; a frame without form
// closes itself. The puzzle inside is a scene script (Scripts/); the frame
// holds none of its rules.
//
// BaseMiniGame.cpp: life and answers; BaseMiniGameWindow.cpp: the window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/GameContext.h"
#include "MiniGame/MemControl.h"
#include "QRNGame/BaseObject.h"

namespace qrngame {
class CGUIBaseObject;
class CGUIForm;
class CMouseCursor;
class CStaticObject3D;
}  // namespace qrngame

class CBaseMiniGame : public qrngame::CBaseObject {
public:
    // Window states.
    static constexpr int kStateCountdown = 0;  // until the first tutorial pop-up
    static constexpr int kStateIdle = 1;
    static constexpr int kStateClosing = 2;  // the window model fades in

    // An idle frame with buttons type 0, no name and nothing loaded.
    explicit CBaseMiniGame(qrngame::CGameCore* core);
    ~CBaseMiniGame() override;

    // Loads the window with the buttons form of the buttons type (0 to 4:
    // "MGButtons_v_01.xml" to "_05.xml" in "Data\MiniGame"); called with 8.
    // Answers 0 whatever failed (logged): a frame must not stop the start.
    virtual long Init(unsigned long flags);
    using qrngame::CBaseObject::Load;
    // Keeps the flags and loads every object the frame owns; callers pass 3.
    // True when all loaded.
    int Load(unsigned long flags) override;
    // Right after Load when the frame starts: it starts over from its first
    // state (not done, countdown 0). 0.
    virtual int Begin();
    // While true and the mini-game mode is in front, the scene only runs the
    // mini-game. Always true for the frame.
    virtual bool IsBusy();
    virtual bool IsSolved();
    // Whether the scene's ambient sound stops while it runs.
    virtual bool PausesBack();
    // Done and its closing fade has ended (window state idle again).
    virtual bool IsDone();
    // Closes the pop-up, sets the done flag; the window model fades in.
    virtual void Finish();
    // Closes the tutorial pop-up; a ticked don't-show-again box turns the
    // player's tutorial hints off.
    virtual void HideHint();
    // Loads the window model and the form `formFile` (empty: no form). 0, or
    // E_FAIL when the window model failed (then no form is loaded).
    virtual long LoadWindow(const std::wstring& formFile);
    // The window's frame: countdown, fade, buttons and pop-up. 0.
    virtual int UpdateWindow(float dt, qrngame::CMouseCursor* cursor);
    // Depth test off, then the buttons form, the pop-up and the window model.
    virtual int RenderWindow();
    // A scene's mini-game mode and the story logic's mini-game step drive
    // the frame alike, through its window.
    int Update(float dt, qrngame::CMouseCursor* cursor) override { return UpdateWindow(dt, cursor); }
    int Render() override { return RenderWindow(); }
    // Frees the buttons form's children (the buttons go with them). 0.
    int Release(int flags) override;
    // 1, nothing changes; callers pass 3.
    int UnLoad(unsigned long flags) override;

    // What the puzzle shares with the game (Common/GameContext.h), kept by
    // address: the context must outlive the frame.
    void SetContext(const SGameContext* context) { context_.Set(context); }
    const SGameContext& Context() const { return context_.Get(); }

    int GetButtonsType() const { return buttonsType_; }
    unsigned long GetLoadFlags() const { return loadFlags_; }
    int GetWindowState() const { return windowState_; }
    // The countdown in the first state, the window model's alpha after.
    float GetWindowAlpha() const { return countdown_; }
    qrngame::CStaticObject3D* GetWindowModel() const { return windowModel_; }
    qrngame::CGUIForm* GetButtonsForm() const { return form_.get(); }

    // The buttons form of a buttons type; empty for a type without one.
    static std::wstring ButtonsFormFile(int buttonsType);

protected:
    // The pop-up shows the hint named after the frame ("<name>_Hint_01").
    void ShowTutorialHint();

    CMemControl owned_;
    unsigned long loadFlags_ = 3;
    unsigned long modelLoadFlags_ = 8;
    bool done_ = false;
    // Nonzero: BHint shows the tutorial pop-up again.
    int hintButton_ = 0;
    int windowState_ = kStateCountdown;
    int buttonsType_ = 0;
    float countdown_ = 0.0f;
    qrngame::CStaticObject3D* windowModel_ = nullptr;  // owned through owned_
    std::unique_ptr<qrngame::CGUIForm> form_;
    qrngame::CGUIBaseObject* bClose_ = nullptr;  // the form's
    qrngame::CGUIBaseObject* bSkip_ = nullptr;
    qrngame::CGUIBaseObject* bHint_ = nullptr;

private:
    CGameContextSlot context_;
};
