// Seeds: Demo/Data/Level/*.xml Demo/Data/Regions/*.xml
// Fuzz target of the scene file reader: the input is served as the scene
// file "Data\Level\Fuzz.xml" and as its form companion "Data\Level\Fuzz_form.xml"
// (any case, either separator), and nothing else exists, so every model is
// missing. The scene, a level (so that its portals and their camera targets
// are read too), is created and loaded, takes the input as its form (the
// existence test of Load looks at the disk, not at this reader), is started
// and has its form dropped by the "form" command.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Levels/BaseLevel.h"
#include "QRNCore/Log.h"
#include "QRNCore/ResourceFile.h"
#include "QRNFileSystem/DataPath.h"

namespace {

std::string g_input;

std::wstring Key(const std::wstring& path) { return qrnfile::FoldedKey(qrnfile::SplitDataPath(path).parts); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        qrncore::SetLogEcho(false);
        qrncore::SetResourceReader([](const std::wstring& name, std::string& bytes) {
            static const std::wstring scene = Key(L"Data\\Level\\Fuzz.xml");
            static const std::wstring form = Key(L"Data\\Level\\Fuzz_form.xml");
            const std::wstring key = Key(name);
            if (key != scene && key != form) return false;
            bytes = g_input;
            return true;
        });
        return true;
    }();
    (void)ready;
    g_input.assign(reinterpret_cast<const char*>(data), size);
    CBaseLevel back(nullptr);
    if (back.CreateBack(L"Data\\Level\\Fuzz.xml")) {
        back.Load(1);
        back.LoadFormObjects(L"Data\\Level\\Fuzz_form.xml", back.FileRender, back.FileTriangle);
        back.StartBack(5);
        back.RunConsoleCommand(L"form");
        back.UnLoad(3);
    }
    return 0;
}
