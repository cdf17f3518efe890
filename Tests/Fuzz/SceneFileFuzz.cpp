// Seeds: Demo/Data/Level/*.xml Demo/Data/Regions/*.xml
// Fuzz target of the scene file reader: the input is served as the scene
// file "Data\Level\Fuzz.xml" and as its form companion "Data\Level\Fuzz_form.xml"
// (any case, either separator), and every model or hit-mesh file the scene
// names is the test model file (Tests/Models/fixtures/scene.qrnm, .qrnt),
// so the paths that load models are reached: its names load, others are
// names the file lacks. The scene, a level (so that its portals and their
// camera targets are read too), is created and loaded, takes the input as
// its form (the existence test of Load looks at the disk, not at this
// reader), is started and has its form dropped by the "form" command.
// What it accepted must hold together: every index of its tables names one
// of its records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "Levels/BaseLevel.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"

namespace {

std::string Fixture(const char* name) {
    std::string bytes;
    qrncore::ReadDiskFile(qrncore::WidePath(std::string(QRN_SOURCE_ROOT "/Tests/Models/fixtures/") + name), bytes);
    return bytes;
}

bool EndsWith(const std::wstring& name, const wchar_t* ending) {
    const std::wstring tail(ending);
    return name.size() >= tail.size() && qrncore::EqualsNoCase(name.substr(name.size() - tail.size()), tail);
}

void CheckIndexes(const CBaseLevel& back) {
    const int count = static_cast<int>(back.Objects.size());
    const auto record = [&](int index) { return index >= 0 && index < count; };
    const auto glow = [&](int index) { return index == -1 || record(index); };
    for (const auto& [kind, entries] : back.SimpleInfo)
        for (const SSimpleObjectInfo& entry : entries)
            fuzz::Check(record(entry.ind) && glow(entry.ind_sel), "a simple entry's ind is no record");
    for (const auto& [kind, entries] : back.ComplexInfo)
        for (const SComplexObjectInfo& entry : entries) {
            fuzz::Check(!entry.Pieces.empty(), "a complex entry without pieces was kept");
            for (const SComplexPieceInfo& piece : entry.Pieces)
                fuzz::Check(record(piece.ind) && glow(piece.ind_sel), "a piece's ind is no record");
        }
    for (const auto& [name, index] : back.NameModelIndex) fuzz::Check(record(index), "a model name indexes no record");
    for (const auto& [name, index] : back.TriangleModelIndex)
        fuzz::Check(record(index), "a hit-mesh name indexes no record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string input;
    static const bool ready = [] {
        fuzz::QuietLog();
        static const std::string model = Fixture("scene.qrnm");
        static const std::string mesh = Fixture("scene.qrnt");
        qrncore::SetResourceReader([](const std::wstring& name, std::string& bytes) {
            if (EndsWith(name, L"Fuzz.xml") || EndsWith(name, L"Fuzz_form.xml")) bytes = input;
            else if (EndsWith(name, L".qrnm")) bytes = model;
            else if (EndsWith(name, L".qrnt")) bytes = mesh;
            else return false;
            return true;
        });
        return true;
    }();
    (void)ready;
    input = fuzz::Bytes(data, size);
    CBaseLevel back(nullptr);
    if (back.CreateBack(L"Data\\Level\\Fuzz.xml")) {
        CheckIndexes(back);
        back.Load(1);
        back.LoadFormObjects(L"Data\\Level\\Fuzz_form.xml", back.FileRender, back.FileTriangle);
        back.StartBack(5);
        back.RunConsoleCommand(L"form");
        back.UnLoad(3);
    } else {
        fuzz::Check(back.Objects.empty(), "a scene that failed to load kept records");
    }
    return 0;
}
