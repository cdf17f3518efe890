// CROModelAnimatoinList: a still model that, at random intervals, gives way
// to one of up to ten model animations played once; one of them may be kept
// for a scene action (Click), played by PlayDefault.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Objects/SceneEffect.h"

namespace qrngame {
class CModelAnimation3D;
}

class CROModelAnimatoinList : public CSceneEffect {
public:
    static constexpr int kMaxAnimations = 10;

    explicit CROModelAnimatoinList(qrngame::CGameCore* core);
    ~CROModelAnimatoinList() override;

    // Plays the click animation and restarts the random timer; nothing when
    // it did not load.
    virtual void PlayDefault();

    using CSceneEffect::Load;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void SetAlpha(float alpha) override;
    void UpdateTempMatrix() override;

    // -1 while the still model is shown.
    int GetCurrent() const { return current_; }
    float GetCountdown() const { return countdown_; }
    const qrngame::CModelAnimation3D* GetAnimation(int slot) const;

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void StartAnimation(int slot);
    int DrawSlot() const;
    float DrawInterval() const;

    qrngame::CStaticObject3D* still_ = nullptr;  // owned by the base
    float countdown_ = 0.0f;
    float t1_ = 1.0f;
    float t2_ = 2.0f;
    int count_ = 0;
    std::array<std::unique_ptr<qrngame::CModelAnimation3D>, kMaxAnimations> animations_;
    std::array<std::wstring, kMaxAnimations> names_;
    int current_ = -1;
    int click_ = 0;
    int clickAnimation_ = 0;
};
