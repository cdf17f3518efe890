// Seeds: Demo/Data/Interface/**/*.xml Tests/GUI/Fixtures/*.xml
// The XML layer and the form loader: a form file is loaded, updated and
// drawn (headless) with the pointer over it.
#include "FuzzSupport.h"
#include "QRNCore/InputSystem.h"
#include "QRNGame/GUIForm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qrngame::CGameCore& core = fuzz::HeadlessCore();
    const fuzz::ServeBytes serve(fuzz::Bytes(data, size));
    qrngame::CGUIForm form(&core);
    if (form.Load(L"Fuzz.xml", 0) < 0) return 0;
    core.GetInput()->OnMouseInside(true);
    for (int frame = 0; frame < 2; ++frame) {
        core.GetInput()->OnMouseMove(100 + 300 * frame, 200 + 150 * frame);
        form.Update(0.02f, nullptr);
        if (core.GetRender()->Begin() == qrncore::QRN_OK) {
            form.Render();
            core.GetRender()->End();
        }
    }
    return 0;
}
