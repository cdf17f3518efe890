// The wallpaper operation of the extras (see ExtrasMenu.h): the desktop
// service does the work, the wallpaper notice says what came of it.
#include <memory>

#include "Common/CoreServices.h"
#include "Interface/ExtrasMenu.h"
#include "Interface/Windows.h"
#include "QRNCore/Desktop/DesktopWallpaper.h"
#include "QRNCore/Log.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/TextManager.h"
#include "Shell/AppGlobals.h"

namespace {

std::shared_ptr<qrncore::IWallpaperService>& Service() {
    static std::shared_ptr<qrncore::IWallpaperService> service;
    return service;
}

// The pictures' subfolder: the game's name as the player knows it.
std::wstring GameFolderName() {
    std::wstring name;
    if (g_gameCore && g_gameCore->GetTextManager()) name = g_gameCore->GetTextManager()->GetText(L"window_app_name");
    return name.empty() ? std::wstring(L"Amber Harbor Tale") : name;
}

qrncore::IWallpaperService& WallpaperService() {
    if (!Service())
        Service() = std::make_shared<qrncore::CDesktopWallpaper>(GameFolderName(),
                                                                  qrncore::SDesktopEnvironment::FromProcess());
    return *Service();
}

std::wstring FolderOf(const std::wstring& file) {
    const size_t slash = file.find_last_of(L'/');
    return slash == std::wstring::npos ? file : file.substr(0, slash);
}

void OpenNotice(EWallpaperNotice outcome, const std::wstring& saved) {
    if (!g_wallpaperMenu) return;
    g_wallpaperMenu->SetOutcome(outcome, saved.empty() ? std::wstring() : FolderOf(saved));
    g_wallpaperMenu->Open();
}

}  // namespace

void SetWallpaperService(std::shared_ptr<qrncore::IWallpaperService> service) { Service() = std::move(service); }

void SetDesktopWallpaper(const std::wstring& path, int style, int force) {
    qrncore::IWallpaperService& service = WallpaperService();
    std::wstring saved;
    const qrncore::CWindowSystem* window = CoreWindow(g_gameCore);
    const bool fullScreen = window && window->IsFullScreen();
    if (!force && fullScreen && service.CanApply()) {
        // Changing the desktop under a full-screen game shows nothing and
        // may disturb the display: the copy is kept now and the desktop set
        // when the player leaves the game.
        if (!service.Save(path, saved)) {
            OpenNotice(EWallpaperNotice::Failed, saved);
            return;
        }
        g_pendingWallpaper = path;
        OpenNotice(EWallpaperNotice::SetOnLeaving, saved);
        return;
    }
    const qrncore::EWallpaperResult result = service.Apply(path, style, saved);
    g_pendingWallpaper.clear();
    if (force) return;
    switch (result) {
        case qrncore::EWallpaperResult::Applied: OpenNotice(EWallpaperNotice::Set, saved); break;
        case qrncore::EWallpaperResult::SavedOnly: OpenNotice(EWallpaperNotice::SavedOnly, saved); break;
        case qrncore::EWallpaperResult::Failed: OpenNotice(EWallpaperNotice::Failed, saved); break;
    }
}
