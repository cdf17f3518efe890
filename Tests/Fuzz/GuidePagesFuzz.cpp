// Seeds: Demo/Data/Interface/ExtrasMenu.xml
// libFuzzer target: the extras guide's pages read from any bytes parsed as
// a form (the Page elements, their keys and screenshot lists and ranges).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <tinyxml.h>

#include "Interface/GuidePages.h"
#include "QRNCore/Log.h"
#include "QRNCore/XmlUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (qrncore::SetLogEcho(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Parsed as the game reads its forms (a bare TinyXML parse can read past
    // the end of a text that stops inside a UTF-8 sequence).
    TiXmlDocument doc;
    if (!ParseXmlDocument(doc, text, L"fuzz.xml")) return 0;
    for (const SGuidePage& page : ReadGuidePages(doc.RootElement())) {
        if (page.key.size() > kGuideKeyLength) std::abort();
        for (int n : page.scr)
            if (n < 0) std::abort();
    }
    return 0;
}
