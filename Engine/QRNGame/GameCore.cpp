// Creation, hand-out and release of the engine's services.
#include "QRNGame/GameCore.h"

#include "QRNCore/Font/FontManager.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/TextQuadRenderer.h"
#include "QRNCore/Timer.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/AnimModelManager.h"
#include "QRNGame/FontFiles.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/ParticleStateManager.h"
#include "QRNGame/ScriptFunctions.h"
#include "QRNGame/TextManager.h"
#include "QRNVideoPlayer/VideoPlayer.h"

namespace qrngame {

// The order of creation is a dependency chain: the render system takes the window, and the text
// renderer takes the render system. A service that receives another by pointer has to be made
// after it.
CGameCore::CGameCore(qrncore::EPlatformBackend backend) {
    qrncore::SPlatformBackends backends = qrncore::CreatePlatformBackends(backend);
    // Read before the two backends are moved out below; the clock and the sound output also follow
    // this flag.
    headless_ = backends.headless;
    // The manual clock becomes the global one before any service exists, so nothing made below
    // starts on a different clock. Without headless, clock_ stays null, and AdvanceTime then does
    // nothing.
    if (headless_) {
        clock_ = std::make_unique<qrncore::CManualClock>();
        qrncore::SetGlobalClock(clock_.get());
    }
    // The file system first: everything after it reads data through it.
    fileSystem_ = std::make_unique<qrnfile::CFileSystem>();
    window_ = std::make_unique<qrncore::CWindowSystem>(std::move(backends.window));
    input_ = std::make_unique<qrncore::CInputSystem>();
    // The window gets a plain pointer while input_ keeps ownership, so Destroy has to take it back
    // before input_ goes.
    window_->SetInput(input_.get());
    render_ = std::make_unique<qrncore::CRenderSystem>(std::move(backends.render), window_.get());
    InstallFontFileReaders();
    fonts_ = std::make_unique<qrncore::CFontManager>();
    render_->SetFontManager(fonts_.get());
    textRenderer_ = std::make_unique<qrncore::CTextQuadRenderer>(render_.get());
    textManager_ = std::make_unique<CTextManager>();
    sound_ = std::make_unique<CGameSoundSystem>(headless_ ? SoundOutput::Headless
                                                          : SoundOutput::Device);
    videoPlayer_ = std::make_unique<qrnvideo::CVideoPlayer>();
    script_ = std::make_unique<CScriptFunctions>();
    particleStates_ = std::make_unique<CParticleStateManager>();
    animModels_ = std::make_unique<CAnimModelManager>();
    QRN_LOG_INFO(L"Game core: %S window, %S render.", window_->GetBackendName(),
                 render_->GetBackendName());
}

CGameCore::~CGameCore() { Destroy(); }

void CGameCore::AdvanceTime(double seconds) {
    if (clock_) clock_->Advance(seconds);
}

// Each step copes with a service that is already gone, so an explicit call followed by the
// destructor's call is harmless. After it the getters return null.
void CGameCore::Destroy() {
    animModels_.reset();
    particleStates_.reset();
    script_.reset();
    videoPlayer_.reset();  // before the sound system its tracks play through
    sound_.reset();
    textManager_.reset();
    textRenderer_.reset();
    // The fonts are released before the render system, which still has their pointer from the
    // constructor; it is cleared first so that it cannot dangle.
    if (render_) render_->SetFontManager(nullptr);
    fonts_.reset();
    render_.reset();
    if (window_) window_->SetInput(nullptr);
    input_.reset();
    window_.reset();
    fileSystem_.reset();
    if (clock_) {
        // The global clock is reset only if it is still this core's own. If another core has
        // installed its clock since, that one stays in place.
        if (&qrncore::GetGlobalClock() == clock_.get()) qrncore::SetGlobalClock(nullptr);
        clock_.reset();
    }
}

}  // namespace qrngame
