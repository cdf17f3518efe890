// What the main menu's stand-in shows until the real main menu exists: the
// menu's particle effects, a hint flight that leaves a trail, a bobbing
// arrow over a hit area that sparkles now and then, a flag swaying on its
// joints and a gull beating its wings along a flight path. A click bursts
// sparks at the cursor. Everything is placed in the interface space and
// drawn over the menu's form.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ParticleEngine/ParticleEffect.h"
#include "QRNGame/GroupPathObject.h"
#include "QRNGame/ModelAnimation3D.h"
#include "QRNGame/ParticleSystem.h"
#include "QRNGame/TriangleObject3D.h"

class CMainMenuShowcase {
public:
    explicit CMainMenuShowcase(qrngame::CGameCore* core);
    ~CMainMenuShowcase();

    // Loads what the data offers; a piece that cannot be loaded is logged
    // by its loader and left out.
    void Load();
    // `point`: the cursor's point in the interface space (x, 0, z);
    // `clicked`: the left button went down this frame.
    void Update(float dt, const qrnmath::Vec3f& point, bool clicked);
    void Render();
    void Release();

    int GetEffectCount() const { return static_cast<int>(effects_.size()); }
    qrngame::CParticleSystem* GetLayer() { return layer_.get(); }
    const qrngame::CModelAnimation3D* GetGull() const { return gull_.get(); }
    bool IsSparkleOn() const { return sparkleOn_; }

private:
    std::unique_ptr<qrngame::CModelAnimation3D> LoadAnimation(const std::wstring& name);
    void LoadSparkle();
    void Burst(const qrnmath::Vec3f& point);

    qrngame::CGameCore* core_;
    std::vector<std::unique_ptr<ParticleEngine::CParticleEffect>> effects_;
    std::unique_ptr<ParticleEngine::CParticleEffect> hint_;
    std::unique_ptr<qrngame::CModelAnimation3D> arrow_;
    std::unique_ptr<qrngame::CModelAnimation3D> flag_;
    std::unique_ptr<qrngame::CModelAnimation3D> gull_;
    qrngame::CGroupPathObject gullFlight_;
    std::unique_ptr<qrngame::CTriangleObject3D> hitArea_;
    std::unique_ptr<qrngame::CParticleSystem> layer_;
    int sparkleId_ = -1;
    bool sparkleOn_ = false;
    float sparkleTimer_ = 1.0f;
    float hintAngle_ = 0.0f;
};
