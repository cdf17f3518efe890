// Named message-box dialogs loaded from one file (the panel's tips come
// from "Data\Interface\GPDialogs.xml"): each dialog has its own box layout,
// place, default text and how long it stays. StartDialog shows one with a
// text of the caller's or its own; requests wait in a list and are shown
// one after another, each fading in, staying until it is closed or its time
// is up, and fading out.
#pragma once

#include "QRNGame/GUIMessageBox.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace qrngame {

class CGameCore;
class CMouseCursor;

class CDialogManager {
public:
    explicit CDialogManager(CGameCore* core);
    virtual ~CDialogManager();
    CDialogManager(const CDialogManager&) = delete;
    CDialogManager& operator=(const CDialogManager&) = delete;

    // Reads the dialogs of a file (replacing those held). Negative on
    // failure (logged): -1 the file is missing, -2 it is malformed, -3 it
    // holds no usable dialog. A dialog whose box fails to load is skipped.
    long Load(const std::wstring& fileName, unsigned long flags);
    // Shows the named dialog (names compared without regard to case) with
    // `text`, or with its own text when `text` is null. A request for the
    // dialog on screen replaces its text and starts its time again; a
    // request equal to one already waiting is not added twice. False for an
    // unknown name.
    //
    // A lasting request stays until it is stopped, whatever its dialog's
    // time, and never holds up the others: while one that is not lasting
    // waits, it closes, lets that one show and comes back after it.
    bool StartDialog(const std::wstring& name, const wchar_t* text, bool lasting = false);
    // Closes the dialog on screen (it fades out); the waiting ones follow.
    void Stop();
    // Forgets the waiting requests (not the one on screen).
    void ClearListEvent();
    // Forgets every lasting request: the one on screen closes (it fades
    // out), a waiting one (one that gave way and would come back) is
    // dropped. Requests that are not lasting stay.
    void ForgetLasting();
    bool IsActive() const { return !queue_.empty(); }
    // The name of the dialog on screen, empty when none.
    std::wstring GetCurrentDialog() const;
    // Its text, empty when none.
    std::wstring GetCurrentText() const;
    // The box of the dialog on screen in interface units; false when none.
    bool GetShownRect(SGUIRect& rect) const;
    size_t GetDialogCount() const { return dialogs_.size(); }

    // The box's UpdateBox bits on the frames it is shown, else 0.
    int Update(float dt, CMouseCursor* cursor);
    int Render();
    long ReInit();
    void Release();

private:
    struct SDialog {
        std::wstring name;
        std::wstring text;
        std::wstring title;
        std::wstring buttons[3];
        bool wrap = true;
        float maxWidth = 400.0f;
        float time = 0.0f;      // seconds on screen; 0 until closed
        float fadeTime = 0.25f;
        float x = 512.0f, y = 384.0f;  // 2D position of its side
        int horizontal = 1, vertical = 4;
        std::wstring soundOpen;
        std::unique_ptr<CGUIMessageBox> box;
    };
    struct SRequest {
        size_t dialog = 0;
        std::wstring text;
        int state = -1;  // -1 waiting, 0 fading in, 1 shown, 2 fading out
        float alpha = 0.0f;
        float shown = 0.0f;
        bool lasting = false;
    };
    int FindDialog(const std::wstring& name) const;
    // A request that is not lasting waits behind the one on screen.
    bool PassingRequestWaits() const;
    void Show(SRequest& request);

    CGameCore* core_ = nullptr;
    std::vector<SDialog> dialogs_;
    std::deque<SRequest> queue_;
};

}  // namespace qrngame
