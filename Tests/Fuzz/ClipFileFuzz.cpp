// Seeds: Demo/Data/Roliki/*.xml
// Fuzz target of the clip file reader: the input is served as the clip file
// "Data\Roliki\Fuzz.xml" (nothing else exists, so the video it names is a
// missing file), and the clip is loaded, started, run and drawn for a few
// frames as a clip step plays it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "Roliki/BaseRolik.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qrngame::CGameCore& core = fuzz::HeadlessCore();
    static std::string& input = fuzz::ServeInputAs({L"Data\\Roliki\\Fuzz.xml"});
    input = fuzz::Bytes(data, size);
    CBaseRolik clip(&core, L"Fuzz", L"Fuzz.xml");
    if (clip.Reload(3) != 1) return 0;
    clip.Start();
    for (int frame = 0; frame < 4 && !clip.IsFinished(); ++frame) {
        clip.Update(0.25f, nullptr);
        if (core.GetRender()->Begin() == qrncore::QRN_OK) {
            clip.Render();
            core.GetRender()->End();
        }
    }
    clip.UnLoad(3);
    return 0;
}
