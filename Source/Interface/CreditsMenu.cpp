// The credits window (see CreditsMenu.h).
#include "Interface/CreditsMenu.h"

#include "Shell/Game.h"
#include "Interface/Windows.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GUITypes.h"
#include "QRNGame/InterfaceKoef.h"
#include "QRNGame/ScriptFunctions.h"
#include "QRNGame/TextManager.h"

namespace {

constexpr uint32_t kTitleColour = 0xFFFFFFFFu;
constexpr uint32_t kTextColour = 0xFFD2D26Eu;
constexpr int kAlignLeft = 4;
constexpr int kAlignCentre = 5;

// A command is a plain function without an object, so it reaches the window through g_creditsMenu
// and does nothing when there is none.
void CreditsOk() {
    if (g_creditsMenu) g_creditsMenu->Ok();
}

// A child's rectangle of the form file in pixels, moved by dx and dy pixels.
qrncore::STextRect PixelRect(const qrngame::CGUIBaseObject* child, float dx, float dy) {
    // A child missing from the form file gives an empty rectangle instead of a failure.
    if (!child) return {};
    const qrngame::SGUIRect& r = child->GetLayoutRect();
    const float kw = qrngame::GetKW();
    const float kh = qrngame::GetKH();
    // The scale is applied first and the shift added after it, so dx must already be in pixels.
    // With kw 0.5, a left edge of 300 and dx -50 the result is 300 * 0.5 - 50 = 100.
    return {r.left * kw + dx, r.top * kh + dy, r.right * kw + dx, r.bottom * kh + dy};
}

}  // namespace

CCreditsMenu::CCreditsMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CBaseWindow(core, parent, EWindowMotion::Dialog) {
    AddCommand(L"CreditsBCOk", CreditsOk);
}

// The order matters: the flags are kept before CreateFont uses them, the book is read before its
// fonts are made, and the pages are laid out last because the layout needs the font heights.
int CCreditsMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CBaseWindow::LoadProperty(element, index, flags);
    loadFlags_ = flags;
    const qrngame::CTextManager* texts = GetCore() ? GetCore()->GetTextManager() : nullptr;
    const std::wstring group = GetDefaultGroupText();
    ReadCreditsBook(
        element, [&](const std::wstring& key) { return texts ? texts->GetText(group, key) : std::wstring(); },
        GetFileName(), book_);
    CreateFont(book_.titleFont, titleFont_);
    CreateFont(book_.textFont, textFont_);
    // A reload may log the font warning once more, since the fonts have just been made again.
    noFontLogged_ = false;
    for (TCreditsPage& page : book_.pages) {
        for (SCreditsLine& line : page) {
            if (line.name.empty()) continue;
            line.object = GetChild(line.name);
            if (!line.object) continue;
            // Every named child starts hidden; ShowPage reveals those of the current page.
            line.object->SetVisible(0);
            if (line.kind == ECreditsLine::TextLogo)
                if (auto* label = dynamic_cast<qrngame::CGUILabel*>(line.object)) label->SetText(line.text);
        }
    }
    LayoutPages();
    page_ = 0;
    plus_ = GetChild(L"BPlus");
    minus_ = GetChild(L"BMinus");
    return result;
}

void CCreditsMenu::CreateFont(const qrngame::SInitInfoFont& info, qrncore::CFont& font) {
    // Cleared first, so a failed or skipped creation leaves an empty font rather than the previous
    // one; drawing tests IsUsable before using it.
    font = qrncore::CFont{};
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    if (!render || info.Name.empty()) return;
    if (render->CreateFontW(font, info.Name, info.Height, info.Bold, info.Dynamic, info.Resource, info.MaxChar,
                            loadFlags_) < 0)
        return;
    font.SetRenderSetingID(render->GetRenderSetingID(info.RenderName));
    font.SetShadowRenderSetingID(render->GetRenderSetingID(info.RenderNameShadow));
    font.SetEffectRenderSetingID(render->GetRenderSetingID(info.RenderNameEffect));
    font.SetScaleX(info.ScaleX);
    font.SetScaleY(info.ScaleY);
    font.SetIntervalX(info.IntervalX);
    font.SetIntervalY(info.IntervalY);
    font.SetScaleRaster(info.ScaleRaster);
}

void CCreditsMenu::LayoutPages() {
    const qrngame::CGUIBaseObject* centre = GetChild(L"TextRect");
    // Without the centre rectangle the lines keep the rectangles they had.
    if (!centre) return;
    const float kw = qrngame::GetKW();
    const float kh = qrngame::GetKH();
    SCreditsFrame frame;
    frame.centre = PixelRect(centre, 0.0f, 0.0f);
    // The side columns are moved outwards by 100 layout units, turned into pixels by kw: at kw
    // 0.75 the left one moves 75 pixels to the left.
    frame.left = PixelRect(GetChild(L"TextRectLeft"), -100.0f * kw, 0.0f);
    frame.right = PixelRect(GetChild(L"TextRectRight"), 100.0f * kw, 0.0f);
    frame.disiners = PixelRect(GetChild(L"Disiners"), 0.0f, -168.0f * kh);
    LayoutCreditsBook(book_, frame, titleFont_.GetMaxHChar(), textFont_.GetMaxHChar(), kw, kh);
}

// The line rectangles are stored in pixels, so they are computed again here from the current scale
// factors.
long CCreditsMenu::ReInit() {
    const long result = CBaseWindow::ReInit();
    LayoutPages();
    return result;
}

// Switches only the child objects of the two pages; the text lines follow page_ in Render. Pages
// out of range are ignored. Hiding comes before showing, so with oldPage equal to newPage the page
// ends up visible.
void CCreditsMenu::ShowPage(int oldPage, int newPage) {
    const int count = static_cast<int>(book_.pages.size());
    auto show = [&](int page, int visible) {
        if (page < 0 || page >= count) return;
        for (SCreditsLine& line : book_.pages[static_cast<size_t>(page)])
            if (line.object) line.object->SetVisible(visible);
    };
    show(oldPage, 0);
    show(newPage, 1);
}

void CCreditsMenu::NextPage() {
    const int count = static_cast<int>(book_.pages.size());
    if (count == 0) return;
    const int old = page_;
    // Wraps round at the end: with 3 pages, page 2 is followed by page 0.
    page_ = page_ + 1 >= count ? 0 : page_ + 1;
    ShowPage(old, page_);
}

void CCreditsMenu::PreviousPage() {
    const int count = static_cast<int>(book_.pages.size());
    if (count == 0) return;
    const int old = page_;
    // Wraps the other way: with 3 pages, page 0 goes back to page 2.
    page_ = page_ - 1 < 0 ? count - 1 : page_ - 1;
    ShowPage(old, page_);
}

void CCreditsMenu::OpenWindow() {
    CBaseWindow::OpenWindow();
    // The credits reopen at the first page: the objects of the page last viewed are hidden and
    // those of page 0 shown before page_ is reset.
    ShowPage(page_, 0);
    page_ = 0;
}

void CCreditsMenu::Ok() {
    CloseWindow();
    // Returns to the pause menu only when the credits were opened over it; any other return state
    // leads to the main menu.
    g_pendingGameState = g_returnGameState == kGameStatePauseMenu ? kGameStatePauseMenu : kGameStateMainMenu;
}

int CCreditsMenu::Update(float dt, qrngame::CMouseCursor* cursor) {
    if (animState_ != 0) {
        AnimateWindow(dt);
        return 0;
    }
    const int result = qrngame::CGUIBaseObject::Update(dt, cursor);
    // The events are read after the form's update, so they belong to this frame.
    if (plus_ && (plus_->GetEvent() & qrngame::GUI_EVENT_PRESSED)) NextPage();
    if (minus_ && (minus_->GetEvent() & qrngame::GUI_EVENT_PRESSED)) PreviousPage();
    // The OK button may have started the close during the update above; the idle test keeps Esc
    // from restarting it.
    if (animState_ == 0 && IsEscPressed()) Ok();
    return result;
}

// Render has already checked the core and the renderer, so neither is tested here. Each font is
// tested on its own: if one could not be made, lines in the other are still drawn.
void CCreditsMenu::DrawLine(const SCreditsLine& line, float alpha) {
    qrncore::CRenderSystem* render = GetCore()->GetRender();
    switch (line.kind) {
        case ECreditsLine::Title:
        case ECreditsLine::Disiners:
            if (titleFont_.IsUsable())
                render->DrawTextW(titleFont_, line.rect, line.text, 0, qrngame::GuiFadeColor(kTitleColour, alpha), 2,
                                  -1, kAlignCentre);
            break;
        case ECreditsLine::Text:
            if (textFont_.IsUsable())
                render->DrawTextW(textFont_, line.rect, line.text, 0, qrngame::GuiFadeColor(kTextColour, alpha), 2,
                                  -1, kAlignCentre);
            break;
        case ECreditsLine::TextLeft:
        case ECreditsLine::TextRight:
            if (textFont_.IsUsable())
                render->DrawTextW(textFont_, line.rect, line.text, 0, qrngame::GuiFadeColor(kTextColour, alpha), 2,
                                  -1, kAlignLeft);
            break;
        default: break;  // logos are children of the form; empty lines draw nothing
    }
}

int CCreditsMenu::Render() {
    // The form is drawn first, so the credit lines lie over it.
    const int result = CBaseWindow::Render();
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    // The range test also covers an empty book, where page_ is 0 and there are no pages.
    if (!render || !render->InFrame() || !GetVisible() || page_ < 0 ||
        page_ >= static_cast<int>(book_.pages.size()))
        return result;
    if (!titleFont_.IsUsable() || !textFont_.IsUsable()) {
        if (!noFontLogged_)
            QRN_LOG_WARNING(L"Credits form %s: a font could not be made; its lines are not drawn.",
                            GetFileName().c_str());
        noFontLogged_ = true;
    }
    // The lines are drawn through the form's own matrix and alpha, so they move, scale and fade
    // with the window while it opens and closes.
    render->SetTransform2DWorld2D(GetTempMatrix2D());
    const float alpha = GetAlphaInTree();
    for (const SCreditsLine& line : book_.pages[static_cast<size_t>(page_)]) DrawLine(line, alpha);
    // Put back to identity so that the form's matrix does not carry over to whatever is drawn
    // next.
    render->SetTransform2DWorld2D(qrnmath::Mat4f::Identity());
    return result;
}
