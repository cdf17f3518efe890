// The new-name entry: the player types a name for a new profile. It opens
// from the profile list (state 6), from Play (7) or when there is no profile
// at all (28), and goes back where that origin leads. A name the profile
// files cannot hold is refused with the reason in the label "LError"; a name
// that another profile already has leads to the name-exists message.
#pragma once

#include <string>

#include "Interface/BaseWindow.h"
#include "Save/ProfileName.h"

namespace qrngame {
class CGUIEditBox;
class CGUILabel;
}  // namespace qrngame

class CUserNameMenu : public CBaseWindow {
public:
    CUserNameMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);

    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    // Keeps the focus in the edit box and "BOk" enabled only for a text that
    // is not blank; a refusal's message goes once the text changes.
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    // Starts with an empty box that has the focus.
    void OpenWindow() override;

    void Ok();
    void Cancel();

    // Empty, or only spaces.
    static bool IsBlank(const std::wstring& text);
    // The text key of a refusal's message; null for a name that passes.
    static const wchar_t* FaultTextKey(EProfileNameFault fault);

    qrngame::CGUIEditBox* GetEdit() const { return edit_; }
    qrngame::CGUILabel* GetErrorLabel() const { return error_; }

protected:
    // Esc cancels only when the window came from the profile list.
    void OnCancel() override;

private:
    void ShowError(const wchar_t* key);
    void ClearError();

    qrngame::CGUIEditBox* edit_ = nullptr;
    qrngame::CGUIBaseObject* ok_ = nullptr;
    qrngame::CGUILabel* error_ = nullptr;
    // The text that was refused, while its message shows.
    std::wstring refusedText_;
    bool errorShown_ = false;
};
