// Seeds: Demo/Data/Fonts/*.xml Tests/Fonts/Data/*.xml
// The font metrics and effect files, each read from the same bytes.
#include "FuzzSupport.h"
#include "QRNGame/FontFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const fuzz::ServeBytes serve(fuzz::Bytes(data, size));
    qrncore::SFontMetrics metrics;
    qrngame::ReadFontMetricsFile(L"Data\\Fonts\\Fuzz_Metrik.xml", metrics);
    qrncore::SFontEffect effect;
    qrngame::ReadFontEffectFile(L"Data\\Fonts\\Fuzz_Effect.xml", effect);
    return 0;
}
