// CMorfing: one of two models shown, cross-fading into the other at random
// intervals: a scene object that now and then changes into something else
// and back. Both models are its own, so the scene stops drawing its copies.
//
// Between changes the current model is fully shown until two seconds before
// the next change, then fades linearly into the other one, which becomes the
// current model at full alpha when the change comes. The interval is drawn
// between T1 and T2 from the game's 15-bit generator (Rand01): the C
// library's rand() reaches far beyond the 32767 the interval is scaled by.
// A missing model is skipped everywhere: the other fades out and in alone.
#pragma once

#include "Objects/SceneEffect.h"

class CMorfing : public CSceneEffect {
public:
    explicit CMorfing(qrngame::CGameCore* core);

    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    using CSceneEffect::Load;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return alpha_; }
    void GetModelNames(std::vector<std::wstring>& names) override;

    qrngame::CStaticObject3D* GetModelA() const { return a_; }
    qrngame::CStaticObject3D* GetModelB() const { return b_; }
    int GetCurrent() const { return current_; }
    float GetNextChange() const { return nextChange_; }
    float GetElapsed() const { return elapsed_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    float DrawInterval() const;
    qrngame::CStaticObject3D* Model(int which) const { return which == 0 ? a_ : b_; }

    qrngame::CStaticObject3D* a_ = nullptr;  // owned (through the base)
    qrngame::CStaticObject3D* b_ = nullptr;
    float alpha_ = 1.0f;
    float t1_ = 5.0f;
    float t2_ = 7.0f;
    float nextChange_ = 7.0f;
    float elapsed_ = 0.0f;
    int current_ = 0;  // 0 = A, 1 = B
};
