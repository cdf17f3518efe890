// Reading and laying out the credits' pages (see CreditsPages.h).
#include "Interface/CreditsPages.h"

#include <cmath>
#include <tinyxml.h>

#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"

namespace {

// Turns the credits form's XML into pages of typed lines, then gives those lines their pixel
// rectangles. ReadCreditsBook runs first: it sorts each element by kind, drops the ones lacking a
// needed attribute and stores text, object name and file rectangle. LayoutCreditsBook then works
// on that book alone, measuring a page's columns before placing its lines. It rewrites only rect,
// width and height, so it can be run again with new factors, while reading again discards the
// whole book.
struct SLineKind {
    const char* element;
    ECreditsLine kind;
};

// Names stand in capitals because KindOf raises the element's name to upper case before comparing;
// an entry with a small letter would never match.
constexpr SLineKind kLineKinds[] = {
    {"TITLE", ECreditsLine::Title},         {"TEXT", ECreditsLine::Text},
    {"TEXTLEFT", ECreditsLine::TextLeft},   {"TEXTRIGHT", ECreditsLine::TextRight},
    {"LOGO", ECreditsLine::Logo},           {"TEXTLOGO", ECreditsLine::TextLogo},
    {"EMPTYLINE", ECreditsLine::EmptyLine}, {"DISINERS", ECreditsLine::Disiners},
};

// Leaves `kind` untouched when the name is unknown, so the result must be tested before the kind
// is used.
bool KindOf(const TiXmlElement* element, ECreditsLine& kind) {
    const std::wstring name = qrncore::ToUpperLatin(ValueUtf8(element));
    for (const SLineKind& entry : kLineKinds) {
        if (name == qrncore::Utf8ToWide(entry.element)) {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

// TextLogo passes both this test and the next one, so it needs NameText and Name; EmptyLine passes
// neither.
bool NeedsText(ECreditsLine kind) { return kind != ECreditsLine::Logo && kind != ECreditsLine::EmptyLine; }
bool NeedsObject(ECreditsLine kind) { return kind == ECreditsLine::Logo || kind == ECreditsLine::TextLogo; }

// Turns position and size into edges: X 10 with Width 200 gives left 10 and right 210. The layout
// can then scale each edge by itself.
void ReadFileRect(const TiXmlElement* element, qrncore::STextRect& rect) {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    ReadAttribute(element, "X", x);
    ReadAttribute(element, "Y", y);
    ReadAttribute(element, "Width", width);
    ReadAttribute(element, "Height", height);
    rect = {x, y, x + width, y + height};
}

// The line's vertical step in its column.
float StepOf(ECreditsLine kind, const SCreditsBook& book, float titleHeight, float textHeight, float kh) {
    // The step is the distance to the next line's top, not the line's height. With a text height
    // of 20, dyText -5 and kh 1 the step is 15, so neighbouring text rectangles overlap by 5.
    switch (kind) {
        case ECreditsLine::Title: return titleHeight - 7.0f * kh;
        case ECreditsLine::Text:
        case ECreditsLine::TextLeft:
        case ECreditsLine::TextRight: return textHeight + kh * book.dyText;
        default: return kh * book.dyEmptyLine;
    }
}

// Only the top is rounded, to whole pixels, and the caller keeps its running y unrounded, so
// errors don't add up: steps of 15.3 from 100.4 give tops 100, 116 and 131.
void Place(SCreditsLine& line, const qrncore::STextRect& column, float y, float height) {
    const float top = std::round(y);
    line.rect = {column.left, top, column.right, top + height};
    line.width = line.rect.Width();
    line.height = line.rect.Height();
}

}  // namespace

// One logo line decides for the whole page, its plain text lines included.
bool HasLogo(const TCreditsPage& page) {
    for (const SCreditsLine& line : page)
        if (line.kind == ECreditsLine::Logo || line.kind == ECreditsLine::TextLogo) return true;
    return false;
}

void ReadCreditsBook(const TiXmlElement* root, const std::function<std::wstring(const std::wstring&)>& lookUp,
                     const std::wstring& fileForLog, SCreditsBook& book) {
    // Starting from a fresh book means an early return leaves no pages, hasPages false and the
    // default spacing, not remains of an earlier read.
    book = SCreditsBook{};
    const TiXmlElement* pages = root ? FirstChildElementUpper(root, "Pages") : nullptr;
    if (!pages) {
        QRN_LOG_WARNING(L"Credits form %s has no Pages: no credits are shown.", fileForLog.c_str());
        return;
    }
    // Stays true even if every page is dropped below, which tells a form with unusable pages from
    // one without the element.
    book.hasPages = true;
    ReadAttribute(pages, "dy_text", book.dyText);
    ReadAttribute(pages, "dy_empty_line", book.dyEmptyLine);
    qrngame::ReadInitInfoFont(FirstChildElementUpper(pages, "FontTitle"), book.titleFont);
    qrngame::ReadInitInfoFont(FirstChildElementUpper(pages, "FontText"), book.textFont);

    int pageNumber = 0;
    for (const TiXmlElement* pageElement = IterateChildrenElementUpper(pages, "Page", nullptr); pageElement;
         pageElement = IterateChildrenElementUpper(pages, "Page", pageElement)) {
        // Counts pages as they stand in the file, dropped ones included, so a warning's number can
        // be found there. If the second page is dropped, the third still warns as 3 but is stored
        // at index 1.
        ++pageNumber;
        TCreditsPage page;
        for (const TiXmlElement* element = IterateChildrenElement(pageElement, nullptr); element;
             element = IterateChildrenElement(pageElement, element)) {
            SCreditsLine line;
            // Unknown elements are passed over without a warning.
            if (!KindOf(element, line.kind)) continue;
            std::wstring key;
            const bool hasKey = ReadAttribute(element, "NameText", key);
            const bool hasName = ReadAttribute(element, "Name", line.name);
            // A TextLogo lacking both attributes is reported once, for NameText.
            if ((NeedsText(line.kind) && !hasKey) || (NeedsObject(line.kind) && !hasName)) {
                QRN_LOG_WARNING(L"Credits form %s, page %i: %s without %S is left out.", fileForLog.c_str(),
                                pageNumber, ValueUtf8(element).c_str(),
                                NeedsText(line.kind) && !hasKey ? "NameText" : "Name");
                continue;
            }
            // The test on `lookUp` matters: calling an empty std::function throws. Without one the
            // line is kept with empty text.
            if (hasKey && lookUp) line.text = lookUp(key);
            ReadFileRect(element, line.fileRect);
            page.push_back(std::move(line));
        }
        // Keeps the rule that a stored page has at least one line.
        if (!page.empty()) book.pages.push_back(std::move(page));
    }
}

// Goes over each page without a logo twice: once to add up the column heights, once to place lines
// from the starts those heights give.
void LayoutCreditsBook(SCreditsBook& book, const SCreditsFrame& frame, float titleHeight, float textHeight, float kw,
                       float kh) {
    for (TCreditsPage& page : book.pages) {
        if (HasLogo(page)) {
            for (SCreditsLine& line : page) {
                // File units become pixels here, so with kw 1.25 a left edge of 100 lands at 125.
                line.rect = {line.fileRect.left * kw, line.fileRect.top * kh, line.fileRect.right * kw,
                             line.fileRect.bottom * kh};
                line.width = line.rect.Width();
                line.height = line.rect.Height();
            }
            continue;
        }
        float centreHeight = 0.0f, leftHeight = 0.0f, rightHeight = 0.0f;
        for (const SCreditsLine& line : page) {
            const float step = StepOf(line.kind, book, titleHeight, textHeight, kh);
            if (line.kind == ECreditsLine::TextLeft)
                leftHeight += step;
            else if (line.kind == ECreditsLine::TextRight)
                rightHeight += step;
            else
                centreHeight += step;
        }
        float centreY = (frame.centre.top + frame.centre.bottom) / 2.0f - centreHeight / 2.0f - 70.0f;
        float leftY = frame.left.top + frame.left.Height() / 2.0f - leftHeight / 2.0f;
        float rightY = frame.right.top + frame.right.Height() / 2.0f - rightHeight / 2.0f;
        for (SCreditsLine& line : page) {
            // Must be the same step as in the measuring pass, or the columns would no longer sit
            // where their heights put them.
            const float step = StepOf(line.kind, book, titleHeight, textHeight, kh);
            switch (line.kind) {
                case ECreditsLine::Title:
                    Place(line, frame.centre, centreY, titleHeight);
                    centreY += step;
                    break;
                case ECreditsLine::Text:
                    Place(line, frame.centre, centreY, textHeight);
                    centreY += step;
                    break;
                case ECreditsLine::TextLeft:
                    Place(line, frame.left, leftY, textHeight);
                    leftY += step;
                    break;
                case ECreditsLine::TextRight:
                    Place(line, frame.right, rightY, textHeight);
                    rightY += step;
                    break;
                case ECreditsLine::Disiners:
                    // Takes the frame's rectangle whole instead of a slot in a column, so two such
                    // lines on one page would cover each other.
                    line.rect = frame.disiners;
                    line.width = line.rect.Width();
                    line.height = line.rect.Height();
                    break;
                // Only EmptyLine gets here, since pages with logo kinds were handled above. It
                // moves the column on and leaves its own rectangle alone.
                default: centreY += step; break;
            }
        }
    }
}
