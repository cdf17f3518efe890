/*
 * Turns the text of a play script into a list of SPlayCommand, or stops at the first bad line with
 * a "file:line: reason" message. Each line is split into tokens, and a CLineParser fills one
 * command from them, with small readers for numbers, keys and conditions that return nothing on
 * bad text. An "if" line gives two neighbouring commands, the condition and then the command it
 * guards, and whoever runs the list has to treat them as a pair. Nothing is played here. After a
 * failure the commands of the earlier lines are still in the script, so the result has to be
 * checked before it is used.
 */
#include "Replay/PlayScript.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "QRNCore/DiskFile.h"
#include "QRNCore/KeyCodes.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WideFormat.h"

namespace {

// Both edges belong to the space: ParsePoint accepts 1024 768 as well as 0 0.
constexpr float kSpaceWidth = 1024.0f;
constexpr float kSpaceHeight = 768.0f;

struct SToken {
    std::string text;
    // Keeps a quoted text apart from a keyword: "right" in quotes is not the option right.
    bool quoted = false;
};

// Splits a line into words and quoted texts ("\"" and "\\" inside quotes);
// a "#" outside quotes ends the line. False on an unclosed quote.
bool Tokenize(const std::string& line, std::vector<SToken>& tokens, std::string& reason) {
    // The line text "a\"b" # note gives two tokens, the word text and the quoted a"b. A quote also
    // ends a word, so ab"c" is two tokens without a space between them.
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            SToken token{"", true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    token.text += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    token.text += line[i++];
                }
            }
            // A quoted text cannot run on to the next line. One that ends in \" is unclosed too,
            // as the escape uses up the quote.
            if (!closed) {
                reason = "a quoted text is not closed";
                return false;
            }
            // An empty quoted text is still a token, so the parser can refuse it by name instead
            // of miscounting the values.
            tokens.push_back(std::move(token));
        } else {
            SToken token;
            // The branches above have taken every character that stops this loop, so it reads at
            // least one: a word is never empty and the outer loop moves on.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"' &&
                   line[i] != '#')
                token.text += line[i++];
            tokens.push_back(std::move(token));
        }
    }
    return true;
}

// The whole token has to be a number: 12px leaves characters over and is refused, and so is +5, as
// from_chars takes no plus sign. The decimal sign is a point in every locale.
std::optional<double> ReadNumber(const SToken& token) {
    if (token.quoted || token.text.empty()) return std::nullopt;
    double value = 0.0;
    const char* end = token.text.data() + token.text.size();
    const auto result = std::from_chars(token.text.data(), end, value);
    // from_chars also reads inf and nan, which would slip through the range checks or make a wait
    // endless.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// 1.5 is refused because reading stops at the point, and a value too large for int comes back as
// an error in ec. Negative numbers are accepted.
std::optional<int> ReadInteger(const SToken& token) {
    if (token.quoted || token.text.empty()) return std::nullopt;
    int value = 0;
    const char* end = token.text.data() + token.text.size();
    const auto result = std::from_chars(token.text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

// One key in its two numberings; a command carries both.
struct SKey {
    int virtualKey;
    int scanCode;
};

// Escape, Enter, F1 to F12, one letter or one digit.
std::optional<SKey> KeyByName(const std::string& name) {
    using namespace qrncore;
    // Scan codes of the letter keys in alphabetical order.
    static constexpr int kLetterScan[26] = {
        DIK_A, DIK_B, DIK_C, DIK_D, DIK_E, DIK_F, DIK_G, DIK_H, DIK_I, DIK_J, DIK_K, DIK_L, DIK_M,
        DIK_N, DIK_O, DIK_P, DIK_Q, DIK_R, DIK_S, DIK_T, DIK_U, DIK_V, DIK_W, DIK_X, DIK_Y, DIK_Z,
    };
    // Names are matched with their case, so escape is unknown.
    if (name == "Escape") return SKey{VK_ESCAPE, DIK_ESCAPE};
    if (name == "Enter") return SKey{VK_RETURN, DIK_RETURN};
    if (name.size() == 1) {
        const char c = name[0];
        // The digit row runs 1 to 9, then 0.
        if (c == '0') return SKey{'0', DIK_0};
        // The scan codes of 1 to 9 follow one another: 3 gives DIK_1 + 2.
        if (c >= '1' && c <= '9') return SKey{c, DIK_1 + (c - '1')};
        if (c >= 'A' && c <= 'Z') return SKey{c, kLetterScan[c - 'A']};
        // A small letter gives the same key as its capital, since virtual key codes exist for
        // capitals only: q becomes Q, with no Shift implied.
        if (c >= 'a' && c <= 'z') return SKey{c - 'a' + 'A', kLetterScan[c - 'a']};
    }
    // A lone F never gets here; it was answered above as the letter.
    if (name.size() >= 2 && name[0] == 'F') {
        const auto number = ReadInteger({name.substr(1), false});
        // Scan codes run on from F1 to F10 only, so F5 is DIK_F1 + 4, while F11 and F12 lie
        // elsewhere and have their own lines.
        if (number && *number >= 1 && *number <= 10) return SKey{VK_F1 + *number - 1, DIK_F1 + *number - 1};
        if (number && *number == 11) return SKey{VK_F11, DIK_F11};
        if (number && *number == 12) return SKey{VK_F12, DIK_F12};
    }
    return std::nullopt;
}

// Reads one line's tokens into one command. It keeps references to both, so they have to outlive
// it, and the token list must not be empty because Parse reads the first token at once.
class CLineParser {
public:
    CLineParser(const std::vector<SToken>& tokens, SPlayCommand& command) : tokens_(tokens), command_(command) {}

    // False with the reason. An "if" line fills `guarded` with the command
    // it guards.
    bool Parse(std::string& reason, SPlayCommand* guarded = nullptr) {
        const std::string& word = tokens_[0].text;
        if (tokens_[0].quoted) return Fail(reason, "a command is a word, not a quoted text");
        if (word == "frame") return ParseFrame(reason);
        if (word == "speed") return ParseSpeed(reason);
        if (word == "move") return ParsePoint(EPlayCommand::Move, false, reason);
        if (word == "click") return ParsePoint(EPlayCommand::Click, true, reason);
        if (word == "press") return ParseButton(EPlayCommand::Press, reason);
        if (word == "release") return ParseButton(EPlayCommand::Release, reason);
        if (word == "key") return ParseKey(reason);
        if (word == "text") return ParseText(reason);
        if (word == "wait") return ParseWait(reason);
        if (word == "shot") return ParseShot(reason);
        // Without `guarded` there is nowhere to put a second command, so "if" is not accepted;
        // that is how the command after an "if" is parsed.
        if (word == "if" && guarded) return ParseIf(*guarded, reason);
        if (word == "quit") {
            command_.kind = EPlayCommand::Quit;
            return Count(1, reason);
        }
        return Fail(reason, "unknown command \"" + word + "\"");
    }

private:
    // Returns false so that a caller can set the reason and leave in one statement.
    static bool Fail(std::string& reason, std::string text) {
        reason = std::move(text);
        return false;
    }
    // `wanted` includes the command word itself: frame 0.02 5 is checked against 2 and the message
    // names the 5. Callers run it before they index the values.
    bool Count(size_t wanted, std::string& reason) const {
        if (tokens_.size() > wanted) return Fail(reason, "unexpected \"" + tokens_[wanted].text + "\" at the end");
        if (tokens_.size() < wanted) return Fail(reason, tokens_[0].text + ": a value is missing");
        return true;
    }
    // `out` is written only on success, and zero is refused along with negative times.
    bool Seconds(const SToken& token, double& out, std::string& reason) const {
        const auto value = ReadNumber(token);
        if (!value) return Fail(reason, "bad number \"" + token.text + "\"");
        if (*value <= 0.0) return Fail(reason, "the time must be above 0, not " + token.text);
        out = *value;
        return true;
    }

    bool ParseFrame(std::string& reason) {
        command_.kind = EPlayCommand::Frame;
        // The order matters: Count proves that there is a second token before Seconds reads it.
        if (!Count(2, reason) || !Seconds(tokens_[1], command_.seconds, reason)) return false;
        // The figure in the message is plain text and has to follow kLargestFrameTime if that
        // changes.
        if (command_.seconds > kLargestFrameTime) return Fail(reason, "a frame lasts at most 0.05 s");
        return true;
    }
    bool ParseSpeed(std::string& reason) {
        command_.kind = EPlayCommand::Speed;
        if (!Count(2, reason)) return false;
        if (tokens_[1].text == "fast" && !tokens_[1].quoted) {
            command_.fast = true;
        } else if (tokens_[1].text == "real" && !tokens_[1].quoted) {
            command_.fast = false;
        } else {
            return Fail(reason, "speed is fast or real, not \"" + tokens_[1].text + "\"");
        }
        return true;
    }
    bool ParsePoint(EPlayCommand kind, bool mayBeRight, std::string& reason) {
        command_.kind = kind;
        // Only a click may carry a fourth token: click 5 6 right wants 4, while move wants 3
        // whatever follows.
        const size_t wanted = mayBeRight && tokens_.size() == 4 ? 4 : 3;
        if (!Count(wanted, reason)) return false;
        const auto x = ReadNumber(tokens_[1]);
        const auto y = ReadNumber(tokens_[2]);
        if (!x) return Fail(reason, "bad number \"" + tokens_[1].text + "\"");
        if (!y) return Fail(reason, "bad number \"" + tokens_[2].text + "\"");
        if (*x < 0.0 || *x > kSpaceWidth || *y < 0.0 || *y > kSpaceHeight)
            return Fail(reason, "the point " + tokens_[1].text + " " + tokens_[2].text +
                                    " is outside the 1024 x 768 space");
        command_.x = static_cast<float>(*x);
        command_.y = static_cast<float>(*y);
        if (wanted == 4) {
            if (tokens_[3].text != "right" || tokens_[3].quoted)
                return Fail(reason, "unexpected \"" + tokens_[3].text + "\" at the end");
            command_.right = true;
        }
        return true;
    }
    // The button is the left one unless the word right follows. Anything else falls through to
    // Count, which names the extra word.
    bool ParseButton(EPlayCommand kind, std::string& reason) {
        command_.kind = kind;
        if (tokens_.size() == 2 && tokens_[1].text == "right" && !tokens_[1].quoted) {
            command_.right = true;
            return true;
        }
        return Count(1, reason);
    }
    bool ParseKey(std::string& reason) {
        command_.kind = EPlayCommand::Key;
        if (!Count(2, reason)) return false;
        // A quoted name is refused even when it spells a real key.
        const auto key = tokens_[1].quoted ? std::nullopt : KeyByName(tokens_[1].text);
        if (!key) return Fail(reason, "unknown key \"" + tokens_[1].text + "\"");
        command_.key = key->virtualKey;
        command_.scanCode = key->scanCode;
        return true;
    }
    bool ParseText(std::string& reason) {
        command_.kind = EPlayCommand::Text;
        if (!Count(2, reason)) return false;
        // Quotes are what let the text hold spaces or a #, which would otherwise split it or end
        // the line.
        if (!tokens_[1].quoted) return Fail(reason, "text wants its characters in quotes");
        if (tokens_[1].text.empty()) return Fail(reason, "text wants at least one character");
        // The characters stay UTF-8 here, whereas shot and condition names are turned into wide
        // strings.
        command_.text = tokens_[1].text;
        return true;
    }
    bool ParseShot(std::string& reason) {
        command_.kind = EPlayCommand::Shot;
        if (!Count(2, reason)) return false;
        // The name may be quoted or not, so quotes allow spaces in it.
        const std::string& name = tokens_[1].text;
        // A plain file name: the picture goes into the shots folder only.
        if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
            return Fail(reason, "a shot's name is a plain file name, not \"" + name + "\"");
        command_.name = qrncore::Utf8ToWide(name);
        return true;
    }
    bool ParseWait(std::string& reason) {
        if (tokens_.size() < 2) return Fail(reason, "wait: a value is missing");
        // A plain number makes a timed wait, anything else a wait for a condition. A quoted number
        // goes the second way and is refused as an unknown condition.
        if (!tokens_[1].quoted && ReadNumber(tokens_[1])) {
            command_.kind = EPlayCommand::WaitTime;
            return Count(2, reason) && Seconds(tokens_[1], command_.seconds, reason);
        }
        command_.kind = EPlayCommand::WaitFor;
        // Set first, so that it stands when the line gives no timeout of its own.
        command_.seconds = kDefaultWaitTimeout;
        if (!ParseCondition(1, "wait", reason)) return false;
        // The condition has used up three tokens. Then wait state 3 is complete, a fourth token
        // can only be the word timeout, and the fifth is its seconds.
        if (tokens_.size() == 3) return true;
        if (tokens_[3].text != "timeout" || tokens_[3].quoted)
            return Fail(reason, "unexpected \"" + tokens_[3].text + "\" at the end");
        if (tokens_.size() < 5) return Fail(reason, "timeout: a value is missing");
        return Count(5, reason) && Seconds(tokens_[4], command_.seconds, reason);
    }
    // "if <condition> <command>": the condition here, the command as the
    // next one of the script (on the same line).
    bool ParseIf(SPlayCommand& guarded, std::string& reason) {
        command_.kind = EPlayCommand::If;
        if (tokens_.size() < 2) return Fail(reason, "if: a condition is missing");
        if (!ParseCondition(1, "if", reason)) return false;
        // A log line counts from the start of a wait; an if has none.
        if (command_.condition == EPlayCondition::Log)
            return Fail(reason, "if log: a log line is waited for, not tested");
        // The word if, the condition and its value take three tokens, so the guarded command
        // starts at index 3.
        if (tokens_.size() < 4) return Fail(reason, "if: the command it guards is missing");
        // For if state 3 click 5 6 this holds click 5 6. The inner parser refers to the copy,
        // which lives until this method returns.
        const std::vector<SToken> rest(tokens_.begin() + 3, tokens_.end());
        if (!rest[0].quoted && rest[0].text == "if") return Fail(reason, "if: one condition a line");
        // Both commands carry the number of the line they share.
        guarded.line = command_.line;
        return CLineParser(rest, guarded).Parse(reason);
    }
    // The condition's word at `at` and its value after it.
    bool ParseCondition(size_t at, const std::string& command, std::string& reason) {
        // The caller has to make sure that the token at `at` exists; the value after it is checked
        // below.
        const std::string& what = tokens_[at].text;
        if (tokens_[at].quoted) return Fail(reason, "unknown condition \"" + what + "\"");
        if (what == "state") {
            command_.condition = EPlayCondition::State;
        } else if (what == "mode") {
            command_.condition = EPlayCondition::Mode;
        } else if (what == "step") {
            command_.condition = EPlayCondition::Step;
        } else if (what == "back") {
            command_.condition = EPlayCondition::Back;
        } else if (what == "window") {
            command_.condition = EPlayCondition::Window;
        } else if (what == "log") {
            command_.condition = EPlayCondition::Log;
        } else {
            return Fail(reason, "unknown condition \"" + what + "\"");
        }
        if (tokens_.size() < at + 2) return Fail(reason, command + " " + what + ": a value is missing");
        const SToken& value = tokens_[at + 1];
        // State and mode compare whole numbers, log takes a quoted text, and the others take one
        // unquoted word, so their names cannot hold spaces.
        if (command_.condition == EPlayCondition::State || command_.condition == EPlayCondition::Mode) {
            const auto number = ReadInteger(value);
            if (!number) return Fail(reason, "bad number \"" + value.text + "\"");
            command_.number = *number;
        } else if (command_.condition == EPlayCondition::Log) {
            if (!value.quoted || value.text.empty()) return Fail(reason, command + " log wants its text in quotes");
            command_.name = qrncore::Utf8ToWide(value.text);
        } else {
            if (value.quoted || value.text.empty()) return Fail(reason, command + " " + what + " wants a name");
            command_.name = qrncore::Utf8ToWide(value.text);
        }
        return true;
    }

    const std::vector<SToken>& tokens_;
    SPlayCommand& command_;
};

// Relies on the conversion putting U+FFFD in place of bytes it cannot read. The second test
// accepts a line that itself contains that character, written as EF BF BD.
bool IsUtf8(const std::string& text) {
    const std::wstring wide = qrncore::Utf8ToWide(text);
    return wide.find(L'\uFFFD') == std::wstring::npos || text.find("\xEF\xBF\xBD") != std::string::npos;
}

std::wstring LineError(const std::wstring& file, int line, const std::string& reason) {
    return qrncore::FormatWide(L"%s:%d: %s", file.c_str(), line, qrncore::Utf8ToWide(reason).c_str());
}

}  // namespace

// Starts by clearing the old commands. A text that is empty or holds only comments succeeds with
// an empty list.
bool ParsePlayScript(const std::string& utf8, const std::wstring& file, SPlayScript& script, std::wstring& error) {
    script.file = file;
    script.commands.clear();
    std::string_view rest = utf8;
    // A byte order mark left in place would become part of the first word and make it unknown.
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    int lineNumber = 0;
    while (!rest.empty()) {
        // The last line needs no newline: find then gives npos, and substr takes all that is left.
        // The \r of a Windows line end is skipped as a blank by Tokenize.
        const size_t end = rest.find('\n');
        const std::string line(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Blank and comment lines count too, so the number in a message matches the one in an
        // editor.
        ++lineNumber;
        std::string reason;
        std::vector<SToken> tokens;
        if (line.find('\0') != std::string::npos || !IsUtf8(line)) {
            reason = "not UTF-8 text";
        } else if (Tokenize(line, tokens, reason) && !tokens.empty()) {
            SPlayCommand command;
            command.line = lineNumber;
            SPlayCommand guarded;
            if (CLineParser(tokens, command).Parse(reason, &guarded)) {
                const bool isIf = command.kind == EPlayCommand::If;
                // The condition goes in first and its command right behind it; nothing may come
                // between them.
                script.commands.push_back(std::move(command));
                if (isIf) script.commands.push_back(std::move(guarded));
                continue;
            }
        }
        // A blank line also ends up here, with no reason set. So every failing path has to set
        // one, or its line would be skipped without a word.
        if (!reason.empty()) {
            error = LineError(file, lineNumber, reason);
            return false;
        }
    }
    return true;
}

bool LoadPlayScript(const std::wstring& path, SPlayScript& script, std::wstring& error) {
    std::string bytes;
    if (!qrncore::ReadDiskFile(path, bytes)) {
        // Leaves the script as a failed parse would, named and without old commands. The message
        // has no line number, since no line was read.
        script.file = path;
        script.commands.clear();
        error = path + L": cannot be read";
        return false;
    }
    return ParsePlayScript(bytes, path, script, error);
}

// Gives the condition back in the script's own words, such as state 3 or log "text".
std::wstring DescribeCondition(const SPlayCommand& command) {
    switch (command.condition) {
    case EPlayCondition::State: return qrncore::FormatWide(L"state %d", command.number);
    case EPlayCondition::Mode: return qrncore::FormatWide(L"mode %d", command.number);
    case EPlayCondition::Step: return L"step " + command.name;
    case EPlayCondition::Back: return L"back " + command.name;
    case EPlayCondition::Window: return L"window " + command.name;
    case EPlayCondition::Log: return L"log \"" + command.name + L"\"";
    }
    // Reached only by a value that has no case above.
    return {};
}
