// What the panel benchmarks share: a headless core with a 1024 x 768 window
// and render system, the demo's models and textures mounted, and the panel
// loaded from the demo's form. The caller adds its own state before or
// after; the render system global is set for the panel and cleared after.
#pragma once

#include <memory>
#include <string>

#include "Interface/GamePanel.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNFileSystem/PathTypes.h"
#include "QRNGame/GameCore.h"
#include "Shell/AppGlobals.h"

namespace benchpanel {

struct SDemoCore {
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    qrnfile::CFileSystem files{qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Demo")};

    SDemoCore() {
        qrncore::SetLogEcho(false);
        core.GetWindow()->Init(L"Bench", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr);
        qrncore::SDevInitParams params;
        params.Width = 1024;
        params.Height = 768;
        core.GetRender()->Init(core.GetWindow()->GetHWND(), params);
        g_renderSys = core.GetRender();
        files.InsertPath(L"Data\\Models", qrnfile::PATH_MODELS);
        files.InsertPath(L"Data\\Textures", qrnfile::PATH_TEXTURES);
    }
    ~SDemoCore() { g_renderSys = nullptr; }

    // The demo's panel, loaded; made after the caller's items exist.
    std::unique_ptr<CGamePanel> LoadPanel() {
        auto panel = std::make_unique<CGamePanel>(&core);
        panel->Load(L"Data\\Interface\\GamePanel.xml", 9);
        return panel;
    }
};

}  // namespace benchpanel
