// The credits' pages: how the "Pages" element of the credits form is read
// into pages of typed lines, and how a page's lines are laid out in columns
// centred in the form's text rectangles. Kept apart from the window so the
// reading and the arithmetic can be checked (and fuzzed) on their own.
//
// Layout is in back-buffer pixels: the rectangles come in scaled by the
// display mode's factors (KW, KH), and the fixed offsets scale with them,
// except the centre column's lift of 70, which the pages were drawn with.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "QRNCore/Font/Font.h"
#include "QRNGame/FontInitInfo.h"

class TiXmlElement;

namespace qrngame {
class CGUIBaseObject;
}

enum class ECreditsLine : int {
    Title = 0,
    Text = 1,
    TextLeft = 2,
    TextRight = 3,
    Logo = 4,
    TextLogo = 5,
    EmptyLine = 6,
    Disiners = 7,
};

struct SCreditsLine {
    ECreditsLine kind = ECreditsLine::EmptyLine;
    std::wstring name;                           // the form child of Logo and TextLogo
    qrngame::CGUIBaseObject* object = nullptr;   // that child; not owned
    qrncore::STextRect rect;                     // where the text is drawn, pixels
    float width = 0.0f, height = 0.0f;           // of the rect
    float scaleX = 1.0f, scaleY = 1.0f;
    std::wstring text;
    // A line's own place in the form file (interface units; X, Y, Width,
    // Height), kept by pages that hold a logo, which are not laid out.
    qrncore::STextRect fileRect;
};

using TCreditsPage = std::vector<SCreditsLine>;

struct SCreditsBook {
    std::vector<TCreditsPage> pages;
    float dyText = -5.0f;
    float dyEmptyLine = 20.0f;
    qrngame::SInitInfoFont titleFont;
    qrngame::SInitInfoFont textFont;
    bool hasPages = false;  // the form had a "Pages" element
};

// Reads the "Pages" child of the form's root (names without regard to case).
// `lookUp` gives the text of a key. A text line without NameText, or a logo
// line without Name, is left out with a warning naming the page and the
// element; a page left without lines is dropped. `fileForLog` names the form.
void ReadCreditsBook(const TiXmlElement* root, const std::function<std::wstring(const std::wstring&)>& lookUp,
                     const std::wstring& fileForLog, SCreditsBook& book);

// Whether a page keeps its lines where the file put them (it holds a logo).
bool HasLogo(const TCreditsPage& page);

// The rectangles the columns are centred in, pixels, already moved.
struct SCreditsFrame {
    qrncore::STextRect centre;  // "TextRect"
    qrncore::STextRect left;    // "TextRectLeft", 100 x KW to the left
    qrncore::STextRect right;   // "TextRectRight", 100 x KW to the right
    qrncore::STextRect disiners;// "Disiners", 168 x KH up
};

// Lays out every page without a logo; pages with one take their lines'
// file rectangles scaled by kw and kh. `titleHeight` and `textHeight` are
// the fonts' tallest characters (GetMaxHChar).
void LayoutCreditsBook(SCreditsBook& book, const SCreditsFrame& frame, float titleHeight, float textHeight, float kw,
                       float kh);
