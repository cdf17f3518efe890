/*
 * Turns the notices of set-aside profile files into a line-based text record in the save folder
 * and back. Writing goes from WriteSetAsideNotices through FormatSetAsideNotices, which escapes
 * six tab-separated fields per notice; reading goes from ReadSetAsideNotices through
 * ParseSetAsideNotices and ParseLine, then checks that the kept file still lies on disk. Both
 * directions share the header and the token tables, so a change to either affects records already
 * written. Paths start from g_saveDir: while it is empty, reading gives nothing and writing
 * returns 0 without touching the disk.
 */
#include "Save/SetAsideNotices.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Common/GameFolders.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"
#include "Save/SetAside.h"

namespace {

// The first line; another one is not this record (or a later version of it).
constexpr std::string_view kHeader = "set-aside notices 1";
// A line per notice of a few names: a record this large is no record.
constexpr size_t kMaxRecordBytes = 1u << 20;
constexpr size_t kFields = 6;  // kind, kept, file, player, playing, rule

// The value is held as a plain int so that one token type and one pair of lookups serve both
// enums.
struct SToken {
    std::string_view text;
    int value;
};

// These texts are what the record stores: after renaming one, lines already written with the old
// text are skipped as an unknown kind.
constexpr SToken kKinds[] = {
    {"damaged", static_cast<int>(EProfileNotice::Damaged)},
    {"other-version", static_cast<int>(EProfileNotice::OtherVersion)},
    {"second-copy", static_cast<int>(EProfileNotice::SecondCopy)},
};

constexpr SToken kRules[] = {
    {"named-after-player", static_cast<int>(ESecondCopyRule::NamedAfterPlayer)},
    {"last-played", static_cast<int>(ESecondCopyRule::LastPlayed)},
    {"saved-last", static_cast<int>(ESecondCopyRule::SavedLast)},
    {"same-time", static_cast<int>(ESecondCopyRule::SameTime)},
};

template <size_t N>
const SToken* FindText(const SToken (&tokens)[N], std::string_view text) {
    for (const SToken& token : tokens)
        if (token.text == text) return &token;
    return nullptr;
}

template <size_t N>
const SToken* FindValue(const SToken (&tokens)[N], int value) {
    for (const SToken& token : tokens)
        if (token.value == value) return &token;
    return nullptr;
}

// A field holds any bytes (a file name need not be UTF-8): the separators,
// the backslash and control bytes are escaped, and so is every byte of 0x80
// and above in a field that is not UTF-8, so the record stays a text.
std::string Escape(std::string_view field) {
    // A field that comes back unchanged from wide text is taken as UTF-8. A lone byte E9 does not,
    // and goes out as \xE9; the same letter in proper UTF-8 is kept as it is.
    const bool utf8 = qrncore::WideToUtf8(qrncore::Utf8ToWide(field)) == field;
    std::string out;
    for (const char ch : field) {
        // Where char is signed, bytes from 0x80 up would be negative, pass the test below 0x20 and
        // print as more than two hex digits.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c < 0x20 || c == 0x7F || (c >= 0x80 && !utf8)) {
            // Room for the backslash, the x, two digits and the closing zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// False on an escape the writer never makes.
bool Unescape(std::string_view field, std::string& out) {
    // On failure `out` holds what was decoded up to the bad escape, so the result has to be
    // checked before using it.
    out.clear();
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i >= field.size()) return false;
        switch (field[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 'x': {
                // Both digits must lie inside the field; a missing one counts as -1, like a
                // character that is no digit. For \x41, high is 4 and low is 1, giving 65, the
                // letter A. Lowercase digits are accepted too, though Escape writes uppercase.
                const int high = i + 1 < field.size() ? HexDigit(field[i + 1]) : -1;
                const int low = i + 2 < field.size() ? HexDigit(field[i + 2]) : -1;
                if (high < 0 || low < 0) return false;
                out += static_cast<char>(high * 16 + low);
                // Leaves i on the second digit; the loop's own step moves past it.
                i += 2;
                break;
            }
            default: return false;
        }
    }
    return true;
}

// A single name inside a folder: not empty, no separator or zero byte, not
// a step up.
bool IsPlainName(const std::string& name) {
    // ParseLine passes names already unescaped, so a slash written as \x2F or a zero byte written
    // as \x00 is caught here too. KeptPath appends the name to the folder as it stands, and a path
    // passed on as a C string would end at a zero byte.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string KeptPath(const std::string& keptName) { return qrncore::NativePath(SetAsideFolder()) + "/" + keptName; }

// One notice line, or why it cannot be read.
bool ParseLine(std::string_view line, SProfileNotice& notice, const wchar_t*& fault) {
    std::string fields[kFields];
    size_t count = 0;
    // The break skips the last increment, so a complete line leaves with count at 5; that is why
    // the test after the loop adds one.
    for (size_t from = 0;; ++count) {
        const size_t tab = line.find('\t', from);
        // Must come before the field is stored: a sixth tab brings count to 6, one past the end of
        // the array.
        if (count == kFields) {
            fault = L"more fields than six";
            return false;
        }
        if (!Unescape(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from),
                      fields[count])) {
            fault = L"an escape that is not \\\\, \\t, \\n, \\r or \\x and two hex digits";
            return false;
        }
        if (tab == std::string_view::npos) break;
        from = tab + 1;
    }
    if (count + 1 != kFields) {
        fault = L"fewer fields than six";
        return false;
    }
    const SToken* kind = FindText(kKinds, fields[0]);
    if (!kind) {
        fault = L"an unknown kind";
        return false;
    }
    notice.Kind = static_cast<EProfileNotice>(kind->value);
    if (!IsPlainName(fields[1]) || IsPartialCopyName(fields[1])) {
        fault = L"no name of a file in the set-aside folder";
        return false;
    }
    if (!IsPlainName(fields[2])) {
        fault = L"no name of a file in the profile folder";
        return false;
    }
    notice.KeptName = fields[1];
    notice.KeptAt = qrncore::WidePath(KeptPath(notice.KeptName));
    notice.ListedName = fields[2];
    notice.FileName = qrncore::WidePath(notice.ListedName);
    notice.Player = qrncore::Utf8ToWide(fields[3]);
    // Only moves without an error are written, so a notice read back has none to carry.
    notice.MoveError = 0;
    // The last two fields matter for second copies alone; for other kinds their content is
    // ignored, and Playing and Rule are left as they were.
    if (notice.Kind != EProfileNotice::SecondCopy) return true;
    const SToken* rule = FindText(kRules, fields[5]);
    if (!rule || fields[4].empty()) {
        fault = L"a second copy without the file that plays and why";
        return false;
    }
    notice.Playing = qrncore::Utf8ToWide(fields[4]);
    notice.Rule = static_cast<ESecondCopyRule>(rule->value);
    return true;
}

}  // namespace

std::wstring SetAsideNoticesFile() { return qrncore::JoinPath(g_saveDir, kSetAsideNoticesName); }

std::vector<SProfileNotice> ParseSetAsideNotices(std::string_view text, const std::wstring& file) {
    std::vector<SProfileNotice> notices;
    size_t from = 0;
    // The next line, without its end (an editor may have ended the lines as
    // another system does).
    auto nextLine = [&] {
        const size_t end = text.find('\n', from);
        std::string_view line = text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        // A last line without a newline moves `from` to the end of the text, which stops the loop
        // below. A closing newline does the same, so it adds no empty line.
        from = end == std::string_view::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    };
    // An empty text gives an empty first line and is refused here as well.
    if (nextLine() != kHeader) {
        QRN_LOG_WARNING(L"%s is not a record of set-aside notices (its first line is not \"%s\"); no notice is "
                        L"read from it.",
                        file.c_str(), qrncore::Utf8ToWide(kHeader).c_str());
        return {};
    }
    for (int number = 2; from < text.size(); ++number) {
        const std::string_view line = nextLine();
        if (line.empty()) continue;
        SProfileNotice notice;
        const wchar_t* fault = L"";
        if (!ParseLine(line, notice, fault)) {
            QRN_LOG_WARNING(L"%s, line %i: %s; the line is skipped.", file.c_str(), number, fault);
            continue;
        }
        bool known = false;
        // The kept name identifies a notice; when two lines share it the first wins, even if their
        // other fields differ.
        for (const SProfileNotice& other : notices) known = known || other.KeptName == notice.KeptName;
        if (known) {
            QRN_LOG_WARNING(L"%s, line %i: a second notice of %s; the line is skipped.", file.c_str(), number,
                            notice.KeptAt.c_str());
            continue;
        }
        notices.push_back(std::move(notice));
    }
    return notices;
}

std::string FormatSetAsideNotices(const std::vector<SProfileNotice>& notices) {
    std::string text(kHeader);
    text += '\n';
    for (const SProfileNotice& notice : notices) {
        const SToken* kind = FindValue(kKinds, static_cast<int>(notice.Kind));
        // Leaves out notices with no kept file to point at, and kinds without a token, which
        // ParseLine could not read back.
        if (notice.KeptName.empty() || notice.MoveError != 0 || !kind) continue;
        const bool second = notice.Kind == EProfileNotice::SecondCopy;
        const SToken* rule = second ? FindValue(kRules, static_cast<int>(notice.Rule)) : nullptr;
        // The order must match the indexes ParseLine uses. Fields that do not apply are written
        // empty, not left out, because ParseLine refuses a line with fewer than six: a damaged
        // file's line ends in two tabs after the player.
        const std::string fields[kFields] = {std::string(kind->text),
                                             notice.KeptName,
                                             notice.ListedName,
                                             qrncore::WideToUtf8(notice.Player),
                                             second ? qrncore::WideToUtf8(notice.Playing) : std::string(),
                                             rule ? std::string(rule->text) : std::string()};
        // Each field is escaped before joining, so the only raw tabs and newlines in the text are
        // separators.
        for (size_t i = 0; i < kFields; ++i) text += (i ? "\t" : "") + Escape(fields[i]);
        text += '\n';
    }
    return text;
}

std::vector<SProfileNotice> ReadSetAsideNotices() {
    if (g_saveDir.empty()) return {};
    const std::wstring file = SetAsideNoticesFile();
    // Cleared so that a value left by an earlier call is not taken for this one's; if the failed
    // open sets none, the log falls back to EINVAL.
    errno = 0;
    std::string text;
    const qrncore::EBoundedRead read = qrncore::ReadDiskFileBounded(qrncore::NativePath(file), kMaxRecordBytes, text);
    if (read == qrncore::EBoundedRead::CannotOpen) {
        // No record: nothing waits to be told.
        if (errno != ENOENT)
            QRN_LOG_ERROR(L"Cannot read the set-aside notices %s (%s); none is told from it.", file.c_str(),
                          qrncore::Utf8ToWide(std::strerror(errno ? errno : EINVAL)).c_str());
        return {};
    }
    if (read != qrncore::EBoundedRead::Ok) {
        QRN_LOG_ERROR(L"Cannot read the set-aside notices %s (%s); none is told from it.", file.c_str(),
                      read == qrncore::EBoundedRead::TooLarge ? L"it is far too large for such a record"
                                                              : L"a read failed");
        return {};
    }
    // The record is not rewritten here: a notice dropped below stays in the file until the next
    // WriteSetAsideNotices.
    std::vector<SProfileNotice> notices = ParseSetAsideNotices(text, file);
    std::vector<SProfileNotice> lying;
    for (SProfileNotice& notice : notices) {
        struct stat st{};
        // lstat does not follow links, so a symbolic link or a folder under the kept name does not
        // count as the file.
        if (::lstat(KeptPath(notice.KeptName).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            lying.push_back(std::move(notice));
            continue;
        }
        // Taken away by hand, or taken back by a start stopped before it
        // could forget it: there is nothing to tell of.
        QRN_LOG_WARNING(L"%s: the set-aside file %s is no longer there; its notice is dropped.", file.c_str(),
                        notice.KeptAt.c_str());
    }
    return lying;
}

int WriteSetAsideNotices(const std::vector<SProfileNotice>& notices) {
    if (g_saveDir.empty()) return 0;
    const std::wstring file = SetAsideNoticesFile();
    const std::string native = qrncore::NativePath(file);
    bool any = false;
    for (const SProfileNotice& notice : notices) any = any || (!notice.KeptName.empty() && notice.MoveError == 0);
    int error = 0;
    if (!any) {
        // A record that is already missing is the wanted outcome, so ENOENT is no error.
        if (::unlink(native.c_str()) != 0 && errno != ENOENT) error = errno;
        if (!error) qrncore::SyncFolder(qrncore::NativePath(g_saveDir));
    } else if (!qrncore::WriteDiskFileAtomic(native, FormatSetAsideNotices(notices), &error) && !error) {
        // The write failed without giving a reason; EIO stands in, since returning 0 would tell
        // the caller it had succeeded.
        error = EIO;
    }
    if (error)
        QRN_LOG_ERROR(L"Cannot keep the set-aside notices in %s (%s).", file.c_str(),
                      qrncore::Utf8ToWide(std::strerror(error)).c_str());
    return error;
}
