// CMaxAnim: one node of a key-frame animation (KeyFrame.h) played on an
// object: its position, axes, scale, visibility, texture offset and, where
// the animation carries them, the vertices of its own model. By default it
// drives a model it loads itself; a scene action or a script can make it
// drive another object of the scene (SetObject; that object is not owned).
// It plays once, to the end and holds, or in a loop, and can jump to the end.
//
// Playback states: 1 held at the end, 2 playing once, 3 playing to the end,
// 4 looping, 5 finished (the initial state: drawn only when always visible).
//
// Choices beyond the original: frames e and e + 1 of a step are clamped to
// the table (a negative Speed or a cache whose duration disagrees with its
// frames never reads outside it); an object the scene deletes while it is
// driven is forgotten (ForgetObject); vertex blocks reach at most the own
// model's vertices and are skipped without an own model.
#pragma once

#include <string>

#include "Objects/KeyFrame.h"
#include "Objects/SceneEffect.h"

class CMaxAnim : public CSceneEffect {
public:
    enum EState { kHeld = 1, kPlayOnce = 2, kPlayToEnd = 3, kLoop = 4, kFinished = 5 };

    explicit CMaxAnim(qrngame::CGameCore* core);
    ~CMaxAnim() override;

    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    using CSceneEffect::Load;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    void LoadTransformForMesh() override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return objectAlpha_; }
    void UpdateTempMatrix() override;
    void SetRender2D(int render2D) override;
    // The own model's depth mask, unless finished and not always visible.
    virtual void RenderTruncateTexture();

    // The same load without XML (scripts): the own model, then the node.
    int LoadModelAndAnim(const std::wstring& modelFile, const std::wstring& modelName, const std::wstring& animFile,
                         const std::wstring& nameAnim, unsigned long flags);
    // The frame table from the cache or the XML; 1 on success, 0 without.
    int LoadAnim(const std::wstring& fileAnim, const std::wstring& nameAnim);

    // The object the animation drives (not owned); its SetRender2D(0) is
    // called. Null drives nothing.
    virtual void SetObject(qrngame::CBaseObject* object);
    // 0 once, 1 looped, 2 to the end, 3 jump to the end; others do nothing.
    virtual void PlayByType(int n);
    virtual void StopAnim();
    void PlayOnce() { Start(kPlayOnce); }
    void PlayToEnd() { Start(kPlayToEnd); }
    void PlayLoop() { Start(kLoop); }
    void GoToEnd();
    void SetAlwaysVisible(int alwaysVisible) { alwaysVisible_ = alwaysVisible; }
    // The position of the last interpolated frame.
    qrnmath::Vec3f GetAnimPosition() const { return position_; }

    void ForgetObject(qrngame::CBaseObject* gone) override;

    int GetState() const { return state_; }
    float GetTime() const { return time_; }
    const SKeyFrameTable& GetTable() const { return table_; }
    qrngame::CStaticObject3D* GetOwnModel() const { return ownModel_; }
    qrngame::CBaseGeometryObject* GetDriven() const { return driven_; }
    float GetU() const { return u_; }
    float GetV() const { return v_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void Start(int state);
    void LoadOwnModel(const std::wstring& file, const std::wstring& name, unsigned long flags);
    void ShowFrame();
    void ApplyVertices(int e, int e1, float s);
    bool Drawn() const { return state_ != kFinished || alwaysVisible_ != 0; }

    qrngame::CStaticObject3D* ownModel_ = nullptr;       // owned (through the base)
    qrngame::CBaseGeometryObject* driven_ = nullptr;    // the own model or a scene object
    SKeyFrameTable table_;
    float objectAlpha_ = 1.0f;
    float frameAlpha_ = 1.0f;
    float u_ = 0.0f;
    float v_ = 0.0f;
    float time_ = 0.0f;
    qrnmath::Vec3f position_;
    int state_ = kFinished;
    int alwaysVisible_ = 0;
    int overlayWithNormal_ = 0;
    float overlayAlpha_ = 0.0f;
    float speed_ = 1.0f;
    int rotate_ = 1;
};
