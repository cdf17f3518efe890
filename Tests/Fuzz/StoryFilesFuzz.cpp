// Seeds: Demo/Data/Logic/*.xml Demo/Data/Level/Levels.xml Demo/Data/MiniGame/*.xml Demo/Data/Roliki/*.xml
// Fuzz target of the story controller's list and table readers: the input
// is split at its NUL bytes into the story data files, in the game's order
// (Steps.xml, Levels.xml, MiniGames.xml, Roliki.xml, predmets.xml,
// hog_predmets.xml, logic.xml), and an eighth part is every episode file of
// "DataLoc\Episodes\"; a part the input lacks is a missing file, and so is
// everything else (the scenes and models the input names). Each loader
// reads its file in the game's order (Tests/Fuzz/Seeds/StoryFilesFuzz holds
// the demo's story so joined). A story the controller accepted must hold
// together: every level step names an episode it has, and every back such
// an episode lists is a scene it loaded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Levels/BaseLevel.h"
#include "Logic/Logic.h"
#include "QRNCore/Utf.h"

namespace {

const wchar_t* const kFiles[] = {L"Data\\Logic\\Steps.xml",     L"Data\\Level\\Levels.xml",
                                 L"Data\\MiniGame\\MiniGames.xml", L"Data\\Roliki\\Roliki.xml",
                                 L"Data\\Logic\\predmets.xml",  L"Data\\Logic\\hog_predmets.xml",
                                 L"Data\\Logic\\logic.xml"};
constexpr size_t kEpisodePart = 7;

std::vector<std::string> parts;

std::wstring Key(const std::wstring& path) { return qrnfile::FoldedKey(qrnfile::SplitDataPath(path).parts); }

// "DataLoc\Episodes\<file>", in any case, with either separator.
bool InEpisodesFolder(std::wstring name) {
    for (wchar_t& c : name) c = c == L'/' ? L'\\' : c;
    return qrncore::ToUpperLatin(name).rfind(L"DATALOC\\EPISODES\\", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::QuietLog();
        qrncore::SetResourceReader([](const std::wstring& name, std::string& bytes) {
            const std::wstring key = Key(name);
            size_t part = kEpisodePart;
            for (size_t i = 0; i < std::size(kFiles); ++i)
                if (key == Key(kFiles[i])) part = i;
            if (part == kEpisodePart && !InEpisodesFolder(name)) return false;
            if (part >= parts.size()) return false;
            bytes = parts[part];
            return true;
        });
        return true;
    }();
    (void)ready;
    parts.clear();
    const std::string input = fuzz::Bytes(data, size);
    for (size_t from = 0;;) {
        const size_t nul = input.find('\0', from);
        parts.push_back(input.substr(from, nul == std::string::npos ? std::string::npos : nul - from));
        if (nul == std::string::npos) break;
        from = nul + 1;
    }
    CLogic logic;
    logic.LoadSteps(kFiles[0]);
    logic.LoadLevels();
    logic.LoadMiniGames();
    logic.LoadRoliki();
    logic.LoadPredmets(kFiles[4]);
    logic.LoadHogPredmets(kFiles[5]);
    if (logic.LoadLogic(kFiles[6]) == 1) {
        for (const SLogicStep& step : logic.Steps) {
            if (step.Kind != kStepLevel) continue;
            const auto episode = logic.Episodes.find(step.Value);
            fuzz::Check(episode != logic.Episodes.end(), "an accepted story has a level step without its episode");
            for (const auto& [back, progress] : episode->second.State.Progress)
                fuzz::Check(logic.FindLevelByName(back) != nullptr, "an accepted story's episode lists a missing back");
        }
    }
    return 0;
}
