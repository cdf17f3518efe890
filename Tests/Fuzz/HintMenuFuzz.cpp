// Seeds: Demo/Data/Interface/HintMenu.xml
// The tutorial pop-up's file: loaded, every entry selected and shown on
// each side with and without the arrow, updated, drawn and hidden. Where it
// is shown is a finite rectangle, whatever the file says.
#include <cmath>

#include "FuzzSupport.h"
#include "Interface/HintMenu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qrngame::CGameCore& core = fuzz::HeadlessCore();
    const fuzz::ServeBytes serve(fuzz::Bytes(data, size));
    CHintMenu menu(&core);
    if (!menu.Load(L"Fuzz.xml")) return 0;
    const qrnmath::Vec3f point{100.0f, 0.0f, -50.0f};
    for (const wchar_t* name : {L"HintLeyka", L"A", L"B", L""}) {
        if (!menu.SelectHint(name)) continue;
        for (int side = 0; side < 9; ++side) {
            menu.Show(&point, 1, side & 1, side == 8, 40.0f, 2.0f, side % 3, (side / 3) * 4);
            menu.Update(0.3f, nullptr);
            if (core.GetRender()->Begin() == qrncore::QRN_OK) {
                menu.Render();
                core.GetRender()->End();
            }
        }
        const SRectF rect = menu.GetRect();
        fuzz::Check(std::isfinite(rect.x1) && std::isfinite(rect.y1) && std::isfinite(rect.x2) && std::isfinite(rect.y2),
                    "the pop-up's rectangle is no number");
        menu.Hide(0, 1.0f);
        menu.Update(2.0f, nullptr);
    }
    menu.Hide(1, 0.0f);
    return 0;
}
