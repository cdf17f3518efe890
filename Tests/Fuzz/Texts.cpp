// Seeds: Demo/DataLoc/Text/*.xml Tests/GUI/Fixtures/Texts.xml
// The text files.
#include "FuzzSupport.h"
#include "QRNGame/TextManager.h"

// Loads the input as a text file into a new manager on each run; the result of Load is ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const fuzz::ServeBytes serve(fuzz::Bytes(data, size));
    qrngame::CTextManager texts;
    texts.Load(L"DataLoc\\Text\\texts.xml");
    return 0;
}
