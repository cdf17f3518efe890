// CLevel_18_MG_7, the asteroid defence ("Back_18_MG_7.xml"): asteroids fly
// out of the depth toward a window pane; the player turns a gun with the
// mouse and fires homing missiles with the left button. Each kill counts on
// two digits and a row of 30 marks; an asteroid reaching the glass bursts,
// cracks the pane and shakes the view, nothing worse. After 30 kills no more
// asteroids come, and once the sky is empty "a_b18_mg7_complete" runs once.
//
// Space: x right and z up on the screen (the pane spans -512 < x < 512,
// -384 < z < 384), y is depth, 0 far away and 1010 at the glass; sizes
// follow depth as 50 / (1060 - y).
//
// Files:
//   Level_18_MG_7.cpp        the visit, the pools, the frame's rules
//   Level_18_MG_7Aim.cpp     gun, sights, firing and the glows
//   Level_18_MG_7Asteroid.cpp  one asteroid: load, flight, glass, hit
//   Level_18_MG_7Missile.cpp one homing missile
//   Level_18_MG_7Render.cpp  the custom drawing after the backdrop
//
// Every asteroid and missile is in exactly one list of its kind (pool or
// flight). The target of the sight and of every missile is an asteroid in
// flight and not exploded: one that leaves the flight list is dropped
// everywhere, so no hit lands on a pooled asteroid.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Objects/RandomWalkValue.h"
#include "Scripts/ScriptFrame.h"

class CSimpleFrameAnim;
namespace ParticleEngine {
class CParticleEffect;
}
namespace qrngame {
class CBaseGeometryObject;
class CStaticObject3D;
}  // namespace qrngame

// A crack in the pane: where, which picture, and how much is left of it
// (1 fully shown; below 1 it fades out).
struct SGlassCrack {
    float x = 0.0f;
    float z = 0.0f;
    int variant = 0;
    float life = 1.0f;
};

class CLevel_18_MG_7 : public CScriptLevel {
public:
    static constexpr int kAsteroids = 25;
    static constexpr int kMissiles = 50;
    static constexpr int kMarks = 30;
    static constexpr int kKillsToWin = 30;
    static constexpr int kMostInFlight = 5;
    static constexpr float kSpawnEvery = 1.5f;
    static constexpr float kGlassY = 1010.0f;
    // Below this z the cursor is over the band under the play field.
    static constexpr float kBandTop = -205.0f;
    static constexpr const wchar_t* kCompletion = L"a_b18_mg7_complete";
    static constexpr const wchar_t* kModels = L"Back_18_MG_7_Add.QRNM";

    // What flies and is drawn in depth order.
    class CSortAbleObj {
    public:
        virtual ~CSortAbleObj() = default;
        virtual float GetDepth() const = 0;
        virtual void Render() = 0;
    };

    class CAsteroid;
    // The state the frame's steps share. A visit's start clears the kills,
    // the cracks and the shake; the spawn timer, the sight phase and spread
    // and the aiming carry on from the visit before.
    struct SRunState {
        bool done = false;
        int kills = 0;
        CAsteroid* target = nullptr;  // in flight, not exploded; null for none
        float lock = 0.0f;            // 0 the side sights on the main one, 1 apart
        float shake = 0.0f;           // 0 still; (0, 1] the glass-hit shake runs
        float spawnTimer = 0.0f;
        float sightPhase = 0.0f;
        bool aimed = false;
        std::vector<SGlassCrack> cracks;  // newest first; its storage kept from hit to hit
    };

    class CAsteroid : public CSortAbleObj {
    public:
        explicit CAsteroid(qrngame::CGameCore* core);
        ~CAsteroid() override;
        CAsteroid(const CAsteroid&) = delete;
        CAsteroid& operator=(const CAsteroid&) = delete;

        // The model from `modelFile`, the depth numbers, labels, corners
        // and effects; a part whose file does not load is left out.
        void Load(const std::wstring& modelFile);
        // Back into the pool: not flying, a fresh random speed.
        void Reset();
        void Launch();
        void Update(CLevel_18_MG_7& scene, float dt);
        bool IsFinished() const;
        // A missile's arrival: a kill when not yet exploded (true).
        bool Hit(SRunState& run);

        float GetDepth() const override { return current.y; }
        void Render() override;
        void RenderWarning();
        // The corners and the label on the side toward the screen centre.
        void RenderLabel();

        qrnmath::Vec3f start{};
        qrnmath::Vec3f current{};
        qrnmath::Vec3f end{};
        std::unique_ptr<CSimpleFrameAnim> model;
        std::array<std::unique_ptr<CSimpleFrameAnim>, 4> numbers;
        std::array<std::unique_ptr<qrngame::CStaticObject3D>, 4> labels;
        std::array<std::unique_ptr<qrngame::CStaticObject3D>, 4> corners;
        std::unique_ptr<ParticleEngine::CParticleEffect> explosion;
        std::unique_ptr<ParticleEngine::CParticleEffect> shatter;
        std::unique_ptr<ParticleEngine::CParticleEffect> warning;
        qrnmath::Vec3f control{0.0f, 505.0f, 300.0f};
        float t = 0.0f;  // 0 not flying
        float speed = 0.1f;
        float scale = 50.0f / 1060.0f;
        bool exploded = false;
        bool reached = false;
        bool warned = false;

    private:
        void PlaceMarks();
        void HitGlass(CLevel_18_MG_7& scene);
        qrngame::CGameCore* core_;
    };

    class CMissile : public CSortAbleObj {
    public:
        explicit CMissile(qrngame::CGameCore* core);
        ~CMissile() override;
        CMissile(const CMissile&) = delete;
        CMissile& operator=(const CMissile&) = delete;

        void Load();
        void Launch(const qrnmath::Vec3f& from, const qrnmath::Vec3f& to);
        // Homes on the asteroid, unless a target is set already.
        void SetTarget(CAsteroid* asteroid);
        void DropTarget() { target = nullptr; }
        void Update(CLevel_18_MG_7& scene, float dt);
        bool IsDone() const { return t <= 0.0f; }
        void Reset();

        float GetDepth() const override { return current.y; }
        void Render() override;

        qrnmath::Vec3f start{};
        qrnmath::Vec3f current{};
        qrnmath::Vec3f aim{};  // the target point
        std::unique_ptr<ParticleEngine::CParticleEffect> effect;
        float t = 0.0f;
        float speed = 0.1f;
        float scale = 1.0f;
        CAsteroid* target = nullptr;  // not owned

    private:
        qrngame::CGameCore* core_;
    };

    explicit CLevel_18_MG_7(qrngame::CGameCore* core);
    ~CLevel_18_MG_7() override;
    CLevel_18_MG_7(const CLevel_18_MG_7&) = delete;
    CLevel_18_MG_7& operator=(const CLevel_18_MG_7&) = delete;

    bool InitBack(CBaseEpisod* episode, CBaseBack* parent) override;
    // Time stands still (the frame's rules with dt 0: aiming and firing
    // work), then the base update.
    int UpdateObjects3D(float dt, qrngame::CMouseCursor* cursor) override;
    void RenderCustomObject(SBackObject& record) override;

    // The pools made anew: every missile back and untargeted first, then
    // every asteroid (pooled or flying) replaced by `count` new ones.
    void CreateAsteroids(int count);
    void CreateMissiles(int count);
    // The first pooled missile from `from` to `to`, homing on the sight's
    // target when there is one; then a shot sound, also without a missile.
    void FireMissile(const qrnmath::Vec3f& from, const qrnmath::Vec3f& to);

    const SRunState& Run() const { return run_; }
    SRunState& Run() { return run_; }
    const std::vector<std::unique_ptr<CAsteroid>>& AsteroidsInFlight() const { return flying_; }
    const std::vector<std::unique_ptr<CAsteroid>>& AsteroidPool() const { return asteroidPool_; }
    const std::vector<std::unique_ptr<CMissile>>& MissilesInFlight() const { return missilesFlying_; }
    const std::vector<std::unique_ptr<CMissile>>& MissilePool() const { return missilePool_; }
    bool IsCompleted() const { return completed_; }
    float MarkAlpha(int index) const;

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    struct SMark {
        qrngame::CBaseObject* object = nullptr;
        float timer = 0.0f;
    };

    void StartVisit();
    void BindObjects();
    // What the visit's first update shows, set out by its start, as the
    // first frame is drawn before that update: the digits, the gun, its
    // glows, the sights and the range finder turned to the pointer where
    // the game knows one, the flashes and the blink at their alpha.
    // Nothing flies, fires or sounds.
    void ShowFirstUpdate();
    void ShowDigits();
    void Spawn();
    // Updates the flying asteroids, finds the sight's target among them
    // and pools the finished ones; false when none flies or no cursor.
    bool FlyAndAim(float dt, const qrnmath::Vec3f& sight);
    void ReturnAsteroid(size_t index);
    void UpdateMissiles(float dt);
    // Aiming (the main sight, the gun and its parts follow the cursor).
    void Aim(qrngame::CMouseCursor& cursor, const qrnmath::Vec3f& point);
    void Fire();
    void UpdateSightSound(bool aimed);
    void UpdateFlashes(float dt);
    void SpreadSights(float dt);
    void UpdateMarks(float dt);
    void UpdateCracks(float dt);
    void UpdateShake(float dt);
    void RenderFlying();
    void RenderCracks();

    SRunState run_;
    bool completed_ = false;  // the completion ran this visit
    std::vector<std::unique_ptr<CAsteroid>> asteroidPool_;
    std::vector<std::unique_ptr<CAsteroid>> flying_;
    std::vector<std::unique_ptr<CMissile>> missilePool_;
    std::vector<std::unique_ptr<CMissile>> missilesFlying_;
    std::vector<CSortAbleObj*> drawList_;  // not owned
    std::array<SMark, kMarks> marks_{};
    float gunAngle_ = 0.0f;
    float flashPhase_ = 0.0f;
    float glowPhase_ = 0.0f;
    // The flicker of glows 2 and 3. Made with the scene and never restarted:
    // the barrel warms up from nothing over the scene's first second, and a
    // later visit finds the glows flickering where they were left.
    std::array<CRandomWalkValue, 2> flicker_{};

    // Bound on "a_back_start"; null when the scene lacks them.
    qrngame::CBaseObject* back_ = nullptr;
    std::array<CSimpleFrameAnim*, 2> digits_{};
    qrngame::CBaseObject* blink_ = nullptr;
    std::array<qrngame::CBaseGeometryObject*, 3> sights_{};
    qrngame::CBaseGeometryObject* gun_ = nullptr;
    std::array<qrngame::CBaseGeometryObject*, 3> glows_{};
    qrngame::CBaseGeometryObject* flash_ = nullptr;
    std::array<qrngame::CBaseGeometryObject*, 9> rangeFinder_{};
    std::array<qrngame::CBaseGeometryObject*, 2> crackPictures_{};
};
