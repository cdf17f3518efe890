// Seeds: Demo/Data/Interface/CreditsMenu.xml Tests/Windows/Fixtures/CreditsOnePage.xml
// The credits' pages of a form file: read with the text of every key its own
// name, then laid out at a display mode's factors; every line of a page
// that is laid out must keep a rectangle whose sides are in order.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Interface/CreditsPages.h"
#include "QRNCore/Log.h"
#include "QRNCore/XmlUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        qrncore::SetLogEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Parsed as the game reads its forms (a bare TinyXML parse can read past
    // the end of a text that stops inside a UTF-8 sequence).
    TiXmlDocument doc;
    if (!ParseXmlDocument(doc, text, L"fuzz.xml")) return 0;
    SCreditsBook book;
    ReadCreditsBook(doc.RootElement(), [](const std::wstring& key) { return key; }, L"fuzz.xml", book);
    SCreditsFrame frame;
    frame.centre = {216, 170, 816, 610};
    frame.left = {236, 330, 516, 580};
    frame.right = {516, 330, 796, 580};
    frame.disiners = {216, 552, 816, 592};
    LayoutCreditsBook(book, frame, 30.0f, 21.0f, 1.25f, 1.25f);
    for (const TCreditsPage& page : book.pages) {
        if (page.empty()) std::abort();
        if (HasLogo(page)) continue;
        for (const SCreditsLine& line : page)
            if (line.rect.right < line.rect.left) std::abort();
    }
    return 0;
}
