// Seeds: Demo/Data/Logic/*.xml Demo/Data/Level/Levels.xml Demo/Data/MiniGame/*.xml Demo/Data/Roliki/*.xml
// Fuzz target of the story controller's list and table readers: the input
// is served as every story data file at once (Steps.xml, Levels.xml,
// MiniGames.xml, Roliki.xml, predmets.xml, hog_predmets.xml, logic.xml),
// and each loader reads it in the game's order; nothing else exists, so the
// scenes, models and episode files the input names are missing files.
#include <cstddef>
#include <cstdint>
#include <set>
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
            static const std::set<std::wstring> files = {
                Key(L"Data\\Logic\\Steps.xml"),          Key(L"Data\\Level\\Levels.xml"),
                Key(L"Data\\MiniGame\\MiniGames.xml"),   Key(L"Data\\Roliki\\Roliki.xml"),
                Key(L"Data\\Logic\\predmets.xml"),       Key(L"Data\\Logic\\hog_predmets.xml"),
                Key(L"Data\\Logic\\logic.xml")};
            if (!files.count(Key(name))) return false;
            bytes = g_input;
            return true;
        });
        return true;
    }();
    (void)ready;
    g_input.assign(reinterpret_cast<const char*>(data), size);
    CLogic logic;
    logic.LoadSteps(L"Data\\Logic\\Steps.xml");
    logic.LoadLevels();
    logic.LoadMiniGames();
    logic.LoadRoliki();
    logic.LoadPredmets(L"Data\\Logic\\predmets.xml");
    logic.LoadHogPredmets(L"Data\\Logic\\hog_predmets.xml");
    logic.LoadLogic(L"Data\\Logic\\logic.xml");
    return 0;
}
