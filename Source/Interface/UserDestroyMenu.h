// The damaged-profile notice: names a profile file that could not be read
// (by the part of its file name before the first dot) before the main menu
// deletes it. A notice: "BOk" closes it and it hides itself.
#pragma once

#include <string>

#include "Interface/BaseWindow.h"

namespace qrngame {
class CGUILabel;
}

class CUserDestroyMenu : public CNoticeWindow {
public:
    explicit CUserDestroyMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);

    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    using CNoticeWindow::Open;
    // Opens the notice for the unreadable file.
    void Open(const std::wstring& fileName);

    // "a.b.dat" is shown as "a".
    static std::wstring ShownName(const std::wstring& fileName);

private:
    qrngame::CGUILabel* nameLabel_ = nullptr;
};
