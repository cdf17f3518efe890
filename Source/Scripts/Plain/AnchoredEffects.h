// Effects kept on moving anchors: the anchor is an animated model
// (CMaxAnim), whose animated position the follower takes each frame while
// the script is active.
//
//   class          anchor                follower                offset      on (Start)                    off
//   CLevel_15_Hog  "A_Ballonchik"        "A_ballonchik_effect"   (-45,0,25)  "a_start_paint_hog15" (1)     "a_stop_paint_hog15" (Stop 0)
//   CLevel_41      "A_effectPilKolonna"  "A_effectPilKolonna01"  0           "a_go_go_kolonna_cpp_b41" (1) "a_stop_kolonna_cpp_b41" (Stop 3)
//   CLevel_53      "A_KubAnim"           "O_Kub_01" (an object)  0           "a_gogo_postament_b53"        "a_stope_postament_b53"
// A particle follower is updated while active. CLevel_26 keeps 22 dust
// effects of its own on "A_partMysor1_%.2d" and "A_partMysor2_%.2d" (1..11),
// drawn with the cabinet "S_MebelPostament": "a_start_postament_b26" starts
// them, "a_stop_particles_postament_b26" ends their emission (what flies
// still follows) and "a_stop_postament_b26" lets them rest.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Scripts/Plain/PlainLevel.h"

namespace ParticleEngine {
class CParticleEffect;
}

struct SAnchoredRow {
    const wchar_t* anchor;
    const wchar_t* follower;
    qrnmath::Vec3f offset;
    const wchar_t* onAction;
    int startMode;  // Start's argument; below 0: not a particle effect
    const wchar_t* offAction;
    int stopMode;
    SPlainLevelTraits traits;
};

class CAnchoredEffectLevel : public CPlainLevel {
public:
    CAnchoredEffectLevel(qrngame::CGameCore* core, const SAnchoredRow& row);
    bool IsActive() const { return active_; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    const SAnchoredRow& row_;
    bool active_ = false;
};

class CLevel_15_Hog : public CAnchoredEffectLevel {
public:
    explicit CLevel_15_Hog(qrngame::CGameCore* core);
};
class CLevel_41 : public CAnchoredEffectLevel {
public:
    explicit CLevel_41(qrngame::CGameCore* core);
};
class CLevel_53 : public CAnchoredEffectLevel {
public:
    explicit CLevel_53(qrngame::CGameCore* core);
};

class CLevel_26 : public CScriptLevel {
public:
    static constexpr int kPairs = 11;
    explicit CLevel_26(qrngame::CGameCore* core);
    ~CLevel_26() override;

    bool InitBack(CBaseEpisod* episode, CBaseBack* parent) override;
    void RenderCustomObject(SBackObject& record) override;

    // Effect i of pair k (0 first file, 1 second); null when its file did not load.
    ParticleEngine::CParticleEffect* Effect(int pair, int which) const;
    bool IsActive() const { return active_; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    struct SDust {
        std::unique_ptr<ParticleEngine::CParticleEffect> effect;
        bool loaded = false;
        std::wstring anchor;  // looked up when used: the scene may have been unloaded since
    };
    std::array<SDust, 2 * kPairs> dust_;
    bool active_ = false;
};
