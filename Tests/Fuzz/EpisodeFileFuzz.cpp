// Seeds: Demo/DataLoc/Episodes/*.xml
// Fuzz target of the episode file reader: the input is served as the root
// episode file "DataLoc\Episodes\Fuzz.xml" (any case, either separator) and
// as nothing else, so a nested file naming it exercises the guard against
// files already being read, and any other nested name is a missing file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Logic/Logic.h"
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
            static const std::wstring root = Key(L"DataLoc\\Episodes\\Fuzz.xml");
            if (Key(name) != root) return false;
            bytes = g_input;
            return true;
        });
        return true;
    }();
    (void)ready;
    g_input.assign(reinterpret_cast<const char*>(data), size);
    CLogic logic;
    SEpisodeTemplate episode;
    logic.LoadEpisodeFile(L"Fuzz.xml", episode, 1);
    return 0;
}
