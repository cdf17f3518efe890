// Seeds: Demo/Data/Logic/*.xml Demo/Data/Level/Levels.xml Demo/Data/MiniGame/*.xml Demo/Data/Roliki/*.xml
// Fuzz target of the story controller's list and table readers: the input
// is served as every story data file at once (Steps.xml, Levels.xml,
// MiniGames.xml, Roliki.xml, predmets.xml, hog_predmets.xml, logic.xml),
// and each loader reads it in the game's order; nothing else exists, so the
// scenes, models and episode files the input names are missing files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "Logic/Logic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string& input = fuzz::ServeInputAs({L"Data\\Logic\\Steps.xml", L"Data\\Level\\Levels.xml", L"Data\\MiniGame\\MiniGames.xml",
                                                    L"Data\\Roliki\\Roliki.xml", L"Data\\Logic\\predmets.xml", L"Data\\Logic\\hog_predmets.xml",
                                                    L"Data\\Logic\\logic.xml"});
    input = fuzz::Bytes(data, size);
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
