// The four keyword tables: every keyword maps to its code without regard
// to case, and anything else to the unknown code.
#include <gtest/gtest.h>

#include "Logic/ActionKeywords.h"
#include "Logic/Logic.h"

// Each row pairs a parser with a keyword and the code it must give, and one loop runs them all
// through a shared function pointer type. This lets the same word be tried on different tables:
// "Run" is 4 as a command but unknown as a condition. The look-ups taking UTF-8 text are checked
// separately at the end.
TEST(ActionKeywords, TablesGiveTheirCodesWithoutRegardToCase) {
    using Parse = uint32_t (*)(const std::wstring&);
    struct Case {
        Parse parse;
        const wchar_t* keyword;
        uint32_t code;
    };
    const Parse command = CLogic::ParseActionCommand;
    const Parse type = CLogic::ParseActionType;
    const Parse condition = CLogic::ParseCondition;
    const Parse conditionType = CLogic::ParseConditionType;
    // Code 0 is a real keyword in all four tables, so a failed look-up must be told by
    // kUnknownActionCode, not by zero. "Visibl" and "Visibles" show that the whole word has to
    // match, and "Musik" and "Music" are two keywords with different codes.
    const Case cases[] = {
        {command, L"Visible", 0},
        {command, L"visible", 0},
        {command, L"Run", 4},
        {command, L"START", 4},
        {command, L"play", 4},
        {command, L"OpenAlwaysPick", 13},
        {command, L"Sinhronize", 14},
        {command, L"if", kUnknownActionCode},
        {command, L"Visibl", kUnknownActionCode},
        {command, L"Visibles", kUnknownActionCode},
        {command, L"", kUnknownActionCode},
        {type, L"ObjTri", 0},
        {type, L"obj", 1},
        {type, L"Sadanie_complex", 3},
        {type, L"Sadanie_complex_kusok", 38},
        {type, L"MoveSpline", 42},
        {type, L"GlobalAmbientSound", 43},
        {type, L"Musik", 28},
        {type, L"Music", 36},
        {type, L"Objet", kUnknownActionCode},
        {condition, L"Visible", 0},
        {condition, L"noexist", 7},
        {condition, L"CountRestKus", 8},
        {condition, L"RefNoQual", 13},
        {condition, L"Run", kUnknownActionCode},
        {conditionType, L"ObjTri", 0},
        {conditionType, L"predmet", 5},
        {conditionType, L"Level", kUnknownActionCode},
        {command, L"V\u00edsible", kUnknownActionCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keyword);
        EXPECT_EQ(c.parse(c.keyword), c.code);
    }
    // The reader's look-ups take the file's UTF-8 text.
    EXPECT_EQ(ActionCommandCode("sTaRt"), 4u);
    EXPECT_EQ(ActionTypeCode("ACTIONE"), 14u);
    EXPECT_EQ(ConditionCode("NoUpdate"), 11u);
    EXPECT_EQ(ConditionTypeCode("BeginAction"), 4u);
    // The last two bytes are one accented letter in UTF-8.
    EXPECT_EQ(ActionTypeCode("Obj\xc3\xa9"), kUnknownActionCode);
}
