// Seeds: Demo/Data/Level/*_anim.xml Tests/Fuzz/Seeds/EffectFile/*.xml
// Fuzz target of a scene's effect file through the effect kinds on a
// headless core: the input is served as "Data\Level\Fuzz_anim.xml" and as
// the key-frame file "Fuzz.xml" its entries may name, to a scene of three
// objects and one for every NameObj the input names (so that the demo's
// companions, its seeds, reach their effects). Every effect made is played and drawn for a few frames, reset as
// the scene resets it, and the scene unloaded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "Levels/BaseBack.h"
#include "Objects/MaxAnim.h"
#include "QRNCore/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string& input = fuzz::ServeInputAs({L"Data\\Level\\Fuzz_anim.xml", L"Fuzz.xml"});
    input = fuzz::Bytes(data, size);
    qrngame::CGameCore& core = fuzz::HeadlessCore();
    CBaseBack back(&core);
    fuzz::AddPlainObjects(back, {L"B3Vorota", L"B4Yantar", L"B4Flag"});
    const std::string key = "NameObj=\"";
    for (size_t at = input.find(key); at != std::string::npos && back.Objects.size() < 64;
         at = input.find(key, at + key.size())) {
        const size_t begin = at + key.size();
        const size_t end = input.find('"', begin);
        if (end == std::string::npos || end - begin > 64) break;
        const std::wstring name = qrncore::Utf8ToWide(input.substr(begin, end - begin));
        if (!back.NameModelIndex.count(name)) fuzz::AddPlainObjects(back, {name.c_str()});
    }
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
