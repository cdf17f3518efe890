// Seeds: Demo/Data/Level/*_anim.xml Demo/Data/Level/*_path.xml
// Fuzz target of a scene's effect file and path file readers: the input is
// served as both "Data\Level\Fuzz_anim.xml" and "Data\Level\Fuzz_path.xml"
// to a scene built in memory with three plain objects. Every path object
// read is started, run for a while, finished and the scene unloaded. Every
// path object kept moves records the scene has, each once, with its group.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "Levels/BaseBack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string& input = fuzz::ServeInputAs({L"Data\\Level\\Fuzz_anim.xml", L"Data\\Level\\Fuzz_path.xml"});
    input = fuzz::Bytes(data, size);
    CBaseBack back(nullptr);
    fuzz::AddPlainObjects(back, {L"Gull", L"Smoke", L"Vane"});
    back.LoadAnimObjects(L"Data\\Level\\Fuzz_anim.xml", L"Data\\Level\\Fuzz.qrnm");
    back.LoadPathObjects(L"Data\\Level\\Fuzz_path.xml");
    std::vector<std::wstring> names;
    for (const SPathObjectEntry& entry : back.PathObjects) {
        names.push_back(entry.Name);
        fuzz::Check(entry.Group != nullptr && !entry.Items.empty(), "a path object without group or objects");
        std::set<int> seen;
        for (const SPathObjectItem& item : entry.Items)
            fuzz::Check(item.Index >= 0 && item.Index < static_cast<int>(back.Objects.size()) &&
                            seen.insert(item.Index).second,
                        "a path object moves a record the scene lacks, or one twice");
    }
    for (size_t i = 0; i < names.size(); ++i) back.StartPathObject(names[i], L"", static_cast<int>(i % 2));
    for (int frame = 0; frame < 8; ++frame) {
        back.UpdateObjects(0.25f);
        back.UpdatePathObjects(0.25f);
    }
    back.FinishPendingModes();
    back.UnLoad(3);
    return 0;
}
