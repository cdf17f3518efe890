// The user's pictures folder (see PicturesFolder.h).
#include "QRNCore/Desktop/PicturesFolder.h"

#include "QRNCore/DiskFile.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"

namespace qrncore {

namespace {

// Finds the pictures folder from the user-dirs.dirs settings in the configuration folder, and
// falls back to Pictures under the home folder. The settings text is read line by line without a
// shell: each line is trimmed, matched against one key, unquoted, and its leading $HOME replaced.
// Lines that do not fit are skipped, so a damaged entry leads to the fallback and not to an error.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The value of a shell-quoted assignment: "..." with backslash escapes.
bool Unquote(std::string_view value, std::string& out) {
    out.clear();
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return false;
    value = value.substr(1, value.size() - 2);
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        // A backslash takes the next character as it is, so \" gives a quote; a bare quote inside
        // the value makes it invalid.
        if (c == '\\' && i + 1 < value.size()) c = value[++i];
        else if (c == '"') return false;
        out += c;
    }
    return true;
}

}  // namespace

std::string ParsePicturesDir(std::string_view text, const std::string& home) {
    std::string found;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        constexpr std::string_view kKey = "XDG_PICTURES_DIR";
        // Matches a prefix only; a longer key such as XDG_PICTURES_DIR2 is dropped below, where
        // "=" must come next.
        if (line.substr(0, kKey.size()) != kKey) continue;
        line = Trim(line.substr(kKey.size()));
        if (line.empty() || line.front() != '=') continue;
        std::string value;
        if (!Unquote(Trim(line.substr(1)), value)) continue;
        // $HOME counts only as a whole component: "$HOME/Pics" with home "/home/u" gives
        // "/home/u/Pics", while "$HOMEX/Pics" is ignored.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
            if (home.empty()) continue;
            found = home + value.substr(5);
        } else if (!value.empty() && value.front() == '/') {
            // A later valid line replaces an earlier one, as in a shell.
            found = value;
        }
    }
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    return found;
}

std::string FindPicturesFolder(const std::string& home, const std::string& configHome) {
    std::string config = configHome;
    // A relative configuration path is treated like an unset one.
    if (config.empty() || config.front() != '/') config = home.empty() ? std::string() : home + "/.config";
    if (!config.empty()) {
        const std::string file = config + "/user-dirs.dirs";
        std::string text;
        if (ReadDiskFile(Utf8ToWide(file), text)) {
            std::string dir = ParsePicturesDir(text, home);
            // The home folder itself is what the tools set when pictures
            // have no folder of their own; a subfolder of ~/Pictures is
            // still the better place.
            if (!dir.empty() && dir != home) return dir;
        }
    }
    // Without a home folder there is nothing to build on, and the empty result tells the caller
    // so.
    if (home.empty()) return {};
    return home + "/Pictures";
}

}  // namespace qrncore
