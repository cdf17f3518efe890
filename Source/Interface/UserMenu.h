// The profile list over the main menu: choose the player, create a new one
// (up to ten) or delete one. Its list box "ListName" shows every profile;
// opening the window refreshes it and makes sure a profile is current.
#pragma once

#include "Interface/BaseWindow.h"

namespace qrngame {
class CGUIListBox;
}

class CUserMenu : public CBaseWindow {
public:
    // The profile list lets the player create a profile while it holds fewer.
    static constexpr int kMaxProfiles = 10;

    CUserMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);

    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    // The list is refreshed before the window starts to open.
    void OpenWindow() override;
    // Fills the list with the profiles in list order and selects the current
    // player; without one among them the first profile becomes current.
    virtual void RefreshList();

    // The commands.
    void Ok();
    void Cancel();
    void Create();
    void Delete();
    // The list's own command: `item` -1 means no item and does nothing.
    void ListDelete(int kind, int item);

    qrngame::CGUIListBox* GetList() const { return list_; }

protected:
    void OnCancel() override { Cancel(); }

private:
    int ItemCount() const;
    // Requests a new name with no profile left: the current name is emptied.
    void AskForFirstName();
    // Makes the list item current and remembers its name; false when the
    // list has no such profile.
    bool ChooseItem(int index);
    void Finish();

    qrngame::CGUIListBox* list_ = nullptr;
};
