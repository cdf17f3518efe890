// Seeds: Demo/Data/Level/*.xml Demo/Data/Regions/*.xml
// Fuzz target of the scene file reader: the input is served as the scene
// file "Data\Level\Fuzz.xml" and as its form companion "Data\Level\Fuzz_form.xml"
// (any case, either separator), and nothing else exists, so every model is
// missing. The scene is created and loaded, takes the input as its form
// (the existence test of Load looks at the disk, not at this reader), is
// started and has its form dropped by the "form" command.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "Levels/BaseBack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string& input = fuzz::ServeInputAs({L"Data\\Level\\Fuzz.xml", L"Data\\Level\\Fuzz_form.xml"});
    input = fuzz::Bytes(data, size);
    CBaseBack back(nullptr);
    if (back.CreateBack(L"Data\\Level\\Fuzz.xml")) {
        back.Load(1);
        back.LoadFormObjects(L"Data\\Level\\Fuzz_form.xml", back.FileRender, back.FileTriangle);
        back.StartBack(5);
        back.RunConsoleCommand(L"form");
        back.UnLoad(3);
    }
    return 0;
}
