// CBaseEpisod: the developer command typed into the story controller's
// console. "hog N 1|2" opens a hidden-object task of the finished game;
// any word runs the episode's developer action "a_open_back_" + word (the
// demo's stand-ins for what the in-game panel will do); in a scene the
// scene's own console command follows, and in a mini-game "win" solves it.
#include "Logic/BaseEpisod.h"

#include "QRNCore/Utf.h"
#include "Levels/BaseBack.h"

namespace {

struct SHogPair {
    const wchar_t* number;
    const wchar_t* first[2];   // for "1"
    const wchar_t* second[2];  // for "2"; null when none
};

const SHogPair kHogPairs[] = {
    {L"2", {L"a_open_hog_Medalyon", L"a_open_hog_02"}, {nullptr, nullptr}},
    {L"6", {L"a_open_hog_SunBatareya", L"a_open_hog_06"}, {L"a_open_hog_Batareyki", L"a_open_hog_06"}},
    {L"11", {L"a_open_hog_Shesternya", L"a_open_hog_11"}, {L"a_open_hog_Ognetushitel", L"a_open_hog_11"}},
    {L"15", {L"a_open_hog_Shvabra", L"a_open_hog_15"}, {L"a_open_hog_Simvol", L"a_open_hog_15"}},
    {L"17", {L"a_open_hog_Mikroshema", L"a_open_hog_17"}, {L"a_open_hog_Sapogi", L"a_open_hog_17"}},
    {L"20", {L"a_open_hog_Chip", L"a_open_hog_20"}, {nullptr, nullptr}},
    {L"21", {L"a_open_hog_Stetoskop", L"a_open_hog_21"}, {L"a_open_hog_Shpric", L"a_open_hog_21"}},
    {L"23", {L"a_open_hog_GreenCard", L"a_open_hog_23"}, {L"a_open_hog_Listok", L"a_open_hog_23"}},
    {L"27", {L"a_open_hog_Benzopila", L"a_open_hog_27"}, {L"a_open_hog_Binokl", L"a_open_hog_27"}},
    {L"29", {L"a_open_hog_Butil", L"a_open_hog_29"}, {nullptr, nullptr}},
    {L"43", {L"a_open_hog_Kopie", L"a_open_hog_43"}, {L"a_open_hog_Kirka", L"a_open_hog_43"}},
    {L"47", {L"a_open_hog_Kabel", L"a_open_hog_47"}, {L"a_open_hog_Water", L"a_open_hog_47"}},
    {L"52", {L"a_open_hog_Lopatka", L"a_open_hog_52"}, {L"a_open_hog_Magnit", L"a_open_hog_52"}},
};

}  // namespace

int CBaseEpisod::RunDebugCommand(const std::vector<std::wstring>& words) {
    if (words.empty()) return 0;
    if (words.size() > 2 && words[0] == L"hog") {
        for (const SHogPair& pair : kHogPairs) {
            if (words[1] != pair.number) continue;
            const wchar_t* const* actions = words[2] == L"1" ? pair.first : words[2] == L"2" ? pair.second : nullptr;
            if (!actions || !actions[0]) continue;
            RunAction(actions[0], ERunType::Plain, nullptr, -1);
            RunAction(actions[1], ERunType::Plain, nullptr, -1);
        }
    }
    RunAction(L"a_open_back_" + words[0], ERunType::Plain, nullptr, -1);
    if (Mode == kEpisodBack && Back) return Back->RunConsoleCommand(words[0]);
    if (Mode == kEpisodMiniGame && MiniGame && qrncore::EqualsNoCase(words[0], L"win")) EndMiniGame(true);
    return 0;
}
