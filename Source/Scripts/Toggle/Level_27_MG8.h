// CLevel_27_MG8, the constellation of the loft ("Back_27_MG8.xml"):
// twenty-nine stars, each lit or put out by a press on its place. A star is
// a short flip book (lighting plays it forward, putting out backward) with
// a sparkle effect while lit. When every star rests and the lit ones are
// exactly those of g_starPattern (Scripts/Answers/ConstellationPattern.h) the scene
// runs "a_b27_mg_complete" once. Every visit starts with stars 1-5 lit. The
// puzzle counts only once started: the star chart put in place (push task
// "B27Sozvezdie" done) or "a_b27_mg8_start_minigame" run.
//
// "a_skip" lights and puts out stars to the pattern; the stars take no
// clicks after it, so the pattern it sets is the one that completes.
//
// Names, star NN from 01 to 29: "T_Position_NN", the star's hit mesh and
// place. The stars are drawn by the script, all of them in the place of
// the "S_Position" record and, after the "S_Back-1" record, again those
// that are out. Files: "Data\Animation\a_b27_mg8_star.xml" (the star's
// frames) and "Data\Particles\Ambr_B27MG8" (its sparkles); a star goes
// without what did not load. Sounds "27_Otkryvaem_zvezdu",
// "27_Zakryvaem_zvezdu".
#pragma once

#include <array>
#include <memory>

#include "Scripts/ScriptFrame.h"

class CSimpleFrameAnim;
namespace ParticleEngine {
class CParticleEffect;
}
namespace qrngame {
class CTriangleObject3D;
}

class CLevel_27_MG8 : public CScriptLevel {
public:
    static constexpr int kStars = 29;
    static constexpr int kLitAtStart = 5;
    static constexpr float kStarSpeed = 3.0f;  // a third of a second to light or put out

    struct SStar {
        std::unique_ptr<CSimpleFrameAnim> animation;               // null when its file did not load
        qrngame::CTriangleObject3D* hitMesh = nullptr;             // the scene's, not owned
        std::unique_ptr<ParticleEngine::CParticleEffect> sparkles;  // null when its file did not load
        bool hovered = false;
        bool open = false;  // lit, or being lit

        SStar() = default;
        ~SStar();
        SStar(const SStar&) = delete;
        SStar& operator=(const SStar&) = delete;

        void Reset();
        void Open();
        void OpenAtOnce();
        void Close();
        bool IsIdle() const;
        void Render();
    };

    explicit CLevel_27_MG8(qrngame::CGameCore* core);
    ~CLevel_27_MG8() override;
    CLevel_27_MG8(const CLevel_27_MG8&) = delete;
    CLevel_27_MG8& operator=(const CLevel_27_MG8&) = delete;

    bool InitBack(CBaseEpisod* episode, CBaseBack* parent) override;
    int UpdateObjects3D(float dt, qrngame::CMouseCursor* cursor) override;
    void RenderCustomObject(SBackObject& record) override;

    // Star 0 is the scene's "..._01".
    const SStar& Star(int index) const { return stars_[static_cast<size_t>(index)]; }
    bool IsStarted() const { return started_; }
    bool IsDone() const { return starsPhase_ == EStars::Done; }
    bool IsSkipped() const { return starsPhase_ == EStars::Skipped; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void Start();
    void Skip();
    void UpdateStar(SStar& star, float dt, qrngame::CMouseCursor* cursor);
    // Every star at rest, lit exactly where the pattern says.
    bool ShowsPattern() const;

    // The stars take clicks while open; a skip settles them into the pattern
    // (no more clicks); done once the completion ran.
    enum class EStars { Open, Skipped, Done };

    std::array<SStar, kStars> stars_;
    bool started_ = false;  // the puzzle was begun: only then can it complete
    EStars starsPhase_ = EStars::Open;
};
