// CSimpleFrameAnim: a flip book of models. One of a sequence of frame models
// is drawn at a time, chosen by a play position 0..1 that runs forwards,
// backwards, looped or up and down. The frames move, turn, scale and fade as
// one object; optional hit models, one per frame, test a click against the
// pose on screen.
//
// Files: SimpleFrameAnim.cpp (play, placement, drawing),
// SimpleFrameAnimLoad.cpp (the effect entry and the frames file).
//
// A scene creates it from its effect file (FRAME_ANIM); scripts create it
// themselves and load a frames file (LoadAnimationFile), see
// docs/formats.md "Frames files".
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Objects/SceneEffect.h"
#include "QRNCore/Texture.h"

namespace qrngame {
class CTriangleObject3D;
}

class CSimpleFrameAnim : public CSceneEffect {
public:
    enum EPlayMode { kStopped = 0, kForward = 1, kBackward = 2, kLoop = 3, kUpDown = 4 };

    explicit CSimpleFrameAnim(qrngame::CGameCore* core);
    ~CSimpleFrameAnim() override;

    int GetPlayMode() const { return mode_; }
    float GetPosition() const { return position_; }
    int GetFrameIndex() const { return frameIndex_; }
    int GetFrameCount() const { return static_cast<int>(frames_.size()); }

    // Forward once from the start (unless already playing forward); backward
    // once from the end (likewise); looped, up and down, or forward from
    // where it is.
    virtual void Play();
    virtual void PlayBack();
    virtual void PlayLoop();
    virtual void PlayLoopUpDown();
    virtual void Resume();
    // 1 stops at the end, 2 at the start, anything else where it is.
    virtual void StopByType(int n);
    void StopAtStart();
    void StopAtEnd();
    // Scales every frame's x and z by `factor`, mirrored frames kept.
    void SetFacing(float factor);
    void SetFactorSpeed(float speed) { speed_ = speed; }
    // The play position (clamped to 0..1) and the frame nearest to it, as a
    // script that picks frames itself sets them.
    void SetPlayPosition(float position);
    // The hit model of the frame drawn now against a scene point, seen from
    // above.
    int HitTest(qrnmath::Vec3f point);
    // Reads a frames file: false (logged) when it cannot be read; the object
    // then has no frames.
    bool LoadAnimationFile(const std::wstring& path);
    // Frame models from a Frames element (its FileName, a child with
    // ModelName per frame).
    void LoadFrames(const TiXmlElement* element);
    void ClearFrames();
    // Every frame's first draw's reading made now, for a flip book made
    // ahead and first drawn in play.
    void PrepareDraw();
    // The frame drawn now with the texture of the class-wide table's entry
    // `textureName`.
    void RenderCurrentFrame(const std::wstring& textureName);

    using CSceneEffect::Load;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void SetAlpha(float alpha) override;
    int Stop(int flags) override;
    void UpdateTempMatrix() override;
    // The scene's reset puts every frame back where its file places it; a
    // mirrored frame stays mirrored.
    void LoadTransformForMesh() override;
    void SetPosition3D(const qrnmath::Vec3f& position) override;
    void SetPositionX3D(float x) override;
    void SetDirection3D(const qrnmath::Vec3f& direction) override;
    void SetUp3D(const qrnmath::Vec3f& up) override;
    qrnmath::Vec3f GetPosition3D() const override;
    void SetScale(const qrnmath::Vec3f& scale) override;
    qrnmath::Vec3f GetScale() const override;

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    struct SFrame {
        qrngame::CStaticObject3D* model = nullptr;  // owned by the base
        std::array<float, 3> baseScale{1.0f, 1.0f, 1.0f};
        int rank = 0;  // place in its Frames element, pairs it with its hit model
    };

    void AddFrame(const std::wstring& file, const std::wstring& name, bool flipX, int rank, unsigned long flags);
    void LoadHitFrames(const TiXmlElement* element);
    void UpdateFrameIndex();
    const SFrame* CurrentFrame() const;

    static std::map<std::wstring, qrncore::CTexture>& TextureTable();

    int mode_ = kStopped;
    int startMode_ = -1;
    float overlayAlpha_ = 0.0f;
    std::vector<SFrame> frames_;
    std::vector<std::unique_ptr<qrngame::CTriangleObject3D>> hitFrames_;  // by frame, null when missing
    float position_ = 0.0f;
    float speed_ = 0.66f;
    int frameIndex_ = 0;
    bool upDownForward_ = true;
};
