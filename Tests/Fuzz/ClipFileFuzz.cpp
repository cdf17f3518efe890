// Seeds: Demo/Data/Roliki/*.xml
// Fuzz target of the clip file reader: the input is served as the clip file
// "Data\Roliki\Fuzz.xml" (nothing else exists, so the video it names is a
// missing file), and the clip is loaded, started, run and drawn for a few
// frames as a clip step plays it. A clip the reader accepted has finite
// times in order: its end within a day, each subtitle's start before its
// end, and a proportion above 0.
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "Roliki/BaseRolik.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qrngame::CGameCore& core = fuzz::HeadlessCore();
    static std::string& input = fuzz::ServeInputAs({L"Data\\Roliki\\Fuzz.xml"});
    input = fuzz::Bytes(data, size);
    CBaseRolik clip(&core, L"Fuzz", L"Fuzz.xml");
    if (clip.Reload(3) != 1) return 0;
    fuzz::Check(std::isfinite(clip.TimeEnd) && clip.TimeEnd <= 86400.0f && std::isfinite(clip.TimeEnd2) &&
                    clip.TimeEnd2 <= 86400.0f,
                "an accepted clip's end is no number or beyond a day");
    fuzz::Check(std::isfinite(clip.Aspect) && clip.Aspect > 0.0f, "an accepted clip's proportion is not above 0");
    for (const SRolikText& text : clip.Subtitles)
        fuzz::Check(std::isfinite(text.Time1) && std::isfinite(text.Time2) && text.Time1 <= text.Time2,
                    "an accepted subtitle's times are no numbers or out of order");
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
