// CROMoveSpline (MOVE_SPLINE): a small animated figure (a gull, a fish, a
// boat) flying along a path given as a point model: segment by segment at
// a set time each, keeping its ground speed into the next segment and
// easing to that segment's own speed, turning to face its way, scaled by
// height, pausing a random time at the path end (hidden) and starting again,
// perhaps the other way round. The figure is a run of frame models, or one
// model whose texture steps through numbered pictures; a play step can hang
// another scene object on the mover instead (not owned).
#pragma once

#include <array>
#include <memory>

#include "Objects/SceneEffect.h"
#include "QRNCore/Texture.h"
#include "QRNMath/Vec3.h"

namespace qrngame {
class CPointObject3D;
}

class CROMoveSpline : public CSceneEffect {
public:
    static constexpr int kMaxFrames = 40;
    // Run states.
    enum { kStopped = 0, kOnePass = 1, kRunning = 2 };

    explicit CROMoveSpline(qrngame::CGameCore* core);
    ~CROMoveSpline() override;

    // The scene object the mover carries instead of its figure (not owned);
    // null drops it.
    void SetObject(qrngame::CBaseObject* object);
    // 2: finish the current pass and stop; any other n: one pass from the
    // start of the path.
    void Command(int n);
    // Back to the path's first point, heading to the second, no pause.
    void Reset();
    // 1 stops at once; with Infinity 0 any n does.
    int Stop(int n) override;
    void ForgetObject(qrngame::CBaseObject* gone) override;

    using CSceneEffect::Load;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void LoadTransformForMesh() override;
    void UpdateTempMatrix() override;
    void SetAlpha(float alpha) override;

    // State, for the scene's draw record and tests.
    const qrnmath::Vec3f& GetPosition() const { return position_; }
    const qrnmath::Vec3f& GetHeading() const { return heading_; }
    int GetSegment() const { return segment_; }
    int GetDirection() const { return direction_; }
    float GetT() const { return t_; }
    float GetScaleNow() const { return scale_; }
    int GetFrameIndex() const { return frameIndex_; }
    int GetRunState() const { return runState_; }
    bool HasPath() const { return path_ != nullptr; }
    // In the end pause: running and not drawn.
    bool IsPausing() const { return runState_ != kStopped && !loop_ && elapsed_ < pause_; }
    // Parameter speed of the last step, segments per second.
    float GetSpeed() const { return speed_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    int PointCount() const;
    qrnmath::Vec3f Point(int index) const;
    qrnmath::Vec3f NextPoint() const;
    float ScaleAt(float y) const;
    float DrawPause() const;
    void PickDirection();
    void Place(qrngame::CBaseGeometryObject& object, bool scaleIt) const;
    void StepPath(float dt);
    void DrawFrame(qrngame::CStaticObject3D& model);

    std::unique_ptr<qrngame::CPointObject3D> path_;
    std::array<qrngame::CStaticObject3D*, kMaxFrames> frames_{};  // owned by the base
    qrngame::CBaseGeometryObject* driven_ = nullptr;
    std::array<qrncore::CTexture, kMaxFrames> textures_;
    int frameCount_ = 1;
    float timeAnim_ = 1.0f;
    float timeMove_ = 0.2f;
    float rate_ = 1.0f;
    int loop_ = 0;
    int rand_ = 1;
    float maxScale_ = 1.0f, minScale_ = 1.0f;
    float timeStop1_ = 1.0f, timeStop2_ = 1.0f;
    int smoothDir_ = 0;
    int upKoef_ = 1;
    float animTime_ = 0.0f;
    int frameIndex_ = 0;
    float t_ = 0.0f;
    int segment_ = 0;
    int direction_ = 1;
    qrnmath::Vec3f position_;
    qrnmath::Vec3f previousHeading_, heading_;
    float previousLength_ = -1.0f, currentLength_ = -1.0f;
    float pause_ = 1.0f, elapsed_ = 0.0f;
    float highestY_ = 0.0f, lowestY_ = 0.0f;
    float scale_ = 1.0f;
    float speed_ = 0.0f;
    int seting_ = -1;
    int infinity_ = 1;
    int textureMode_ = 0;
    int zEnable_ = 0;
    int runState_ = kRunning;
    float alpha_ = 1.0f;
};
