/*
 * Finds and replaces single values in INI text held in memory. Both entry points split the text
 * into lines and let Locate find the first matching key in the first matching section; one then
 * decodes the value, the other edits the lines and joins them again. Comments and unrelated lines
 * keep their content, but the line ends come out uniform. The views in a KeyPlace point into the
 * split lines, so those must stay alive and unchanged while the views are read.
 */
#include "Common/IniText.h"

#include <vector>

#include "QRNCore/Utf.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

struct IniLines {
    std::vector<std::string> lines;  // without their line ends
    bool bom = false;
    // One CRLF line is enough to set this, and JoinLines then ends every line that way.
    bool crlf = false;
};

IniLines SplitLines(std::string_view text) {
    IniLines result;
    if (text.substr(0, kBom.size()) == kBom) {
        result.bom = true;
        text.remove_prefix(kBom.size());
    }
    size_t pos = 0;
    // A final newline adds no empty line: "a\n" gives one line, and JoinLines puts its end back.
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            result.crlf = true;
        }
        result.lines.emplace_back(line);
        pos = end + 1;
    }
    return result;
}

std::string JoinLines(const IniLines& ini) {
    std::string out;
    if (ini.bom) out += kBom;
    const char* end = ini.crlf ? "\r\n" : "\n";
    for (const auto& line : ini.lines) {
        out += line;
        out += end;
    }
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

// "[Name]" (the closing bracket may be missing, text after it is ignored).
bool ParseHeader(std::string_view line, std::string_view& name) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[') return false;
    t.remove_prefix(1);
    size_t close = t.find(']');
    // Without a closing bracket, close is npos and substr takes the rest of the line.
    name = Trim(t.substr(0, close));
    return true;
}

// "Key=Value"; lines starting with ';' or '#' are comments.
bool ParseKeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') return false;
    // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

struct KeyPlace {
    bool sectionFound = false;
    size_t header = 0;       // line of the section header
    size_t lastKey = 0;      // last key line of the section (the header when none)
    bool keyFound = false;
    size_t keyLine = 0;
    std::string_view keyAsWritten;
    std::string_view value;
};

KeyPlace Locate(const std::vector<std::string>& lines, std::wstring_view section,
                std::wstring_view key) {
    const std::string sectionUtf8 = qrncore::WideToUtf8(section);
    const std::string keyUtf8 = qrncore::WideToUtf8(key);
    KeyPlace place;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view name;
        if (ParseHeader(lines[i], name)) {
            if (place.sectionFound) break;  // end of the first matching section
            if (qrncore::EqualsNoCaseUtf8(name, sectionUtf8)) {
                place.sectionFound = true;
                // A section without keys gets its first new key directly under the header.
                place.header = place.lastKey = i;
            }
            continue;
        }
        if (!place.sectionFound) continue;
        std::string_view k, v;
        if (!ParseKeyLine(lines[i], k, v)) continue;
        // Blank and comment lines do not move this, so a new key lands before the gap that
        // separates the next section.
        place.lastKey = i;
        if (qrncore::EqualsNoCaseUtf8(k, keyUtf8)) {
            place.keyFound = true;
            place.keyLine = i;
            place.keyAsWritten = k;
            place.value = v;
            return place;
        }
    }
    return place;
}

// Adds quotes where reading would otherwise lose characters: Trim drops outer blanks and
// IniFindValue strips one matching outer pair. The text "a" with its quotes is written as ""a""
// and reads back unchanged.
std::string EncodeValue(std::wstring_view value) {
    std::string out = qrncore::WideToUtf8(value);
    // A line break would cut the value short in the file. It becomes a space before the quote
    // check, so a value ending in one is quoted.
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    bool needsQuotes = !out.empty() &&
                       (IsBlank(out.front()) || IsBlank(out.back()) ||
                        (out.size() >= 2 && IsQuote(out.front()) && out.front() == out.back()));
    return needsQuotes ? "\"" + out + "\"" : out;
}

}  // namespace

bool IniFindValue(std::string_view text, std::wstring_view section, std::wstring_view key,
                  std::wstring& value) {
    IniLines ini = SplitLines(text);
    KeyPlace place = Locate(ini.lines, section, key);
    if (!place.keyFound) return false;
    std::string_view v = place.value;
    // Only one pair comes off, and a lone quote character stays part of the value.
    if (v.size() >= 2 && IsQuote(v.front()) && v.front() == v.back()) v = v.substr(1, v.size() - 2);
    value = qrncore::Utf8ToWide(v);
    return true;
}

std::string IniSetValue(std::string_view text, std::wstring_view section, std::wstring_view key,
                        std::wstring_view value) {
    IniLines ini = SplitLines(text);
    KeyPlace place = Locate(ini.lines, section, key);
    const std::string encoded = EncodeValue(value);
    if (place.keyFound) {
        // The new text is complete before the assignment replaces the line that keyAsWritten
        // points into. The key keeps its spelling, while indentation and blanks around '=' go.
        ini.lines[place.keyLine] = std::string(place.keyAsWritten) + "=" + encoded;
    } else {
        std::string line = qrncore::WideToUtf8(key) + "=" + encoded;
        if (place.sectionFound) {
            ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(place.lastKey + 1),
                             std::move(line));
        } else {
            // A blank line sets the new section apart, unless the text is empty or already ends
            // with one.
            if (!ini.lines.empty() && !Trim(ini.lines.back()).empty()) ini.lines.emplace_back();
            // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict)
            // about "[" + text.
            std::string header(1, '[');
            header += qrncore::WideToUtf8(section);
            header += ']';
            ini.lines.push_back(std::move(header));
            ini.lines.push_back(std::move(line));
        }
    }
    return JoinLines(ini);
}
