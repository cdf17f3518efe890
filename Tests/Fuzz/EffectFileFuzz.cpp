// Seeds: Demo/Data/Level/*_anim.xml Tests/Fuzz/Seeds/EffectFile/*.xml
// Fuzz target of a scene's effect file through the effect kinds on a
// headless core: the input is served as "Data\Level\Fuzz_anim.xml" and as
// the key-frame file "Fuzz.xml" its entries may name, to a scene of three
// objects. Every effect made is played and drawn for a few frames, reset as
// the scene resets it, and the scene unloaded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "Levels/BaseBack.h"
#include "Objects/MaxAnim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string& input = fuzz::ServeInputAs({L"Data\\Level\\Fuzz_anim.xml", L"Fuzz.xml"});
    input = fuzz::Bytes(data, size);
    qrngame::CGameCore& core = fuzz::HeadlessCore();
    CBaseBack back(&core);
    fuzz::AddPlainObjects(back, {L"B3Vorota", L"B4Yantar", L"B4Flag"});
    back.LoadAnimObjects(L"Data\\Level\\Fuzz_anim.xml", L"Data\\Level\\Fuzz.qrnm");
    int play = 0;
    for (SBackObject& record : back.Objects)
        if (auto* anim = dynamic_cast<CMaxAnim*>(record.Object)) anim->PlayByType(play++ % 4);
    core.GetRender()->Begin();
    for (int frame = 0; frame < 6; ++frame) {
        back.UpdateObjects(0.25f);
        for (SBackObject& record : back.Objects)
            if (record.Object) record.Object->Render();
    }
    core.GetRender()->End();
    back.ResetObjects();
    back.UnLoad(3);
    return 0;
}
