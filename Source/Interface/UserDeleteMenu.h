// The delete confirmation of the profile list: its label "Name" shows the
// profile to delete; OK deletes it (and its file), both buttons go back to
// the list.
#pragma once

#include <string>

#include "Interface/BaseWindow.h"

namespace qrngame {
class CGUILabel;
}

class CUserDeleteMenu : public CBaseWindow {
public:
    CUserDeleteMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);

    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;

    // The profile the window asks about (shown in "Name").
    void SetName(const std::wstring& name);
    const std::wstring& GetName() const { return name_; }

    void Ok();
    void Cancel();

protected:
    void OnCancel() override { Cancel(); }

private:
    qrngame::CGUILabel* nameLabel_ = nullptr;
    std::wstring name_;
};
