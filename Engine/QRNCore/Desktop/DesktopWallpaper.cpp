// The desktop wallpaper service (see DesktopWallpaper.h).
#include "QRNCore/Desktop/DesktopWallpaper.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "QRNCore/Desktop/PicturesFolder.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/ResourceFile.h"
#include "QRNCore/Utf.h"

namespace qrncore {

namespace {

namespace fs = std::filesystem;

// Copies a picture into a per-game folder under the user's pictures and, where the desktop is one
// of three known kinds and its tool is found, hands the copy to that tool. The desktop kind is
// worked out once in the constructor from the captured environment, while the search for the tool
// runs again on each query. Apply builds on Save, so a tool that is missing or fails still leaves
// the saved file and its path. Each desktop has its own setter, which translates the style number
// into that desktop's terms and goes through the shared command runner.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Changes ASCII letters only, whatever the locale, which is enough for the ASCII names it is
// compared with.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The file name of a data path written with either separator.
std::wstring FileNameOf(const std::wstring& dataPath) {
    const size_t slash = dataPath.find_last_of(L"/\\");
    return slash == std::wstring::npos ? dataPath : dataPath.substr(slash + 1);
}

// A folder name the game chose, kept to one path component.
std::wstring SafeComponent(std::wstring name) {
    for (wchar_t& c : name)
        if (c == L'/' || c == L'\\' || c < 32) c = L'_';
    // These names would point at the parent or at the folder itself instead of something inside
    // it, so a fixed name replaces them.
    if (name.empty() || name == L"." || name == L"..") name = L"Game";
    return name;
}

}  // namespace

SDesktopEnvironment SDesktopEnvironment::FromProcess() {
    // The values fill the struct by position, and all four are strings, so a changed field order
    // would still compile but mix them up.
    return {Env("XDG_CURRENT_DESKTOP"), Env("PATH"), Env("HOME"), Env("XDG_CONFIG_HOME")};
}

// The first known name in the list wins. For "ubuntu:GNOME" the first piece, "ubuntu", matches
// nothing, start moves to 7, and "GNOME" in lower case gives Gnome.
EDesktopKind DesktopFromName(const std::string& currentDesktop) {
    size_t start = 0;
    while (start <= currentDesktop.size()) {
        const size_t end = currentDesktop.find(':', start);
        const std::string name = Lower(currentDesktop.substr(start, end == std::string::npos ? end : end - start));
        if (name == "gnome") return EDesktopKind::Gnome;
        if (name == "kde") return EDesktopKind::Plasma;
        if (name == "xfce") return EDesktopKind::Xfce;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return EDesktopKind::None;
}

const char* DesktopTool(EDesktopKind kind) {
    switch (kind) {
        case EDesktopKind::Gnome: return "gsettings";
        case EDesktopKind::Plasma: return "plasma-apply-wallpaperimage";
        case EDesktopKind::Xfce: return "xfconf-query";
        case EDesktopKind::None: break;
    }
    return "";
}

bool IsOnPath(const std::string& program, const std::string& path) {
    // A name with a slash would be a path of its own and not something to look up, so it is
    // refused.
    if (program.empty() || program.find('/') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = path.find(':', start);
        std::string dir = path.substr(start, end == std::string::npos ? end : end - start);
        // An empty entry is the current folder; a tool from there is not
        // what the desktop offers.
        if (!dir.empty() && dir.front() == '/') {
            const std::string file = dir + "/" + program;
            std::error_code ec;
            // The error_code form reports a missing or unreadable entry as false instead of
            // throwing, and the search goes on. The regular-file test is needed because folders
            // can carry the execute bit too.
            if (fs::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0) return true;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

std::string FileUri(const std::string& absolutePath) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const unsigned char c : absolutePath) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

CDesktopWallpaper::CDesktopWallpaper(std::wstring gameFolder, SDesktopEnvironment environment,
                                     std::shared_ptr<ICommandRunner> runner)
    : gameFolder_(SafeComponent(std::move(gameFolder))), env_(std::move(environment)), runner_(std::move(runner)) {
    if (!runner_) runner_ = std::make_shared<CSpawnRunner>();
    // Reads env_ and not the parameter, which has been moved from by now.
    desktop_ = DesktopFromName(env_.currentDesktop);
}

std::wstring CDesktopWallpaper::GetFolder() const {
    const std::string pictures = FindPicturesFolder(env_.home, env_.configHome);
    if (pictures.empty()) return {};
    return JoinPath(WidePath(pictures), gameFolder_);
}

// Reads the picture before it touches the disk, so an unreadable or empty one creates no folder.
// savedPath is cleared first and filled only after the write succeeded, so on failure it is empty.
bool CDesktopWallpaper::Save(const std::wstring& dataPath, std::wstring& savedPath) {
    savedPath.clear();
    std::string bytes;
    if (!ReadResourceFile(dataPath, bytes) || bytes.empty()) {
        QRN_LOG_ERROR(L"Wallpaper %s cannot be read.", dataPath.c_str());
        return false;
    }
    const std::wstring folder = GetFolder();
    if (folder.empty()) {
        QRN_LOG_ERROR(L"Wallpaper %s: no pictures folder (HOME is not set).", dataPath.c_str());
        return false;
    }
    std::error_code ec;
    fs::create_directories(fs::path(NativePath(folder)), ec);
    // A folder that already exists is no error here, though create_directories returns false for
    // it; that is why ec is tested and not the return value.
    if (ec) {
        QRN_LOG_ERROR(L"Wallpaper folder %s cannot be created (%hs).", folder.c_str(), ec.message().c_str());
        return false;
    }
    const std::wstring target = JoinPath(folder, SafeComponent(FileNameOf(dataPath)));
    if (!WriteDiskFileAtomic(target, bytes)) {
        QRN_LOG_ERROR(L"Wallpaper %s cannot be written.", target.c_str());
        return false;
    }
    QRN_LOG_INFO(L"Wallpaper saved to %s", target.c_str());
    savedPath = target;
    return true;
}

bool CDesktopWallpaper::CanApply() const {
    return desktop_ != EDesktopKind::None && IsOnPath(DesktopTool(desktop_), env_.path);
}

// Failed comes only from Save. Whatever goes wrong later gives SavedOnly, with savedPath still
// naming the copy.
EWallpaperResult CDesktopWallpaper::Apply(const std::wstring& dataPath, int style, std::wstring& savedPath) {
    if (!Save(dataPath, savedPath)) return EWallpaperResult::Failed;
    if (!CanApply()) {
        QRN_LOG_INFO(L"No wallpaper tool for the desktop \"%hs\": the wallpaper is only saved.",
                     env_.currentDesktop.c_str());
        return EWallpaperResult::SavedOnly;
    }
    const std::string file = NativePath(savedPath);
    // The saved path is absolute by construction; a relative one would be
    // read by the tools as an option or against their own folder.
    if (file.empty() || file.front() != '/') return EWallpaperResult::SavedOnly;
    bool set = false;
    switch (desktop_) {
        case EDesktopKind::Gnome: set = SetWithGnome(file, style); break;
        case EDesktopKind::Plasma: set = SetWithPlasma(file); break;
        case EDesktopKind::Xfce: set = SetWithXfce(file, style); break;
        case EDesktopKind::None: break;
    }
    if (!set) {
        QRN_LOG_ERROR(L"The desktop wallpaper could not be set; it is saved as %s.", savedPath.c_str());
        return EWallpaperResult::SavedOnly;
    }
    return EWallpaperResult::Applied;
}

bool CDesktopWallpaper::SetWithGnome(const std::string& file, int style) {
    static const char* const kOptions[] = {"stretched", "wallpaper", "centered"};
    // Style 1 picks "wallpaper", the tiled layout; a value outside 0 to 2, such as 7, falls back
    // to "stretched".
    const char* option = kOptions[(style >= 0 && style <= 2) ? style : 0];
    // A GVariant string: the URI is percent-encoded, so no quote is left in it.
    // Appended piece by piece: GCC 12 at -O3 takes "'" + std::string + "'" for
    // an overlapping copy (-Wrestrict) and a warnings-as-errors Release build stops.
    std::string value = "'";
    value += FileUri(file);
    value += '\'';
    const std::string schema = "org.gnome.desktop.background";
    for (const char* key : {"picture-uri", "picture-uri-dark"}) {
        // Older GNOME has no dark key; the light one decides.
        const SCommandResult r = runner_->Run({"gsettings", "set", schema, key, value});
        // Only a failure on the light key gives up; a failure on the dark key is passed over and
        // the layout is still set.
        if (!r.Succeeded() && std::string(key) == "picture-uri") return false;
    }
    return runner_->Run({"gsettings", "set", schema, "picture-options", std::string("'") + option + "'"}).Succeeded();
}

bool CDesktopWallpaper::SetWithPlasma(const std::string& file) {
    return runner_->Run({"plasma-apply-wallpaperimage", file}).Succeeded();
}

// Lists the channel's properties and, for each one ending in /last-image, sets the picture and the
// style beside it. The first failing call stops the loop, and images set before it stay changed.
bool CDesktopWallpaper::SetWithXfce(const std::string& file, int style) {
    // Xfce's image-style: 3 stretched, 2 tiled, 1 centred.
    static const char* const kStyles[] = {"3", "2", "1"};
    const char* xfceStyle = kStyles[(style >= 0 && style <= 2) ? style : 0];
    const SCommandResult list = runner_->Run({"xfconf-query", "-c", "xfce4-desktop", "-l"});
    if (!list.Succeeded()) return false;
    constexpr std::string_view kLastImage = "/last-image";
    bool any = false;
    size_t start = 0;
    const std::string& out = list.output;
    while (start < out.size()) {
        // The last line may lack its newline; end then becomes the size, and start = end + 1 ends
        // the loop.
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        std::string property = out.substr(start, end - start);
        start = end + 1;
        while (!property.empty() && (property.back() == '\r' || property.back() == ' ')) property.pop_back();
        // The runner merges standard error into the output, so lines that are not property paths
        // can turn up and are skipped. The size test keeps the subtraction in compare from
        // wrapping below zero.
        if (property.empty() || property.front() != '/' || property.size() < kLastImage.size() ||
            property.compare(property.size() - kLastImage.size(), kLastImage.size(), kLastImage) != 0)
            continue;
        // For "/backdrop/screen0/last-image" the prefix is "/backdrop/screen0", and the style goes
        // to "/backdrop/screen0/image-style".
        const std::string prefix = property.substr(0, property.size() - kLastImage.size());
        if (!runner_->Run({"xfconf-query", "-c", "xfce4-desktop", "-p", property, "-s", file}).Succeeded())
            return false;
        // -n with -t int creates the style property when it is not there yet; the image property
        // was just listed, so it needs neither.
        if (!runner_->Run({"xfconf-query", "-c", "xfce4-desktop", "-p", prefix + "/image-style", "-n", "-t", "int",
                           "-s", xfceStyle})
                 .Succeeded())
            return false;
        any = true;
    }
    if (!any) QRN_LOG_WARNING(L"Xfce lists no desktop image to set.");
    // False when nothing matched, so Apply reports the picture as saved but not set.
    return any;
}

}  // namespace qrncore
