// The demo's clues show what the scripts accept. The Workshop's clue
// pictures are drawn by tools/make_puzzles.py from the scripts' headers,
// and it writes down what it drew ("Demo/DrawnClues.txt"); the strongbox's
// code is told in the diary and the guide. Both are compared here with the
// constants the scripts are built with, so a header changed without
// drawing the demo again fails here, not in a player's hands.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "QRNCore/XmlUtil.h"
#include "Scripts/Answers/ConstellationPattern.h"
#include "Scripts/Answers/JumperTargets.h"
#include "Scripts/Answers/LockAnswers.h"
#include "Scripts/Answers/RingDialAnswer.h"
#include "Scripts/Toggle/Level_15_MG_14.h"

namespace {

const std::string kDemo = QRN_SOURCE_ROOT "/Demo/";

template <typename Container>
std::vector<int> Ints(const Container& values) {
    return std::vector<int>(values.begin(), values.end());
}

// The ring dial's angles in tenths of pi, as the generator reads them.
std::vector<int> Tenths(const std::array<float, 3>& angles) {
    std::vector<int> values;
    for (const float angle : angles)
        values.push_back(static_cast<int>(std::lround(angle * 10.0f / std::numbers::pi_v<float>)));
    return values;
}

std::vector<int> Pairs(const std::array<SJumperTarget, 4>& targets) {
    std::vector<int> values;
    for (const SJumperTarget& t : targets) {
        values.push_back(t.outer);
        values.push_back(t.inner);
    }
    return values;
}

// "header name" -> the values the scripts are built with.
std::map<std::string, std::vector<int>> BuiltWith() {
    return {
        {"Source/Scripts/Answers/ConstellationPattern.h g_starPattern", Ints(g_starPattern)},
        {"Source/Scripts/Answers/JumperTargets.h g_jumperTargets28_1", Pairs(g_jumperTargets28_1)},
        {"Source/Scripts/Answers/JumperTargets.h g_jumperTargets28_2", Pairs(g_jumperTargets28_2)},
        {"Source/Scripts/Answers/LockAnswers.h kCubeFaces", Ints(lockanswers::kCubeFaces)},
        {"Source/Scripts/Answers/LockAnswers.h kDialCombination", Ints(lockanswers::kDialCombination)},
        {"Source/Scripts/Answers/LockAnswers.h kRowPressPlaces", Ints(lockanswers::kRowPressPlaces)},
        {"Source/Scripts/Answers/LockAnswers.h kSymbolSequence", Ints(lockanswers::kSymbolSequence)},
        {"Source/Scripts/Answers/LockAnswers.h kTogglePattern", Ints(lockanswers::kTogglePattern)},
        {"Source/Scripts/Answers/RingDialAnswer.h kRingDialAnswer", Tenths(kRingDialAnswer)},
        {"Source/Scripts/Toggle/Level_15_MG_14.h kPartners", Ints(CLevel_15_MG_14::kPartners)},
    };
}

// The text of key `key` in the texts file `file`, empty if none.
std::string TextOf(const std::string& file, const std::string& key) {
    TiXmlDocument doc;
    if (!doc.LoadFile(file.c_str()) || !doc.RootElement()) return "";
    for (const TiXmlElement* group = doc.RootElement()->FirstChildElement("Group"); group;
         group = group->NextSiblingElement("Group"))
        for (const TiXmlElement* text = group->FirstChildElement("Text"); text; text = text->NextSiblingElement("Text"))
            if (const char* k = text->Attribute("Key"); k && key == k) return text->GetText() ? text->GetText() : "";
    return "";
}

std::string Joined(const std::vector<int>& digits, const char* between) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) out += (i ? between : "") + std::to_string(digits[i]);
    return out;
}

}  // namespace

TEST(DrawnClues, EveryWorkshopClueWasDrawnFromTheValuesTheScriptsAreBuiltWith) {
    std::ifstream file(kDemo + "DrawnClues.txt");
    ASSERT_TRUE(file) << "Demo/DrawnClues.txt is missing: run tools/make_puzzles.py";
    std::map<std::string, std::vector<int>> drawn;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string header, name;
        fields >> header >> name;
        std::vector<int> values;
        for (int v; fields >> v;) values.push_back(v);
        drawn[header + " " + name] = values;
    }
    const auto built = BuiltWith();
    for (const auto& [constant, values] : built) {
        SCOPED_TRACE(constant);
        ASSERT_TRUE(drawn.count(constant)) << "no clue drawn from it";
        EXPECT_EQ(drawn[constant], values) << "the clue shows other values: run tools/make_puzzles.py";
    }
    for (const auto& [constant, values] : drawn)
        EXPECT_TRUE(built.count(constant)) << constant << " is drawn but not compared here";
}

TEST(DrawnClues, TheStrongboxCodeIsTheOneTheDiaryAndTheGuideTell) {
    const std::vector<int> code = Ints(lockanswers::kKeypadCode);
    EXPECT_NE(TextOf(kDemo + "DataLoc/Text/journal.xml", "t_page_02_text").find(Joined(code, "-")), std::string::npos)
        << "Greta's note in the diary";
    EXPECT_NE(TextOf(kDemo + "DataLoc/Text/extras.xml", "t_guide_48").find(Joined(code, " ")), std::string::npos)
        << "the guide's page";
}
