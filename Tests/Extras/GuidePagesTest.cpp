// The guide's pages as the form gives them: a key that is only a key, the
// screenshot list, range and single attributes, and pages without text.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "Interface/GuidePages.h"
#include "Support/LogCatcher.h"

namespace {

std::vector<SGuidePage> Read(const char* xml) {
    TiXmlDocument doc;
    doc.Parse(xml);
    return ReadGuidePages(doc.RootElement());
}

}  // namespace

TEST(GuidePages, ScreenshotsComeFromScrOnly) {
    testsupport::LogCatcher log;
    const std::vector<SGuidePage> pages = Read(
        "<Form>"
        "<Page Text=\"t_guide_01\"/>"                              // a key sets no screenshot
        "<Page Text=\"12\"/>"                                       // not even a numeric one
        "<page Text=\"t_guide_03\" Scr=\"4,x7,9,11\"/>"             // list: three, a non-number is 0
        "<PAGE Text=\"t_guide_04\" Scr=\"5-7\"/>"                   // range of three
        "<Page Text=\"t_guide_05\" Scr=\"20-24\"/>"                 // range of five: two dropped, logged
        "<Page Text=\"t_guide_06\" Scr=\"8\" scr2=\"99\"/>"         // Scr wins over scr1..3
        "<Page Text=\"t_guide_07\" scr1=\"3\" scr3=\"6\"/>"         // one by one
        "<Page Text=\"t_guide_08\" Scr=\"9-7\"/>"                   // empty range
        "<Other Text=\"t_not_a_page\"/>"
        "<Page Scr=\"2\"/>"                                          // no text: an empty page
        "</Form>");
    struct Expected {
        const wchar_t* key;
        std::array<int, 3> scr;
    } expected[] = {
        {L"t_guide_01", {0, 0, 0}}, {L"12", {0, 0, 0}},          {L"t_guide_03", {4, 0, 9}},
        {L"t_guide_04", {5, 6, 7}}, {L"t_guide_05", {20, 21, 22}}, {L"t_guide_06", {8, 0, 0}},
        {L"t_guide_07", {3, 0, 6}}, {L"t_guide_08", {0, 0, 0}},  {L"", {2, 0, 0}},
    };
    ASSERT_EQ(pages.size(), std::size(expected));
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].key, expected[i].key) << i;
        EXPECT_EQ(pages[i].scr, expected[i].scr) << i;
    }
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Glist.Scr ERROR: a=20   b=24"), 2);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"page 9 has no Text"), 1);
}

TEST(GuidePages, KeysAreCutAndHugeRangesStop) {
    testsupport::LogCatcher log;
    const std::string longKey(80, 'k');
    const std::vector<SGuidePage> pages =
        Read(("<Form><Page Text=\"" + longKey + "\" Scr=\"1-2000000000\"/></Form>").c_str());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].key.size(), kGuideKeyLength);
    EXPECT_EQ(pages[0].scr, (std::array<int, 3>{1, 2, 3}));
    EXPECT_LT(log.Count(L"Glist.Scr"), 10);
}
