/*
 * Turns the words of the episode files into the numeric codes of the action records. Four constant
 * tables pair each word with its code, and one template searches them for both narrow and wide
 * text, so the free functions and the CLogic members give the same code for the same word. The
 * tables are separate name spaces: "Delete" is 3 as a command but 2 as a condition, so a caller
 * must pick the look-up that fits the place of the word.
 */
#include "Logic/ActionKeywords.h"

#include <string>
#include <type_traits>

#include "Logic/Logic.h"

namespace {

struct SKeyword {
    const char* text;
    uint32_t code;
};

// The codes must agree with EActionCommand, since nothing ties the two together at compile time.
// Several words may share a code, as "Run", "Start" and "Play" do with 4.
constexpr SKeyword kCommands[] = {
    {"Visible", 0},      {"Open", 1},         {"Add", 2},          {"Delete", 3},     {"Run", 4},
    {"Start", 4},        {"Play", 4},         {"Cursor", 5},       {"Update", 6},     {"VisibleMask", 7},
    {"Stop", 8},         {"Close", 9},        {"Render2D", 10},    {"TopRender", 11}, {"SetTextTips", 12},
    {"OpenAlwaysPick", 13}, {"Sinhronize", 14},
};

// "Musik" (28) and "Music" (36) are different types, not two spellings of one.
constexpr SKeyword kTypes[] = {
    {"ObjTri", 0},         {"Obj", 1},           {"Sadanie_simple", 2},         {"Sadanie_complex", 3},
    {"MiniGame", 4},       {"Dialog", 5},        {"BeginAction", 6},            {"End", 7},
    {"Run", 8},            {"Predmet", 9},       {"Pause", 10},                 {"CameraMove", 11},
    {"Level", 12},         {"Action", 13},       {"ActionE", 14},               {"Region", 15},
    {"Beg", 16},           {"Path", 17},         {"Particle", 18},              {"MoveTexture", 19},
    {"AnimModelLoop", 20}, {"Rolik", 21},        {"Animation", 22},             {"SetType", 23},
    {"SetPredmet", 24},    {"TopText", 25},      {"AmbientSound", 26},          {"Sound", 27},
    {"Musik", 28},         {"VideoObj", 29},     {"MaxAnim", 30},               {"GamePanel", 31},
    {"ParticleEffect", 32}, {"AnimationList", 33}, {"Page", 34},                {"MapLevel", 35},
    {"Music", 36},         {"Morf", 37},         {"Sadanie_complex_kusok", 38}, {"AmbientSoundGroup", 39},
    {"TruncateAlpha", 40}, {"FrameAnim", 41},    {"MoveSpline", 42},            {"GlobalAmbientSound", 43},
};

constexpr SKeyword kConditions[] = {
    {"Visible", 0},  {"Open", 1},          {"Delete", 2},  {"Exist", 3},     {"NoVisible", 4},
    {"NoOpen", 5},   {"NoDelete", 6},      {"NoExist", 7}, {"CountRestKus", 8}, {"Cursor", 9},
    {"Update", 10},  {"NoUpdate", 11},     {"RefQual", 12}, {"RefNoQual", 13},
};

constexpr SKeyword kConditionTypes[] = {
    {"ObjTri", 0}, {"Obj", 1}, {"Sadanie_simple", 2}, {"Sadanie_complex", 3}, {"BeginAction", 4}, {"Predmet", 5},
};

// Folds a to z only and leaves other values alone, so the result does not depend on the locale.
constexpr unsigned FoldAscii(unsigned c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// The keywords are ASCII: a text with any other character matches none.
template <class Char>
bool MatchesKeyword(std::basic_string_view<Char> text, const char* keyword) {
    // Both lengths must agree. The text "Obj" fails against "ObjTri" inside the loop at i = 3, and
    // "ObjTri" fails against "Obj" at the final test, where i is 3 and the size 6. The order of
    // such entries in a table therefore does not matter.
    size_t i = 0;
    for (; keyword[i]; ++i) {
        if (i == text.size()) return false;
        // Where char is signed, a UTF-8 byte such as 0xD0 would be negative and slip under the
        // 0x80 test; unsigned it is 208 and is refused.
        const auto c = static_cast<std::make_unsigned_t<Char>>(text[i]);
        if (c >= 0x80 || FoldAscii(c) != FoldAscii(static_cast<unsigned char>(keyword[i]))) return false;
    }
    return i == text.size();
}

template <class Char, size_t N>
uint32_t Lookup(const SKeyword (&table)[N], std::basic_string_view<Char> text) {
    for (const SKeyword& entry : table)
        if (MatchesKeyword(text, entry.text)) return entry.code;
    return kUnknownActionCode;
}

}  // namespace

uint32_t ActionCommandCode(std::string_view keyword) { return Lookup(kCommands, keyword); }
uint32_t ActionTypeCode(std::string_view keyword) { return Lookup(kTypes, keyword); }
uint32_t ConditionCode(std::string_view keyword) { return Lookup(kConditions, keyword); }
uint32_t ConditionTypeCode(std::string_view keyword) { return Lookup(kConditionTypes, keyword); }

uint32_t CLogic::ParseActionCommand(const std::wstring& keyword) {
    return Lookup(kCommands, std::wstring_view(keyword));
}
uint32_t CLogic::ParseActionType(const std::wstring& keyword) { return Lookup(kTypes, std::wstring_view(keyword)); }
uint32_t CLogic::ParseCondition(const std::wstring& keyword) {
    return Lookup(kConditions, std::wstring_view(keyword));
}
uint32_t CLogic::ParseConditionType(const std::wstring& keyword) {
    return Lookup(kConditionTypes, std::wstring_view(keyword));
}
