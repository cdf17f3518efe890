// CAnimObject3D: a named model animation of the model-animation manager
// played through an engine CModelAnimation3D, once or looped, plain or
// blended, placed where the scene file puts the model.
#pragma once

#include <memory>
#include <string>

#include "Objects/SceneEffect.h"

namespace qrngame {
class CModelAnimation3D;
}

class CAnimObject3D : public CSceneEffect {
public:
    explicit CAnimObject3D(qrngame::CGameCore* core);
    ~CAnimObject3D() override;

    // The animation the object's own settings name (looping or once,
    // blended or not).
    virtual void Start();
    // The configured animation once, looped, once blended, looped blended.
    virtual void Play();
    virtual void PlayLoop();
    virtual void PlayBlend();
    virtual void PlayBlendLoop();
    void SetRenderSeting(int subMesh, int setingId);
    // The engine animation's state (0 stopped, 1 playing, 2 ended).
    int IsState() const;
    // Stops it when `flag` is 1, or when it is 0 and the animation does
    // not loop.
    int Stop(int flag) override;

    using CSceneEffect::Load;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void LoadTransformForMesh() override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override;
    void UpdateTempMatrix() override;
    void SetRender2D(int render2D) override;

    const qrngame::CModelAnimation3D* GetAnimation() const { return animation_.get(); }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    int infinity_ = 1;
    int blend_ = 0;
    std::wstring name_;
    qrnmath::Mat4f location_ = qrnmath::Mat4f::Identity();
    std::unique_ptr<qrngame::CModelAnimation3D> animation_;
};
