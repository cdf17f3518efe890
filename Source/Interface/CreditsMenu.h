// The credits: pages of typed lines (titles, centred text, left and right
// columns, a designers block, logos) described in the form's "Pages"
// element, in two fonts the form describes too. "BPlus" and "BMinus" turn
// the pages round; OK and Esc go back to where the options were opened
// from (the main menu or the pause menu).
#pragma once

#include "Interface/BaseWindow.h"
#include "Interface/CreditsPages.h"
#include "QRNCore/Font/Font.h"

class CCreditsMenu : public CBaseWindow {
public:
    CCreditsMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);

    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    // The form, then the current page's lines in its placement.
    int Render() override;
    // After a display change the pages are laid out again.
    long ReInit() override;

    // Places the lines of every page that holds no logo (nothing without the
    // child "TextRect").
    virtual void LayoutPages();
    // Hides the logos of the old page and shows those of the new one.
    virtual void ShowPage(int oldPage, int newPage);
    virtual void NextPage();
    virtual void PreviousPage();
    void OpenWindow() override;

    // "CreditsBCOk".
    void Ok();

    int GetPage() const { return page_; }
    const SCreditsBook& GetBook() const { return book_; }
    const qrncore::CFont& GetTitleFont() const { return titleFont_; }
    const qrncore::CFont& GetTextFont() const { return textFont_; }

protected:
    void OnCancel() override { Ok(); }

private:
    void CreateFont(const qrngame::SInitInfoFont& info, qrncore::CFont& font);
    void DrawLine(const SCreditsLine& line, float alpha);

    SCreditsBook book_;
    int page_ = 0;
    qrncore::CFont titleFont_;
    qrncore::CFont textFont_;
    qrngame::CGUIBaseObject* plus_ = nullptr;
    qrngame::CGUIBaseObject* minus_ = nullptr;
    bool noFontLogged_ = false;
    unsigned long loadFlags_ = 0;
};
