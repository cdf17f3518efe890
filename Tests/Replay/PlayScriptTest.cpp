// Play script lines: what good lines become, and the file, line and reason a
// bad line is refused with.
#include <gtest/gtest.h>

#include "QRNCore/KeyCodes.h"
#include "QRNCore/Utf.h"
#include "Replay/PlayScript.h"

namespace {

// Parses one line as a whole script and hands back its single command. The checks are EXPECT
// because gtest's ASSERT macros return without a value and so need a void function; a refused line
// therefore yields a default SPlayCommand, and the calling test goes on to fail on its fields
// instead of indexing an empty vector.
SPlayCommand ParseOne(const std::string& line) {
    SPlayScript script;
    std::wstring error;
    EXPECT_TRUE(ParsePlayScript(line, L"t.play", script, error)) << line << ": " << qrncore::WideToUtf8(error);
    EXPECT_EQ(script.commands.size(), 1u) << line;
    return script.commands.empty() ? SPlayCommand{} : script.commands[0];
}

}  // namespace

TEST(PlayScript, GoodLines) {
    SPlayCommand c = ParseOne("frame 0.02");
    EXPECT_EQ(c.kind, EPlayCommand::Frame);
    EXPECT_DOUBLE_EQ(c.seconds, 0.02);

    EXPECT_FALSE(ParseOne("speed real").fast);
    EXPECT_TRUE(ParseOne("speed fast").fast);

    // Leading blanks, doubled blanks and the trailing comment must all drop out. The point also
    // sits on the edge of the space: x 1024 is accepted here, while 1025 is refused among the bad
    // lines below.
    c = ParseOne("  click 1024 0 right  # the corner");
    EXPECT_EQ(c.kind, EPlayCommand::Click);
    EXPECT_FLOAT_EQ(c.x, 1024.0f);
    EXPECT_FLOAT_EQ(c.y, 0.0f);
    EXPECT_TRUE(c.right);
    // Without the word right the flag stays false, which is how the left button is expressed; the
    // word left itself is refused.
    EXPECT_FALSE(ParseOne("move 10.5 767").right);
    EXPECT_TRUE(ParseOne("press right").right);
    EXPECT_EQ(ParseOne("release").kind, EPlayCommand::Release);

    struct SKeyCase {
        const char* name;
        int key;
        int scan;
    };
    // Each name must give both a virtual key and a scan code. A lower-case q gives the same
    // upper-case code 'Q' that a virtual key uses, so the case of a letter in a script doesn't
    // matter.
    const SKeyCase keys[] = {
        {"Escape", qrncore::VK_ESCAPE, qrncore::DIK_ESCAPE}, {"Enter", qrncore::VK_RETURN, qrncore::DIK_RETURN},
        {"F1", qrncore::VK_F1, qrncore::DIK_F1},             {"F10", qrncore::VK_F10, qrncore::DIK_F10},
        {"F11", qrncore::VK_F11, qrncore::DIK_F11},          {"F12", qrncore::VK_F12, qrncore::DIK_F12},
        {"q", 'Q', qrncore::DIK_Q},                          {"Z", 'Z', qrncore::DIK_Z},
        {"1", '1', qrncore::DIK_1},                          {"0", '0', qrncore::DIK_0},
    };
    for (const SKeyCase& k : keys) {
        c = ParseOne(std::string("key ") + k.name);
        EXPECT_EQ(c.key, k.key) << k.name;
        EXPECT_EQ(c.scanCode, k.scan) << k.name;
    }

    // After C++ unescaping the script holds backslashed quotes and a # between its quotes: the
    // backslashes go, the # starts no comment, and the text stays UTF-8. A hex escape takes in
    // every hex digit that follows, so a letter from a to f right after \xA9 would need the
    // literal split; the t here does not.
    c = ParseOne("text \"Gr\xC3\xA9ta \\\"#1\\\"\"");
    EXPECT_EQ(c.text, "Gr\xC3\xA9ta \"#1\"");

    // A number after wait makes it a plain pause, a word makes it a condition. The field seconds
    // serves both: the length of a WaitTime, the timeout of a WaitFor.
    c = ParseOne("wait 2.5");
    EXPECT_EQ(c.kind, EPlayCommand::WaitTime);
    EXPECT_DOUBLE_EQ(c.seconds, 2.5);

    c = ParseOne("wait back Back_3");
    EXPECT_EQ(c.kind, EPlayCommand::WaitFor);
    EXPECT_EQ(c.condition, EPlayCondition::Back);
    EXPECT_EQ(c.name, L"Back_3");
    EXPECT_DOUBLE_EQ(c.seconds, kDefaultWaitTimeout);

    // A state is kept in number, where back, log and the like keep their operand in name. The
    // description leaves the timeout out.
    c = ParseOne("wait state 8 timeout 120");
    EXPECT_EQ(c.condition, EPlayCondition::State);
    EXPECT_EQ(c.number, 8);
    EXPECT_DOUBLE_EQ(c.seconds, 120.0);
    EXPECT_EQ(DescribeCondition(c), L"state 8");

    // The quotes are stripped from the stored name and put back by DescribeCondition; the # inside
    // them is text, not a comment.
    c = ParseOne("wait log \"Saved # now\" timeout 3");
    EXPECT_EQ(c.condition, EPlayCondition::Log);
    EXPECT_EQ(c.name, L"Saved # now");
    EXPECT_EQ(DescribeCondition(c), L"log \"Saved # now\"");
    EXPECT_EQ(ParseOne("wait window UserNameMenu").condition, EPlayCondition::Window);
    EXPECT_EQ(ParseOne("wait mode 1").condition, EPlayCondition::Mode);
    EXPECT_EQ(ParseOne("wait step S_12").condition, EPlayCondition::Step);

    EXPECT_EQ(ParseOne("shot title").name, L"title");
    EXPECT_EQ(ParseOne("quit").kind, EPlayCommand::Quit);
}

// An if line becomes the test and, right after it, the command it guards,
// both with the line's number.
TEST(PlayScript, AnIfGuardsTheCommandOnItsLine) {
    // In the third case the timeout follows the guarded wait and belongs to it, since an if tests
    // its condition at once and has nothing to time.
    struct Case {
        const char* line;
        EPlayCondition condition;
        EPlayCommand guarded;
    } cases[] = {
        {"if window NoSound click 512 438  # its OK", EPlayCondition::Window, EPlayCommand::Click},
        {"if state 0 key Escape", EPlayCondition::State, EPlayCommand::Key},
        {"if back Back_3 wait window DialogMenu timeout 2", EPlayCondition::Back, EPlayCommand::WaitFor},
        {"if step S_12 shot street", EPlayCondition::Step, EPlayCommand::Shot},
        {"if mode 1 quit", EPlayCondition::Mode, EPlayCommand::Quit},
    };
    for (const Case& c : cases) {
        SPlayScript script;
        std::wstring error;
        ASSERT_TRUE(ParsePlayScript(std::string("move 1 2\n") + c.line, L"t.play", script, error))
            << c.line << ": " << qrncore::WideToUtf8(error);
        ASSERT_EQ(script.commands.size(), 3u) << c.line;
        EXPECT_EQ(script.commands[1].kind, EPlayCommand::If) << c.line;
        EXPECT_EQ(script.commands[1].condition, c.condition) << c.line;
        EXPECT_EQ(script.commands[2].kind, c.guarded) << c.line;
        EXPECT_EQ(script.commands[1].line, 2) << c.line;
        EXPECT_EQ(script.commands[2].line, 2) << c.line;
    }
    // Operands must not mix: the window's name stays with the If at index 0, the click's point
    // goes to the command at index 1.
    SPlayScript script;
    std::wstring error;
    ASSERT_TRUE(ParsePlayScript("if window NoSound click 512 438", L"t.play", script, error));
    EXPECT_EQ(script.commands[0].name, L"NoSound");
    EXPECT_FLOAT_EQ(script.commands[1].x, 512.0f);
    EXPECT_FLOAT_EQ(script.commands[1].y, 438.0f);
}

TEST(PlayScript, CommentsBlankLinesAndLineNumbers) {
    SPlayScript script;
    std::wstring error;
    ASSERT_TRUE(ParsePlayScript("\xEF\xBB\xBF# a comment\r\n\r\nmove 1 2\r\n   \n# again\nquit", L"t.play",
                                script, error));
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[1].line, 6);
}

TEST(PlayScript, BadLinesAreRefusedWithFileLineAndReason) {
    // Each reason is the exact text after the file and line, so rewording a message in the parser
    // means changing it here too. Numbers are quoted back in short form, 768.5 and not 768.500000.
    // The word nan needs its own refusal, as comparisons with a NaN are false and a range check
    // could let it through. A log condition is good after wait but refused after if.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1 2", "unknown command \"jump\""},
        {"\"move\" 1 2", "a command is a word, not a quoted text"},
        {"click 1025 10", "the point 1025 10 is outside the 1024 x 768 space"},
        {"move -1 10", "the point -1 10 is outside the 1024 x 768 space"},
        {"move 10 768.5", "the point 10 768.5 is outside the 1024 x 768 space"},
        {"move 1x 10", "bad number \"1x\""},
        {"move nan 10", "bad number \"nan\""},
        {"move 10", "move: a value is missing"},
        {"click 1 2 left", "unexpected \"left\" at the end"},
        {"press left", "unexpected \"left\" at the end"},
        {"key Space", "unknown key \"Space\""},
        {"key F13", "unknown key \"F13\""},
        {"key ab", "unknown key \"ab\""},
        {"text Greta", "text wants its characters in quotes"},
        {"text \"\"", "text wants at least one character"},
        {"text \"Greta", "a quoted text is not closed"},
        {"frame 0", "the time must be above 0, not 0"},
        {"frame 0.1", "a frame lasts at most 0.05 s"},
        {"speed slow", "speed is fast or real, not \"slow\""},
        {"wait", "wait: a value is missing"},
        {"wait -1", "the time must be above 0, not -1"},
        {"wait weather fine", "unknown condition \"weather\""},
        {"wait state", "wait state: a value is missing"},
        {"wait state eight", "bad number \"eight\""},
        {"wait back", "wait back: a value is missing"},
        {"wait back \"Back_3\"", "wait back wants a name"},
        {"wait log Saved", "wait log wants its text in quotes"},
        {"wait state 8 timeout", "timeout: a value is missing"},
        {"wait state 8 timeout 0", "the time must be above 0, not 0"},
        {"wait state 8 after 3", "unexpected \"after\" at the end"},
        {"wait state 8 timeout 3 more", "unexpected \"more\" at the end"},
        {"shot ../title", "a shot's name is a plain file name, not \"../title\""},
        {"quit now", "unexpected \"now\" at the end"},
        {"move 1 2 \xFF", "not UTF-8 text"},
        {"if", "if: a condition is missing"},
        {"if weather fine quit", "unknown condition \"weather\""},
        {"if window", "if window: a value is missing"},
        {"if window NoSound", "if: the command it guards is missing"},
        {"if window \"NoSound\" quit", "if window wants a name"},
        {"if state zero quit", "bad number \"zero\""},
        {"if log \"Saved\" quit", "if log: a log line is waited for, not tested"},
        {"if window NoSound if state 0 quit", "if: one condition a line"},
        {"if window NoSound jump 1 2", "unknown command \"jump\""},
        {"if window NoSound click 1025 10", "the point 1025 10 is outside the 1024 x 768 space"},
    };
    // The good lines around the bad one show that a single bad line refuses the whole script.
    for (const auto& [line, reason] : cases) {
        SPlayScript script;
        std::wstring error;
        // The bad line is the third: the message names its number.
        EXPECT_FALSE(ParsePlayScript(std::string("# start\nmove 1 2\n") + line + "\nquit\n", L"dir/s.play", script,
                                     error))
            << line;
        // The path appears just as it was passed in, so the case "move 1x 10" must read
        // dir/s.play:3: bad number "1x" in full.
        EXPECT_EQ(qrncore::WideToUtf8(error), std::string("dir/s.play:3: ") + reason) << line;
    }
}

TEST(PlayScript, UnreadableFile) {
    SPlayScript script;
    std::wstring error;
    // No line was reached, so the message carries the path without a line number.
    EXPECT_FALSE(LoadPlayScript(L"/nonexistent/s.play", script, error));
    EXPECT_EQ(error, L"/nonexistent/s.play: cannot be read");
}
