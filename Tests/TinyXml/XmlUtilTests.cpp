// The XML layer: look-ups without regard to case, UTF-8 values as wide text,
// numbers read the same in every locale, and bad documents refused cleanly.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <locale>

#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"
#include "QRNCore/XmlUtil.h"

using testsupport::LogCatcher;
using testsupport::TempFolder;

namespace {

TiXmlDocument Parse(const std::string& text, XmlSpace space = XmlSpace::Condense) {
    TiXmlDocument doc;
    EXPECT_TRUE(ParseXmlDocument(doc, text, L"test", space));
    return doc;
}

}  // namespace

TEST(XmlLayer, ElementsAndAttributesAreFoundWithoutRegardToCase) {
    TiXmlDocument doc = Parse(
        "<Config><PATH Value='a'/><note/><path value='b'/><Path VALUE='c'/>"
        "<\xC3\x89tat \xC3\xA9tape='1'/></Config>");  // Latin letters beyond ASCII: État, étape
    const TiXmlElement* root = doc.RootElement();

    std::vector<std::wstring> values;
    for (TiXmlElement* e = FirstChildElementUpper(root, "path"); e;
         e = IterateChildrenElementUpper(root, "Path", e)) {
        std::wstring value;
        ASSERT_TRUE(FindAttributeUpper(e, "vALUE", value));
        values.push_back(value);
    }
    EXPECT_EQ(values, (std::vector<std::wstring>{L"a", L"b", L"c"}));

    int all = 0;
    for (TiXmlElement* e = IterateChildrenElement(root, nullptr); e; e = IterateChildrenElement(root, e))
        ++all;
    EXPECT_EQ(all, 5);

    const TiXmlElement* etat = FirstChildElementUpper(root, "\xC3\xA9TAT");  // éTAT
    ASSERT_NE(etat, nullptr);
    EXPECT_NE(FindUpper(etat, "\xC3\x89TAPE"), nullptr);

    // Missing things give nothing and leave the caller's default alone.
    EXPECT_EQ(FirstChildElementUpper(root, "Fonts"), nullptr);
    EXPECT_EQ(FirstChildElementUpper(nullptr, "Fonts"), nullptr);
    EXPECT_EQ(FindUpper(root, "Value"), nullptr);
    std::wstring kept = L"default";
    EXPECT_FALSE(FindAttributeUpper(root, "Value", kept));
    EXPECT_EQ(kept, L"default");
    int number = 7;
    EXPECT_FALSE(ReadAttribute(root, "Width", number));
    EXPECT_EQ(number, 7);
}

// Attribute names matched against one element's attributes: names that
// share a prefix, differ only in case, differ in their first letter, or are
// Cyrillic letters whose capitals start with another UTF-8 byte.
TEST(XmlLayer, AttributeNamesMatchExactlyUpToCase) {
    TiXmlDocument doc = Parse(
        "<Object ind='1' ind_sel='2' Name='n' \xD1\x80\xD0\xBE\xD1\x81\xD1\x82='3' a='4' A_='5'/>");
    const TiXmlElement* object = doc.RootElement();
    const struct {
        const char* asked;
        const char* value;  // null: no attribute answers
    } cases[] = {
        {"ind", "1"},      {"IND", "1"},      {"ind_sel", "2"}, {"Ind_Sel", "2"}, {"in", nullptr},
        {"ind_", nullptr}, {"name", "n"},     {"NAMES", nullptr}, {"Same", nullptr},
        {"\xD0\xA0\xD0\x9E\xD0\xA1\xD0\xA2", "3"},  // РОСТ for рост
        {"A", "4"},        {"a_", "5"},       {"`", nullptr},   {"", nullptr},
    };
    for (const auto& c : cases) {
        const TiXmlAttribute* found = FindUpper(object, c.asked);
        if (!c.value) {
            EXPECT_EQ(found, nullptr) << c.asked;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.asked;
        EXPECT_STREQ(found->Value(), c.value) << c.asked;
    }
}

TEST(XmlLayer, ValuesAreDecodedFromUtf8) {
    TiXmlDocument doc = Parse(
        "<Texts Title='Caf\xC3\xA9 \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x8C\x8A'>"
        "\xC3\x9C""ber &amp; \xE2\x82\xAC</Texts>");
    const TiXmlElement* root = doc.RootElement();
    EXPECT_EQ(ValueUtf8(FindUpper(root, "title")), L"Caf\u00E9 \u041F\u0440\u0438\u0432\u0435\u0442 \U0001F30A");
    EXPECT_EQ(TextUtf8(root), L"\u00DCber & \u20AC");
    EXPECT_EQ(ValueUtf8(root), L"Texts");
    EXPECT_EQ(ValueUtf8(static_cast<const TiXmlAttribute*>(nullptr)), L"");
}

TEST(XmlLayer, NumbersReadAlikeInEveryLocale) {
    // A locale whose decimal mark is a comma, where the machine has one.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) break;

    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        uint32_t asDword;
    } cases[] = {
        {"12", 12, 12.0f, 12u},
        {" -3", -3, -3.0f, 0xFFFFFFFDu},
        {"1.5", 1, 1.5f, 1u},
        {"+0.25", 0, 0.25f, 0u},
        {"-.5", 0, -0.5f, 0u},
        {"2.5e1", 2, 25.0f, 2u},
        {"7px", 7, 7.0f, 7u},
        {"0xFF00FF80", 0, 0.0f, 0xFF00FF80u},
        {"0x00ffffff", 0, 0.0f, 0x00FFFFFFu},
        {"abc", 0, 0.0f, 0u},
        {"", 0, 0.0f, 0u},
        // Plain whole numbers around where a short one ends and clamping starts.
        {"+7", 7, 7.0f, 7u},
        {"0012", 12, 12.0f, 12u},
        {"12 ", 12, 12.0f, 12u},
        {"-", 0, 0.0f, 0u},
        {"999999999", 999999999, 999999999.0f, 999999999u},
        {"-2147483648", INT32_MIN, -2147483648.0f, 0x80000000u},
        {"2147483648", INT32_MAX, 2147483648.0f, 0x80000000u},
        {"-2147483649", INT32_MIN, -2147483649.0f, 0x7FFFFFFFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIntText(c.text), c.asInt);
        EXPECT_FLOAT_EQ(ParseFloatText(c.text), c.asFloat);
        EXPECT_EQ(ParseDwordText(c.text), c.asDword);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());

    TiXmlDocument doc = Parse("<Logo TimePlus='0.75' Skip='1' Color='0x80FF0000'/>");
    const TiXmlElement* logo = doc.RootElement();
    EXPECT_FLOAT_EQ(FloatValue(FindUpper(logo, "timeplus")), 0.75f);
    EXPECT_EQ(DwordValue(FindUpper(logo, "color")), 0x80FF0000u);
    bool skip = false;
    EXPECT_TRUE(ReadAttribute(logo, "SKIP", skip));
    EXPECT_TRUE(skip);
    EXPECT_EQ(IntValue(nullptr), 0);
    EXPECT_FLOAT_EQ(FloatValue(nullptr), 0.0f);
}

TEST(XmlLayer, MalformedAndMissingDocumentsAreRefused) {
    TempFolder folder;
    folder.Write("Broken.xml", "<Config>\n  <Path>\n</Config>");
    folder.Write("Empty.xml", "");
    LogCatcher log;
    TiXmlDocument doc;

    EXPECT_FALSE(LoadXmlDocument(doc, folder.Wide() + L"/Broken.xml"));
    ASSERT_EQ(log.CountProblems(L"Malformed XML"), 1);
    EXPECT_NE(log.ProblemTexts().front().find(L"Broken.xml"), std::wstring::npos);
    EXPECT_NE(log.ProblemTexts().front().find(L"line 3"), std::wstring::npos);

    EXPECT_FALSE(LoadXmlDocument(doc, folder.Wide() + L"/Empty.xml"));
    EXPECT_EQ(log.CountProblems(L"Empty.xml"), 1);

    log.Clear();
    EXPECT_FALSE(LoadXmlDocument(doc, folder.Wide() + L"/Missing.xml"));
    EXPECT_TRUE(log.ProblemTexts().empty());  // the caller says what it was loading
    EXPECT_EQ(doc.RootElement(), nullptr);
}

TEST(XmlLayer, WhiteSpaceIsKeptOnlyWhenAsked) {
    const std::string text = "<T>one\n  two</T>";
    EXPECT_EQ(TextUtf8(Parse(text, XmlSpace::Keep).RootElement()), L"one\n  two");
    EXPECT_EQ(TextUtf8(Parse(text).RootElement()), L"one two");  // and the default is back
}

TEST(XmlLayer, HostileTextIsReadWithinItsBytes) {
    LogCatcher log;
    TiXmlDocument doc;
    // A document that ends inside a UTF-8 sequence: the parser steps over
    // the whole sequence (the sanitizer build sees a read past the text).
    const std::string cut = std::string("<Form Name=\"E") + '\xD5';
    ASSERT_EQ(cut.size(), 14u);
    EXPECT_FALSE(ParseXmlDocument(doc, cut, L"cut.xml"));
    EXPECT_FALSE(ParseXmlDocument(doc, std::string("<A B='\xF0", 8), L"cut4.xml"));
    // A zero byte ends the text, as it always did.
    EXPECT_TRUE(ParseXmlDocument(doc, std::string("<A/>\0<B", 8), L"zero.xml"));
}

TEST(XmlLayer, NumbersThatAreNotFiniteAreRefusedAndTheValueKept) {
    LogCatcher log;
    TiXmlDocument doc = Parse(
        "<E A='nan' B='inf' C='-INF' D='1e39' E='-1e-50' F='1e30' G='-2.5e-3'/>");
    const TiXmlElement* e = doc.RootElement();
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        float value = 7.0f;
        EXPECT_FALSE(ReadAttribute(e, name, value)) << name;
        EXPECT_EQ(value, 7.0f) << name;
        EXPECT_EQ(FloatValue(FindUpper(e, name)), 0.0f) << name;
    }
    EXPECT_EQ(log.CountProblems(L"not a finite number"), 5);
    float value = 0.0f;
    EXPECT_TRUE(ReadAttribute(e, "F", value));
    EXPECT_EQ(value, 1e30f);
    EXPECT_TRUE(ReadAttribute(e, "G", value));
    EXPECT_FLOAT_EQ(value, -2.5e-3f);
}
