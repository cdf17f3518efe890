// Fuzz target: the credits' pages read from any bytes of a form file and
// laid out, with the text of every key its own name.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Interface/CreditsPages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TiXmlDocument doc;
    doc.Parse(text.c_str());
    if (doc.Error() || !doc.RootElement()) return 0;
    SCreditsBook book;
    ReadCreditsBook(doc.RootElement(), [](const std::wstring& key) { return key; }, L"fuzz.xml", book);
    SCreditsFrame frame;
    frame.centre = {216, 170, 816, 610};
    frame.left = {236, 330, 516, 580};
    frame.right = {516, 330, 796, 580};
    frame.disiners = {216, 552, 816, 592};
    LayoutCreditsBook(book, frame, 30.0f, 21.0f, 1.25f, 1.25f);
    return 0;
}
