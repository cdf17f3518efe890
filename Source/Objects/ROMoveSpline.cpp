// The spline mover (see ROMoveSpline.h).
#include "Objects/ROMoveSpline.h"

#include <algorithm>
#include <cmath>

#include "Common/GameRandom.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WideFormat.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/PointObject3D.h"
#include "QRNGame/StaticObject3D.h"

namespace {

using qrnmath::Vec3f;

float Length(const Vec3f& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The unit vector of v; v itself when it has (almost) no length.
Vec3f Unit(const Vec3f& v) {
    const float length = Length(v);
    return length > 1e-6f ? v / length : v;
}

// Drops the height, so headings stay level and segment lengths are measured along the ground.
Vec3f Horizontal(const Vec3f& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

CROMoveSpline::CROMoveSpline(qrngame::CGameCore* core) : CSceneEffect(core) {}

CROMoveSpline::~CROMoveSpline() = default;

int CROMoveSpline::PointCount() const { return path_ ? path_->GetCountPoint() : 0; }

// Needs a loaded path; callers test path_ or PointCount() first.
Vec3f CROMoveSpline::Point(int index) const { return path_->GetPoint(index, true); }

// The point the current segment leads to. On a closed path of 5 points, segment 4 going forward
// leads to point 0 and segment 0 going backward leads to point 4. On an open path the end is
// prolonged by one unit along the heading, so there is still a direction to follow.
Vec3f CROMoveSpline::NextPoint() const {
    const int next = segment_ + direction_;
    if (next >= 0 && next < PointCount()) return Point(next);
    if (loop_) return next < 0 ? Point(PointCount() - 1) : Point(0);
    return Point(segment_) + heading_;
}

// Blends from minScale_ at the path's lowest point to maxScale_ at its highest: heights 0 to 10
// and scales 0.5 to 1.5 give 0.7 at y = 2. A path that is flat to within 0.01 takes the mean,
// which also avoids dividing by almost nothing.
float CROMoveSpline::ScaleAt(float y) const {
    if (highestY_ - lowestY_ > 0.01f) {
        const float h = std::clamp((y - lowestY_) / (highestY_ - lowestY_), 0.0f, 1.0f);
        return minScale_ * (1.0f - h) + maxScale_ * h;
    }
    return (minScale_ + maxScale_) / 2.0f;
}

float CROMoveSpline::DrawPause() const { return timeStop1_ + (timeStop2_ - timeStop1_) * Rand01(); }

// segment_ is the index of the point being left, so a backward run begins at the last point.
void CROMoveSpline::PickDirection() {
    direction_ = (GameRand() & 1) ? -1 : 1;
    segment_ = direction_ > 0 ? 0 : PointCount() - 1;
}

int CROMoveSpline::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    if (render) seting_ = render->GetRenderSetingID(L"MT_TEXTURE_ALPHA_CULL_NONE");
    std::wstring modelFile = sceneFile, modelName, splineFile, splineName, textureBase;
    TiXmlElement* model = FirstChildElementUpper(properties, "Model");
    ReadText(model, "Model", modelName);
    ReadText(model, "FileModel", modelFile);
    splineName = modelName;
    splineFile = modelFile;
    // Unless FileSpline says otherwise, the path's file is the model's file with its last
    // character changed to P: "a.SM" becomes "a.SP".
    if (!splineFile.empty()) splineFile.back() = L'P';
    ReadText(model, "Spline", splineName);
    ReadText(model, "FileSpline", splineFile);
    ReadInt(model, "CountKadr", frameCount_);
    if (frameCount_ > kMaxFrames || frameCount_ < 1) {
        QRN_LOG_WARNING(L"Effect %s of %s: CountKadr %d is outside 1 to %d; clamped.", NameObj().c_str(),
                        AnimFile().c_str(), frameCount_, kMaxFrames);
        // At least 1, because Update clamps the frame index to frameCount_ - 1; at most
        // kMaxFrames, because the count indexes textures_ and frames_.
        frameCount_ = std::clamp(frameCount_, 1, kMaxFrames);
    }
    ReadFloat(model, "TimeAnim", timeAnim_);
    // Written as a negation so that a NaN is replaced too. Update divides by this value.
    if (!(timeAnim_ > 0.0f)) timeAnim_ = 1.0f;
    ReadFloat(model, "Alpha", alpha_);
    ReadInt(model, "zEnable", zEnable_);
    if (ReadText(model, "Texture", textureBase) && render) {
        // In texture mode a single model is loaded and its texture is swapped; otherwise every
        // frame is a model of its own. Texture files are numbered from 1, so a base of "fire" with
        // three frames loads fire1.tga to fire3.tga.
        textureMode_ = 1;
        for (int i = 0; i < frameCount_; ++i)
            render->LoadTexture(textureBase + std::to_wstring(i + 1) + L".tga", textures_[static_cast<size_t>(i)],
                                (flags & 2) != 0, false);
    }

    TiXmlElement* move = FirstChildElementUpper(properties, "Move");
    float timeMove = timeMove_;
    if (ReadFloat(move, "TimeMove", timeMove)) {
        if (timeMove > 0.0f) {
            timeMove_ = timeMove;
        } else {
            QRN_LOG_WARNING(L"Effect %s of %s: TimeMove %g is not above 0; %g is kept.", NameObj().c_str(),
                            AnimFile().c_str(), static_cast<double>(timeMove), static_cast<double>(timeMove_));
        }
        // TimeMove is the time for one segment, not for the whole path: 4 gives a rate of 0.25
        // segments per time unit.
        rate_ = 1.0f / timeMove_;
    }
    ReadInt(move, "Loop", loop_);
    ReadInt(move, "Rand", rand_);
    ReadFloat(move, "MaxScale", maxScale_);
    ReadFloat(move, "MinScale", minScale_);
    ReadFloat(move, "TimeStop1", timeStop1_);
    ReadFloat(move, "TimeStop2", timeStop2_);
    ReadInt(move, "SmoothDir", smoothDir_);
    ReadInt(move, "UpKoef", upKoef_);
    // Only an Infinity that is present and 0 starts the mover here; otherwise runState_ keeps the
    // value it had.
    if (ReadInt(move, "Infinity", infinity_) && infinity_ == 0) runState_ = kRunning;

    const unsigned long modelFlags = flags | 8;
    const int models = textureMode_ ? 1 : frameCount_;
    for (int i = 0; i < models; ++i) {
        std::wstring name = modelName;
        // Numbered with at least two digits from 01, as in name01 and name12. A single frame uses
        // the bare name.
        if (!textureMode_ && frameCount_ > 1) name += qrncore::FormatWide(L"%.2d", i + 1);
        qrngame::CStaticObject3D* frame = LoadOwnedModel(modelFile, name, modelFlags);
        frames_[static_cast<size_t>(i)] = frame;
        if (!frame) continue;
        frame->SetRender2D(0);
        frame->GetMesh()->SetAllSmooth(0);
        frame->GetMesh()->SetAlphaAll(alpha_);
    }

    path_ = std::make_unique<qrngame::CPointObject3D>(GetCore());
    // Two points are the least the rest can work with: Reset reads Point(1), and the start segment
    // below is clamped to points - 2.
    if (EngineFailed(LoadReported([&] { return path_->LoadModel(splineFile, splineName, flags | 9, 0); })) ||
        path_->GetCountPoint() < 2) {
        QRN_LOG_WARNING(L"Effect %s of %s: path %s of %s is missing or has fewer than 2 points; the figure "
                        L"stays still.",
                        NameObj().c_str(), AnimFile().c_str(), splineName.c_str(), splineFile.c_str());
        path_.reset();
        return 1;
    }
    highestY_ = lowestY_ = Point(0).y;
    for (int i = 1; i < PointCount(); ++i) {
        highestY_ = std::max(highestY_, Point(i).y);
        lowestY_ = std::min(lowestY_, Point(i).y);
    }

    frameIndex_ = 0;
    animTime_ = 0.0f;
    segment_ = 0;
    t_ = 0.0f;
    direction_ = 1;
    if (rand_) PickDirection();
    // Must come before DrawPause, so that a closed path gets a pause of 0.
    if (loop_) timeStop1_ = timeStop2_ = 0.0f;
    pause_ = DrawPause();
    elapsed_ = 0.0f;
    // A random place along the path (or in the pause before it).
    const int points = PointCount();
    // With 5 points, timeMove_ 2 and a pause of 3, `a` lies between 0 and 13. A draw of 8 is past
    // the pause and gives segment (8 - 3) / 2 = 2; a draw of 1 is still in the pause, so elapsed_
    // stays 0 and the quotient is clamped to segment 0.
    const float a = Rand01() * (static_cast<float>(points) * timeMove_ + pause_);
    if (pause_ < a) elapsed_ = pause_;
    segment_ = std::clamp(static_cast<int>((a - pause_) / timeMove_), 0, points - 1);
    // Keeps a neighbour in the direction of travel, so that the segment runs between two real
    // points.
    segment_ = direction_ < 0 ? std::max(segment_, 1) : std::min(segment_, points - 2);
    // A negative length marks that there is no earlier segment, and StepPath then uses the nominal
    // speed.
    previousLength_ = currentLength_ = -1.0f;
    Update(0.0f, nullptr);
    return 0;
}

// An object that is not a geometry object casts to null, which also lets go of the one driven
// before. The driven object is not owned; ForgetObject must be told when it goes, or the pointer
// would dangle.
void CROMoveSpline::SetObject(qrngame::CBaseObject* object) {
    driven_ = dynamic_cast<qrngame::CBaseGeometryObject*>(object);
    if (driven_) driven_->SetRender2D(0);
}

void CROMoveSpline::ForgetObject(qrngame::CBaseObject* gone) {
    if (gone && gone == driven_) driven_ = nullptr;
}

// 2 goes on from the present place, any other number starts again from the first point. Either way
// the mover then stops at the end of this pass.
void CROMoveSpline::Command(int n) {
    if (n != 2) Reset();
    runState_ = kOnePass;
}

void CROMoveSpline::Reset() {
    segment_ = 0;
    t_ = 0.0f;
    direction_ = 1;
    frameIndex_ = 0;
    animTime_ = 0.0f;
    // Puts the pause just behind the mover. Inside a pause, Update would stop a one-pass run on
    // its very first step.
    elapsed_ = pause_ + 0.001f;
    if (!path_) return;
    position_ = Point(0);
    const Vec3f toNext = Horizontal(Point(1) - position_);
    heading_ = Unit(toNext);
    currentLength_ = Length(toNext);
    scale_ = ScaleAt(position_.y);
    if (frames_[0]) Place(*frames_[0], true);
    if (driven_) Place(*driven_, true);
}

// 1 stops in any case; other numbers stop only a mover whose infinity_ is 0.
int CROMoveSpline::Stop(int n) {
    if (n == 1 || infinity_ == 0) runState_ = kStopped;
    return 0;
}

// Scales the width and depth but not the height. A heading of almost no length is not passed on,
// so the object keeps its old direction. The up vector turns over on a backward run: upKoef_ 1
// gives -1.
void CROMoveSpline::Place(qrngame::CBaseGeometryObject& object, bool scaleIt) const {
    if (scaleIt) object.SetScale(scale_, 1.0f, scale_);
    object.SetPosition3D(position_);
    if (smoothDir_ && Length(heading_) > 1e-6f) object.SetDirection3D(heading_);
    object.SetUp3D(0.0f, static_cast<float>(direction_ < 0 ? -upKoef_ : upKoef_), 0.0f);
}

// One step in fixed order: the pause, the animation frame, the path, then the placement of what is
// shown. Each stage can end the step early, so what follows relies on the mover being neither
// paused nor stopped.
int CROMoveSpline::Update(float dt, qrngame::CMouseCursor*) {
    if (runState_ == kStopped) return 0;
    if (!loop_ && elapsed_ < pause_) {
        elapsed_ += dt;
        // A one-pass run does not sit out a pause; meeting one ends it.
        if (runState_ == kOnePass) {
            runState_ = kStopped;
            return 0;
        }
        if (elapsed_ < pause_) return 0;
    }
    animTime_ += dt / timeAnim_;
    while (animTime_ > 1.0f) animTime_ -= 1.0f;
    // The small subtraction keeps a full cycle inside the range: with 4 frames, animTime_ 1.0
    // gives 3.999 and so frame 3, and the slightly negative value at 0 truncates to frame 0.
    frameIndex_ = std::clamp(static_cast<int>(static_cast<float>(frameCount_) * animTime_ - 0.001f), 0,
                             frameCount_ - 1);
    if (textureMode_) {
        if (frames_[0]) frames_[0]->GetMesh()->SetTexture(0, 0, &textures_[static_cast<size_t>(frameIndex_)]);
        // Only frames_[0] exists in texture mode, so once the texture is chosen the index goes
        // back to the model that is placed and drawn.
        frameIndex_ = 0;
    }
    if (path_) StepPath(dt);
    if (runState_ == kStopped) return 0;
    if (qrngame::CStaticObject3D* frame = frames_[static_cast<size_t>(frameIndex_)]) Place(*frame, true);
    // Gets only scale and position here; its direction and up vector are set through Place in
    // Reset.
    if (driven_) {
        driven_->SetScale(scale_, 1.0f, scale_);
        driven_->SetPosition3D(position_);
    }
    return 0;
}

void CROMoveSpline::StepPath(float dt) {
    const float nominal = rate_;
    speed_ = nominal;
    // Carries the ground speed over a corner, then eases back to the nominal rate within the first
    // 0.4 of the segment. Previous length 6, current length 4 and a rate of 0.5 give a carried
    // rate of 0.75; at t_ = 0.2, g is 0.5 and the speed 0.625. The cap of twice the nominal rate
    // keeps a very short segment from being rushed through.
    if (previousLength_ > 0.1f) {
        const float carried =
            currentLength_ > 0.1f ? std::min(previousLength_ * nominal / currentLength_, 2.0f * nominal) : nominal;
        const float g = std::min(t_ / 0.4f, 1.0f);
        speed_ = (1.0f - g) * carried + g * nominal;
    }
    t_ += dt * speed_;
    const int points = PointCount();
    if (t_ > 1.0f) {
        // The finished segment's length and heading are saved before the end of this method
        // overwrites them. A call finishes at most one segment, and what t_ has over 1 counts
        // towards the next.
        previousLength_ = currentLength_;
        previousHeading_ = heading_;
        segment_ += direction_;
        t_ -= 1.0f;
        if (!loop_) {
            // True on reaching the end point in either direction: with 5 points, 4 going forward
            // or 0 going backward.
            if (segment_ < 1 || segment_ >= points - 1) {
                if (runState_ == kOnePass) {
                    runState_ = kStopped;
                    // Leaves before the new position is worked out, so the figure stays where the
                    // last step put it.
                    return;
                }
                segment_ = 0;
                // Zero lengths keep the old pass's speed from carrying into the new one, and the
                // previous heading set below does the same for its direction.
                previousLength_ = currentLength_ = 0.0f;
                direction_ = 1;
                if (rand_) PickDirection();
                pause_ = DrawPause();
                elapsed_ = 0.0f;
                previousHeading_ = Unit(NextPoint() - Point(segment_));
            }
        } else {
            bool wrapped = false;
            // A closed path has as many segments as points, the last leading back to the first, so
            // the index wraps only after it has passed the end.
            if (segment_ >= points) {
                segment_ = 0;
                wrapped = true;
            } else if (segment_ < 0) {
                segment_ = points - 1;
                wrapped = true;
            }
            // Unlike on an open path, the position is still computed below; Update then sees the
            // stop and leaves the objects unplaced.
            if (wrapped && runState_ == kOnePass) runState_ = kStopped;
        }
    }
    const Vec3f from = Point(segment_);
    const Vec3f to = NextPoint();
    // Only the heading blend is limited to 1; the position uses t_ itself, which a long step can
    // leave above 1.
    const float w = std::min(t_, 1.0f);
    position_ = from * (1.0f - t_) + to * t_;
    const Vec3f flat = Horizontal(to - from);
    // Opposite headings blend through zero half-way: the blend is made a
    // unit vector again, and a (near) zero one keeps the last heading.
    const Vec3f blended = previousHeading_ * (1.0f - w) + Unit(flat) * w;
    // The turn is spread over the whole segment: from (1,0,0) to (0,0,1), half-way gives
    // (0.5,0,0.5) and, made a unit vector, about (0.71,0,0.71).
    if (Length(blended) > 1e-4f) heading_ = Unit(blended);
    currentLength_ = Length(flat);
    scale_ = ScaleAt(position_.y);
}

// Draws the mesh directly with seting_ instead of through the model's own Render, so the world
// matrix has to be set here first.
void CROMoveSpline::DrawFrame(qrngame::CStaticObject3D& model) {
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    if (!render) return;
    render->SetTransform(qrncore::D3DTS_WORLD, model.GetTempMatrix3D());
    render->BindRenderSeting(seting_, 1, 0);
    render->RenderMeshEx(*model.GetMesh(), 0, 1, 1, 1);
}

int CROMoveSpline::Render() {
    // Without a path the mover stays still and hidden, closed path or not.
    if (IsPausing() || !path_) return 0;
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    if (zEnable_ && render) render->SetZEnable(1);
    // A driven object takes the place of the mover's own frames; only one of the two is drawn.
    if (driven_) {
        driven_->SetPosition3D(position_);
        driven_->Render();
    } else if (qrngame::CStaticObject3D* frame = frames_[static_cast<size_t>(frameIndex_)]) {
        // Once stopped, the frame stays where it was last placed.
        if (runState_ != kStopped) frame->SetPosition3D(position_);
        DrawFrame(*frame);
    }
    if (zEnable_ && render) render->SetZEnable(0);
    return 0;
}

// The Alpha from the properties acts as a factor: 0.8 there and 0.5 here give 0.4. All frames get
// it, as any of them may be shown next.
void CROMoveSpline::SetAlpha(float alpha) {
    for (qrngame::CStaticObject3D* frame : frames_)
        if (frame) frame->GetMesh()->SetAlphaAll(alpha * alpha_);
    if (driven_) driven_->SetAlpha(alpha * alpha_);
}

int CROMoveSpline::Load(unsigned long flags) {
    CSceneEffect::Load(flags);
    // The driven object belongs to someone else and is not reached through the owned models, so
    // loading, unloading and transforms are passed on to it separately.
    if (driven_) driven_->Load(flags);
    return 1;
}

int CROMoveSpline::UnLoad(unsigned long flags) {
    CSceneEffect::UnLoad(flags);
    if (driven_) driven_->UnLoad(flags);
    return 1;
}

void CROMoveSpline::LoadTransformForMesh() {
    CSceneEffect::LoadTransformForMesh();
    if (driven_) driven_->LoadTransformForMesh();
}

void CROMoveSpline::UpdateTempMatrix() {
    CSceneEffect::UpdateTempMatrix();
    if (driven_) driven_->SetWorldMatrix3D(GetTempMatrix3D());
}

int CROMoveSpline::Release(int flags) {
    driven_ = nullptr;
    frames_.fill(nullptr);
    path_.reset();
    for (qrncore::CTexture& texture : textures_) texture.Release(0);
    // LoadProperties only ever turns this on, so without the reset a reload that names no Texture
    // would stay in texture mode.
    textureMode_ = 0;
    return CSceneEffect::Release(flags);
}
