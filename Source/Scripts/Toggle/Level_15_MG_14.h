// CLevel_15_MG_14, the memory game of the loft ("Back_15_MG_14.xml"):
// thirty face-down chips hide fifteen pairs of signs. Two chips turned; a
// pair stays open and glows while the level indicator climbs a notch, a
// wrong pair turns back by itself after a pause. The fifteenth pair runs
// "a_final_effect_b15mg14". The chips are drawn by the script, in the place
// of the "S_Mebel" record.
//
// "a_skip" turns every chip face up and lifts the indicator to the top
// without completing (the skip's own data finishes the scene).
//
// Names, chip NN from 01 to 30: "S_FisjkaIznanka_NN" face down, "S_Znaki_NN"
// face up with its hit mesh "T_Znaki_NN", "S_Povorot_NN" while it turns and
// "S_Podsvetka_NN" its highlight (both optional); the indicator
// "A_Indikator" and its second part "A_Indikator2" (optional). Sounds
// "15_Provorachivaem_fishku", "15_Dve_fishki_zafiksirovalis",
// "15_Dve_fishki_sami_zavernulas".
#pragma once

#include <array>

#include "Scripts/ScriptFrame.h"

namespace qrngame {
class CBaseGeometryObject;
}

class CLevel_15_MG_14 : public CScriptLevel {
public:
    static constexpr int kChips = 30;
    static constexpr int kPairs = 15;
    // Chip i matches chip kPartners[i] (symmetric, fifteen pairs).
    static constexpr std::array<int, kChips> kPartners = {11, 15, 16, 19, 13, 12, 14, 21, 25, 23, 18, 0,  5,  4,  6,
                                                          1,  2,  27, 10, 3,  28, 7,  26, 9,  29, 8,  22, 17, 20, 24};
    // A flip takes a sixth of a second; a wrong pair shows for 1 / 1.7 s.
    static constexpr float kFlipRate = 6.0f;
    static constexpr float kWaitRate = 1.7f;
    static constexpr float kNotch = 24.0f;      // the indicator's climb per pair
    static constexpr float kSkipHeight = 34.0f;  // where a skip leaves it

    struct SChip {
        qrngame::CBaseObject* back = nullptr;       // face down
        qrngame::CBaseObject* turning = nullptr;    // shown while it turns
        qrngame::CBaseObject* sign = nullptr;       // face up
        qrngame::CBaseObject* highlight = nullptr;
        qrngame::CTriangleObject3D* hitMesh = nullptr;  // cleared once matched
        bool glowing = false;
        bool flipping = false;
        bool faceUp = false;
        bool open = false;  // turned up and waiting
        float glow = 0.0f;
        float flip = 0.0f;

        void StartFlip() {
            flipping = true;
            flip = 0.0f;
            open = false;
        }
        void UpdateFlip(float dt);
        void StartGlow() {
            glowing = true;
            glow = 0.0f;
            open = false;
        }
        void UpdateGlow(float dt);
    };

    explicit CLevel_15_MG_14(qrngame::CGameCore* core) : CScriptLevel(core) {}

    // The highlight's alpha at glow progress p, from its present alpha (kept
    // at exactly one half).
    static float GlowAlpha(float p, float current);

    const SChip& Chip(int index) const { return chips_[static_cast<size_t>(index)]; }
    int PairsFound() const { return pairsFound_; }
    int FirstChip() const { return first_; }
    int SecondChip() const { return second_; }
    bool IsBusy() const { return busy_; }
    bool IsWaiting() const { return waiting_; }

    void RenderCustomObject(SBackObject& record) override;

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    struct SIndicatorMove {
        bool running = false;
        float progress = 0.0f, from = 0.0f, to = 0.0f;
    };

    void Start();
    void Skip();
    bool IsClicked(const SChip& chip, qrngame::CMouseCursor* cursor);
    void Choose(qrngame::CMouseCursor* cursor);
    void UpdateGame(float dt, qrngame::CMouseCursor* cursor);
    void MoveIndicator(float dt);
    void MoveIndicatorSkip(float dt);
    void LiftSecond(float amount);

    std::array<SChip, kChips> chips_{};
    qrngame::CBaseGeometryObject* indicator_ = nullptr;
    qrngame::CBaseGeometryObject* indicator2_ = nullptr;
    SIndicatorMove pairMove_, skipMove_;
    float skipStep_ = 0.0f;
    float height_ = 0.0f;  // the indicator's z after the last finished move
    bool skipping_ = false;
    bool busy_ = false;
    bool waiting_ = false;
    float waitTimer_ = 0.0f;
    int first_ = -1, second_ = -1;
    int pairsFound_ = 0;
};
