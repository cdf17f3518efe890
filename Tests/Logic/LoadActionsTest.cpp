// Reading the Actions element: steps, branches and conditions from small
// snippets, with the messages each fault gives.
#include <gtest/gtest.h>

#include <functional>

#include "Logic/ActionKeywords.h"
#include "Logic/Logic.h"
#include "QRNCore/XmlUtil.h"
#include "Support/LogCatcher.h"

namespace {

// Wraps the snippet in a root with an Actions element, since LoadActions is given the parent and
// finds Actions below it. The logic and map are new at each call, so no case sees another's
// actions. The name test.xml is what messages show as the file.
SActionMap Read(const std::string& actions) {
    TiXmlDocument doc;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(ParseXmlDocument(doc, "<Episode><Actions>" + actions + "</Actions></Episode>", L"test.xml"));
    SActionMap map;
    CLogic logic;
    logic.LoadActions(doc.RootElement(), map, L"test.xml", 1);
    return map;
}

// Returns a reference into the caller's map, so the map must outlive its use.
const SActionStep& OnlyStep(const SActionMap& map) {
    // Static, so that the reference returned after a failure still points to a living object.
    static const SActionStep none;
    // Checks both sizes before begin() and the index are used, so a wrong map gives a readable
    // failure instead of an invalid access.
    if (map.size() != 1 || map.begin()->second.Steps.size() != 1) {
        ADD_FAILURE() << "expected one action with one step";
        return none;
    }
    return map.begin()->second.Steps[0];
}

}  // namespace

TEST(LoadActions, SnippetsReadAsTheFormatSays) {
    // One snippet, the check of the map it yields, and the log text expected with it. The checks
    // return void, so an ASSERT inside one ends that check alone and the loop goes on to the next
    // case.
    struct Case {
        const char* what;
        const char* xml;
        std::function<void(const SActionMap&)> check;
        const wchar_t* message;  // a problem the log must show, or null for none
    };
    const Case cases[] = {
        {"lower-case step and type", R"(<Action Name="a"><visible Type="obj" par1="Vase"/></Action>)",
         [](const SActionMap& m) {
             // Code 0 is a real command here, the one for Visible; an unrecognised word gives
             // kUnknownActionCode instead.
             EXPECT_EQ(OnlyStep(m).Command, 0u);
             EXPECT_EQ(OnlyStep(m).Type, 1u);
             EXPECT_EQ(OnlyStep(m).par1, L"Vase");
         },
         nullptr},
        {"Play is Run", R"(<Action Name="a"><Play Type="Rolik" par1="Intro"/></Action>)",
         [](const SActionMap& m) { EXPECT_EQ(OnlyStep(m).Command, 4u); }, nullptr},
        {"every parameter",
         R"(<Action Name="a"><Add Type="Predmet" PAR1="p1" par2="p2" par3="p3" par4="p4" par_i1="1" par_i2="-2"
            par_i3="3" par_i4="4" par_f1="0.5" par_f2="1.5" par_f3="2.5" key_tips="k_tip"/></Action>)",
         [](const SActionMap& m) {
             const SActionStep& s = OnlyStep(m);
             // PAR1 is written in capitals and is still read. Joining the strings in order also
             // shows that no two of them were swapped.
             EXPECT_EQ(s.par1 + s.par2 + s.par3 + s.par4, L"p1p2p3p4");
             // Each integer has its own decimal weight, so a swapped pair would change the sum: 1
             // - 20 + 300 + 4000 = 4281.
             EXPECT_EQ(s.par_i1 + s.par_i2 * 10 + s.par_i3 * 100 + s.par_i4 * 1000, 1 - 20 + 300 + 4000);
             EXPECT_FLOAT_EQ(s.par_f1 + s.par_f2 + s.par_f3, 4.5f);
             EXPECT_EQ(s.key_tips, L"k_tip");
             EXPECT_FLOAT_EQ(s.Delay, 0.0f);
         },
         nullptr},
        {"time and time2", R"(<Action Name="a"><Run Type="Action" time="2" time2="5"/></Action>)",
         [](const SActionMap& m) {
             EXPECT_FLOAT_EQ(OnlyStep(m).time, 2.0f);
             // TimeRange is the distance from time to time2, not time2 itself: 5 - 2 = 3.
             EXPECT_FLOAT_EQ(OnlyStep(m).TimeRange, 3.0f);
         },
         nullptr},
        {"time alone", R"(<Action Name="a"><Run Type="Action" time="2"/></Action>)",
         [](const SActionMap& m) { EXPECT_FLOAT_EQ(OnlyStep(m).TimeRange, 0.0f); }, nullptr},
        {"negative time", R"(<Action Name="a"><Run Type="Action" time="-1" time2="-4"/></Action>)",
         [](const SActionMap& m) {
             EXPECT_FLOAT_EQ(OnlyStep(m).time, 0.0f);
             // Both times are raised to 0 before the subtraction; the raw values would give -4 -
             // (-1) = -3. The difference itself is not limited, as the next case shows: 1 - 4
             // stays -3.
             EXPECT_FLOAT_EQ(OnlyStep(m).TimeRange, 0.0f);
         },
         nullptr},
        {"time2 before time", R"(<Action Name="a"><Run Type="Action" time="4" time2="1"/></Action>)",
         [](const SActionMap& m) { EXPECT_FLOAT_EQ(OnlyStep(m).TimeRange, -3.0f); }, nullptr},
        {"no finite number", R"(<Action Name="a"><Run Type="Action" time="nan" time2="inf"/></Action>)",
         [](const SActionMap& m) {
             // Values such as nan and inf parse as floats but are replaced by 0, so they cannot
             // spread into the time arithmetic.
             EXPECT_FLOAT_EQ(OnlyStep(m).time, 0.0f);
             EXPECT_FLOAT_EQ(OnlyStep(m).TimeRange, 0.0f);
         },
         nullptr},
        {"no number", R"(<Action Name="a"><Run Type="Action" time="soon" par_i1="x"/></Action>)",
         [](const SActionMap& m) {
             // Text that is no number reads as 0 for floats and integers alike, and no problem is
             // logged.
             EXPECT_FLOAT_EQ(OnlyStep(m).time, 0.0f);
             EXPECT_EQ(OnlyStep(m).par_i1, 0);
         },
         nullptr},
        {"Ref 0 and Ret absent", R"(<Action Name="a" Ref="0"><Run Type="Action"/></Action>)",
         [](const SActionMap& m) {
             // A Ref of 0 is raised to 1, and a missing Ret becomes 1.
             EXPECT_EQ(m.at(L"a").Ref, 1);
             EXPECT_EQ(m.at(L"a").Ret, 1);
         },
         nullptr},
        {"negative Ref", R"(<Action Name="a" Ref="-3" Ret="2"><Run Type="Action"/></Action>)",
         [](const SActionMap& m) {
             // A negative Ref also ends as 1, while a Ret of 2 is kept as written.
             EXPECT_EQ(m.at(L"a").Ref, 1);
             EXPECT_EQ(m.at(L"a").Ret, 2);
         },
         nullptr},
        {"branch defaults", R"(<Action Name="a"><if><Visible Type="Obj" par1="Vase"/><Actions>
            <Delete Type="Obj" par1="Vase"/><Bogus Type="Obj"/></Actions></if></Action>)",
         [](const SActionMap& m) {
             const SActionIfBlock& b = m.at(L"a").IfBlocks.at(0);
             // A branch without Ret gets 0, unlike an action, whose default is 1.
             EXPECT_EQ(b.Ret, 0);
             ASSERT_EQ(b.Conditions.size(), 1u);
             EXPECT_EQ(b.Conditions[0].Type, 1u);
             // Has to be fatal, since the lines below index both steps.
             ASSERT_EQ(b.Steps.size(), 2u);
             EXPECT_EQ(b.Steps[0].Command, 3u);
             EXPECT_EQ(b.Steps[1].Command, kUnknownActionCode);  // kept inside a branch
         },
         nullptr},
        {"only invalid conditions", R"(<Action Name="a"><if><Visible Type="Bogus"/><Actions><Run Type="Action"/>
            </Actions></if></Action>)",
         [](const SActionMap& m) { EXPECT_TRUE(m.empty()); }, L"Invalid action if type = Bogus file test.xml"},
        {"empty with Ret 0", R"(<Action Name="a" Ret="0"/>)",
         [](const SActionMap& m) {
             // With Ret 0 an action without steps is kept. The next case has the same empty action
             // with the default Ret of 1, and there it is dropped.
             ASSERT_EQ(m.count(L"a"), 1u);
             EXPECT_TRUE(m.at(L"a").Steps.empty());
         },
         nullptr},
        {"empty with Ret 1", R"(<Action Name="a"/>)", [](const SActionMap& m) { EXPECT_TRUE(m.empty()); }, nullptr},
        {"condition without Type", R"(<Action Name="a"><if Ret="1"><Visible par1="Vase" par_i1="3"/></if></Action>)",
         [](const SActionMap& m) {
             const SActionIfBlock& b = m.at(L"a").IfBlocks.at(0);
             EXPECT_EQ(b.Ret, 1);
             // A condition that has no Type at all is kept with the unknown code and its other
             // parameters are still read. A Type that is present but not recognised, as in the
             // case with only invalid conditions, removes the condition.
             EXPECT_EQ(b.Conditions.at(0).Type, kUnknownActionCode);
             EXPECT_EQ(b.Conditions.at(0).par_i1, 3);
         },
         nullptr},
        {"unknown condition", R"(<Action Name="a"><if><Shiny Type="Obj"/></if></Action>)",
         [](const SActionMap& m) { EXPECT_EQ(m.at(L"a").IfBlocks.at(0).Conditions.at(0).Condition, kUnknownActionCode); },
         L"Unknown condition Shiny in action a file test.xml"},
        {"unknown step under Action", R"(<Action Name="a"><Bogus Type="Obj"/><Run Type="Action"/></Action>)",
         [](const SActionMap& m) { EXPECT_EQ(OnlyStep(m).Command, 4u); }, L"Invalid action name Bogus"},
        {"step without Type", R"(<Action Name="a"><Run par1="x"/><Open Type="Obj"/></Action>)",
         [](const SActionMap& m) { EXPECT_EQ(OnlyStep(m).Command, 1u); }, L"No find Type action"},
        {"unknown Type", R"(<Action Name="a"><Run Type="Objet"/><Open Type="Obj"/></Action>)",
         [](const SActionMap& m) { EXPECT_EQ(OnlyStep(m).Command, 1u); }, L"Invalid action type = Objet file test.xml"},
        {"Action without Name", R"(<Action><Run Type="Action"/></Action>)",
         [](const SActionMap& m) { EXPECT_TRUE(m.empty()); },
         L"LoadSadanieActions. No find attribute Name for teg Action."},
        {"first of a name stays", R"(<Action Name="a"><Run Type="Action"/></Action><Action Name="a" Ret="0"/>
            <Action Name="A" Ret="0"/>)",
         [](const SActionMap& m) {
             // Action names are case-sensitive, unlike step and type words, so a and A are two
             // entries.
             EXPECT_EQ(m.size(), 2u);
             // The second a has no steps, so finding one step shows that the first was kept.
             EXPECT_EQ(m.at(L"a").Steps.size(), 1u);
         },
         nullptr},
        {"name of 49 units", R"(<Action Name="a_12345678901234567890123456789012345678901234567" Ret="0"/>)",
         [](const SActionMap& m) { EXPECT_EQ(m.size(), 1u); }, nullptr},
        {"name of 50 units", R"(<Action Name="a_123456789012345678901234567890123456789012345678" Ret="0"/>
            <Action Name="b" Ret="0"/>)",
         [](const SActionMap& m) {
             // The long name is skipped and reading goes on to b. Length is counted in UTF-16
             // units: the next case has 48 plain characters and one above U+FFFF, which makes 48 +
             // 2 = 50 and is refused too.
             EXPECT_EQ(m.size(), 1u);
             EXPECT_EQ(m.count(L"b"), 1u);
         },
         L"action name a_123456789012345678901234567890123456789012345678 is 50 UTF-16 units long"},
        {"a character above U+FFFF counts two units",
         "<Action Name=\"a_1234567890123456789012345678901234567890123456\xf0\x9f\x90\x9a\" Ret=\"0\"/>",
         [](const SActionMap& m) { EXPECT_TRUE(m.empty()); }, L"is 50 UTF-16 units long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each case and before Read runs, so it holds the messages of this case
        // alone.
        testsupport::LogCatcher log;
        // The temporary map lives until the check returns, which keeps the references from
        // OnlyStep valid inside it.
        c.check(Read(c.xml));
        if (c.message) {
            // The expected text may be just a part of the logged message, but it must turn up
            // exactly once.
            EXPECT_EQ(log.CountProblems(c.message), 1) << testing::PrintToString(log.ProblemTexts());
        } else {
            // Cases without a message must log no problem of any kind, which is how silent
            // defaults are told from reported faults.
            EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
        }
    }
}

TEST(LoadActions, ClearFlagDecidesWhetherTheMapStartsEmpty) {
    TiXmlDocument doc;
    ASSERT_TRUE(ParseXmlDocument(doc, R"(<R><Actions><Action Name="b" Ret="0"/></Actions></R>)", L"t.xml"));
    CLogic logic;
    SActionMap map;
    // Put in by hand to stand for an action left from an earlier reading.
    map[L"a"].Name = L"a";
    // With 0 the map is added to: a stays and b joins it, which makes two.
    logic.LoadActions(doc.RootElement(), map, L"t.xml", 0);
    EXPECT_EQ(map.size(), 2u);
    // With 1 the map is emptied first and b is read again, which leaves one; without the clearing
    // there would still be two.
    logic.LoadActions(doc.RootElement(), map, L"t.xml", 1);
    EXPECT_EQ(map.size(), 1u);
    TiXmlDocument none;
    ASSERT_TRUE(ParseXmlDocument(none, "<R/>", L"t.xml"));
    // The clearing does not depend on finding an Actions element: a root without one still empties
    // the map.
    logic.LoadActions(none.RootElement(), map, L"t.xml", 1);
    EXPECT_TRUE(map.empty());
}
