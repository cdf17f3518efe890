// The damaged-profile notice (see UserDestroyMenu.h).
#include "Interface/UserDestroyMenu.h"

#include "QRNGame/GUILabel.h"

CUserDestroyMenu::CUserDestroyMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CNoticeWindow(core, parent) {}

int CUserDestroyMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CNoticeWindow::LoadProperty(element, index, flags);
    nameLabel_ = dynamic_cast<qrngame::CGUILabel*>(GetChild(L"Name"));
    return result;
}

std::wstring CUserDestroyMenu::ShownName(const std::wstring& fileName) {
    return fileName.substr(0, fileName.find(L'.'));
}

void CUserDestroyMenu::Open(const std::wstring& fileName) {
    if (nameLabel_) nameLabel_->SetText(ShownName(fileName));
    Open();
}
