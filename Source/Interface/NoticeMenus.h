// The notices over the main menu and the extras: each reports one fact and
// closes with its "BOk" button. The game-won notice says the bonus chapter
// is open; the no-sound notice that no sound output works; the wallpaper
// notice what became of a wallpaper (set, saved, or neither) in its label
// "LText"; the save-failed notice, over any state, that the player's
// progress could not be written, where and why; the bonus-disabled notice that extras and bonus wait for the end
// of the main game (it scales in place, anchored at 512, 388).
#pragma once

#include <initializer_list>
#include <string>

#include "Interface/BaseWindow.h"
#include "Save/SaveFailure.h"

namespace qrncore {
enum class EWallpaperResult;
}

class CWinMenu : public CNoticeWindow {
public:
    explicit CWinMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr)
        : CNoticeWindow(core, parent) {}
    // Shown at once; its first animation step comes with the next update.
    void OpenWindow() override;
};

class CNoSoundMenu : public CNoticeWindow {
public:
    explicit CNoSoundMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr)
        : CNoticeWindow(core, parent) {}
};

// What the wallpaper notice says.
enum class EWallpaperNotice {
    Set,           // set on the desktop (and kept in the pictures folder)
    SetOnLeaving,  // saved; set when the player leaves the full-screen game
    SavedOnly,     // no tool for this desktop, or it failed: saved
    Failed,        // could not even be saved
};

class CWallpaperMenu : public CNoticeWindow {
public:
    explicit CWallpaperMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr)
        : CNoticeWindow(core, parent) {}
    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    // The label says what happened; `folder` is where the copy went.
    void SetOutcome(EWallpaperNotice outcome, const std::wstring& folder);
    EWallpaperNotice GetOutcome() const { return outcome_; }
    const std::wstring& GetMessage() const { return message_; }

private:
    EWallpaperNotice outcome_ = EWallpaperNotice::Set;
    std::wstring message_;
};

// Over whatever is shown when a save failed: the folder and the reason in
// "LText", and that play goes on and is saved again when it can be.
class CSaveFailedMenu : public CNoticeWindow {
public:
    // Hidden until a failure is told, form or no form.
    explicit CSaveFailedMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr)
        : CNoticeWindow(core, parent) {
        SetVisible(0);
    }
    void SetFailure(const SSaveFailure& failure);
    // Another fact about the player's saves, told the same way.
    void SetMessage(const std::wstring& message);
    const std::wstring& GetMessage() const { return message_; }

private:
    std::wstring message_;
};

class CBonusDisableMenu : public CBaseWindow {
public:
    explicit CBonusDisableMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    void OpenWindow() override;

protected:
    void OnCloseEnd() override { SetVisible(0); }
};

// Each "%s" of `text` in turn takes the next value.
std::wstring FillMarks(std::wstring text, std::initializer_list<std::wstring> values);

// The text keys of the save-failed notice are in this group too: its
// sentence ("%s" the folder, then "%s" the reason) and one key per reason.
// The text keys of the wallpaper notice (group "k_extras"); "%s" is the folder.
constexpr const wchar_t* kWallpaperTextGroup = L"k_extras";
