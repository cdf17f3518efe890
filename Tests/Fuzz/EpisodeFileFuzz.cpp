// Seeds: Demo/DataLoc/Episodes/*.xml
// Fuzz target of the episode file reader: the input is served as the root
// episode file "DataLoc\Episodes\Fuzz.xml" (any case, either separator) and
// as nothing else, so a nested file naming it exercises the guard against
// files already being read, and any other nested name is a missing file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "Logic/Logic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string& input = fuzz::ServeInputAs({L"DataLoc\\Episodes\\Fuzz.xml"});
    input = fuzz::Bytes(data, size);
    CLogic logic;
    SEpisodeTemplate episode;
    logic.LoadEpisodeFile(L"Fuzz.xml", episode, 1);
    return 0;
}
