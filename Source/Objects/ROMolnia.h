// CROMolnia: a lightning flash. Up to ten models of the scene flash together
// at random intervals with a fixed pulse (a short full flash, two brightness
// bumps, then a fading tail on the models marked as bolts); a sound (the
// thunder) plays at the start of every flash. The fourth slot's first bump
// is doubled. Letting go of the L key forces the next flash (of a lightning
// with thunder).
#pragma once

#include <array>
#include <string>

#include "Objects/SceneEffect.h"

class CROMolnia : public CSceneEffect {
public:
    static constexpr int kSlots = 10;

    explicit CROMolnia(qrngame::CGameCore* core);

    using CSceneEffect::Load;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void LoadTransformForMesh() override {}
    void SetAlpha(float alpha) override { alpha_ = alpha; }
    float GetAlpha() const override { return alpha_; }
    void GetModelNames(std::vector<std::wstring>& names) override;

    qrngame::CStaticObject3D* GetSlot(int slot) const { return models_[static_cast<size_t>(slot)]; }
    int GetModelCount() const { return count_; }
    float GetClock() const { return clock_; }
    float GetInterval() const { return interval_; }
    float GetIntensity() const { return intensity_; }
    const std::wstring& GetSoundName() const { return sound_; }
    // Puts the clock at `clock` (clock units).
    void SetClock(float clock) { clock_ = clock; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void DrawCycle();
    bool HasSound() const { return sound_.size() >= 2; }

    std::array<qrngame::CStaticObject3D*, kSlots> models_{};  // owned (through the base)
    std::array<float, kSlots> modelAlpha_{};
    std::array<int, kSlots> bolt_{};
    std::wstring sound_;  // any length; fewer than 2 characters: no sound
    float time1_ = 1.0f, time2_ = 1.0f;
    float alpha1_ = 0.5f, alpha2_ = 1.0f;
    float timeKoef_ = 1.0f;
    float clock_ = 0.0f, interval_ = 1.0f, intensity_ = 1.0f;
    float alpha_ = 1.0f;
    int count_ = 0;
};
