// The engine's game core: made once at start, it owns the engine's services
// and hands them out; callers fetch a service where they use it. Services
// are created in the constructor and released in reverse order, so a new
// one is a member, a getter and a line in each of the two places.
#pragma once

#include "QRNCore/PlatformBackends.h"

#include <memory>

namespace qrncore {
class CFontManager;
class CInputSystem;
class CManualClock;
class CRenderSystem;
class CTextQuadRenderer;
class CWindowSystem;
}  // namespace qrncore

namespace qrnfile {
class CFileSystem;
}

namespace qrnvideo {
class CVideoPlayer;
}

namespace qrngame {

class CAnimModelManager;
class CGameSoundSystem;
class CParticleStateManager;
class CScriptFunctions;
class CTextManager;

class CGameCore {
public:
    // Auto: a real window with OpenGL, headless when no display can be
    // opened. Headless: tests and tools; time then stands still until
    // AdvanceTime moves it.
    explicit CGameCore(qrncore::EPlatformBackend backend = qrncore::EPlatformBackend::Auto);
    virtual ~CGameCore();
    CGameCore(const CGameCore&) = delete;
    CGameCore& operator=(const CGameCore&) = delete;

    qrncore::CWindowSystem* GetWindow() const { return window_.get(); }
    qrncore::CInputSystem* GetInput() const { return input_.get(); }
    qrncore::CRenderSystem* GetRender() const { return render_.get(); }
    qrnfile::CFileSystem* GetFileSystem() const { return fileSystem_.get(); }
    CTextManager* GetTextManager() const { return textManager_.get(); }
    CGameSoundSystem* GetSound() const { return sound_.get(); }
    // Advances every video; the shell joins it to the sound system at start.
    qrnvideo::CVideoPlayer* GetVideoPlayer() const { return videoPlayer_.get(); }
    qrncore::CFontManager* GetFontManager() const { return fonts_.get(); }
    // Draws the text of DrawTextQuads through the render system.
    qrncore::CTextQuadRenderer* GetTextRenderer() const { return textRenderer_.get(); }
    CScriptFunctions* GetScript() const { return script_.get(); }
    // The named emitter states particle systems start by name.
    CParticleStateManager* GetParticleStateManager() const { return particleStates_.get(); }
    // The model animation descriptions model animations load by name.
    CAnimModelManager* GetAnimModelManager() const { return animModels_.get(); }

    bool IsHeadless() const { return headless_; }
    // Headless only: the clock every timer reads, moved by hand (null and a
    // no-op with a real display).
    qrncore::CManualClock* GetHeadlessClock() const { return clock_.get(); }
    void AdvanceTime(double seconds);

    // Releases every service, in reverse order of creation (the destructor
    // does it too).
    void Destroy();

private:
    bool headless_ = true;
    std::unique_ptr<qrncore::CManualClock> clock_;
    std::unique_ptr<qrnfile::CFileSystem> fileSystem_;
    std::unique_ptr<qrncore::CWindowSystem> window_;
    std::unique_ptr<qrncore::CInputSystem> input_;
    std::unique_ptr<qrncore::CRenderSystem> render_;
    std::unique_ptr<qrncore::CFontManager> fonts_;
    std::unique_ptr<qrncore::CTextQuadRenderer> textRenderer_;
    std::unique_ptr<CTextManager> textManager_;
    std::unique_ptr<CGameSoundSystem> sound_;
    std::unique_ptr<qrnvideo::CVideoPlayer> videoPlayer_;
    std::unique_ptr<CScriptFunctions> script_;
    std::unique_ptr<CParticleStateManager> particleStates_;
    std::unique_ptr<CAnimModelManager> animModels_;
};

}  // namespace qrngame
