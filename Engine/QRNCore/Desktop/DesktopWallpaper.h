// The desktop wallpaper service: keeps a copy of a picture in the user's
// pictures folder and, where the desktop offers a tool for it, sets it as
// the desktop background.
//
// Save copies the picture, read through the file layer (so packed data
// works), into "<pictures>/<game folder>/<file name>", atomically. Apply
// saves, then sets the saved copy with the desktop's own tool: GNOME's
// gsettings, KDE Plasma's plasma-apply-wallpaperimage, Xfce's xfconf-query.
// The desktop is read from XDG_CURRENT_DESKTOP (colon-separated names,
// compared without case) and its tool must be on PATH; any other desktop
// gets the saved copy only. Tools run with an argument vector through the
// command runner, never a shell, and the file handed to them is absolute.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QRNCore/Desktop/CommandRunner.h"

namespace qrncore {

enum class EWallpaperResult {
    Applied,    // saved and set on the desktop
    SavedOnly,  // saved; no tool for this desktop, or the tool failed
    Failed,     // not even saved (missing picture, no pictures folder, full disk)
};

enum class EDesktopKind { None, Gnome, Plasma, Xfce };

// The process environment the service reads, gathered once so tests can
// give their own.
struct SDesktopEnvironment {
    std::string currentDesktop;  // XDG_CURRENT_DESKTOP
    std::string path;            // PATH
    std::string home;            // HOME
    std::string configHome;      // XDG_CONFIG_HOME

    static SDesktopEnvironment FromProcess();
};

class IWallpaperService {
public:
    virtual ~IWallpaperService() = default;
    // Copies the picture (a data path) into the pictures folder; the saved
    // file's absolute path into `savedPath`. False (logged) on failure.
    virtual bool Save(const std::wstring& dataPath, std::wstring& savedPath) = 0;
    // True when this desktop's tool is at hand.
    virtual bool CanApply() const = 0;
    // Saves, then sets the saved copy with the layout `style` (0 stretched,
    // 1 tiled, 2 centred, others as 0). `savedPath` receives the saved
    // file (empty when it failed).
    virtual EWallpaperResult Apply(const std::wstring& dataPath, int style, std::wstring& savedPath) = 0;
};

class CDesktopWallpaper : public IWallpaperService {
public:
    // `gameFolder` names the subfolder of the pictures folder. Null runner:
    // the spawning runner with its 5 s limit.
    CDesktopWallpaper(std::wstring gameFolder, SDesktopEnvironment environment,
                      std::shared_ptr<ICommandRunner> runner = nullptr);

    bool Save(const std::wstring& dataPath, std::wstring& savedPath) override;
    bool CanApply() const override;
    EWallpaperResult Apply(const std::wstring& dataPath, int style, std::wstring& savedPath) override;

    EDesktopKind GetDesktop() const { return desktop_; }
    // The folder Save writes to (empty when there is none).
    std::wstring GetFolder() const;

private:
    bool SetWithGnome(const std::string& file, int style);
    bool SetWithPlasma(const std::string& file);
    bool SetWithXfce(const std::string& file, int style);

    std::wstring gameFolder_;
    SDesktopEnvironment env_;
    std::shared_ptr<ICommandRunner> runner_;
    EDesktopKind desktop_ = EDesktopKind::None;
};

// The desktop named by an XDG_CURRENT_DESKTOP value.
EDesktopKind DesktopFromName(const std::string& currentDesktop);
// The tool a desktop is set with ("" for None).
const char* DesktopTool(EDesktopKind kind);
// True when `program` is an executable file in one of PATH's folders.
bool IsOnPath(const std::string& program, const std::string& path);
// "file://" and the absolute path percent-encoded: only letters, digits,
// "/", "-", ".", "_" and "~" stay as they are.
std::string FileUri(const std::string& absolutePath);

}  // namespace qrncore
