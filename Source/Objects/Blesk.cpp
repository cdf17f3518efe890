/*
 * Loads one small mesh and a point model, turns each point into a record with its own state
 * machine, and draws the mesh once per record. LoadProperties calls ReadPhases before it fills the
 * points, because their first size, alpha and wait come from the ranges read there. Update then
 * moves each point on through Step, which draws new random targets when a phase changes and leaves
 * the world matrix to Place. Render uses those matrices and alphas as they stand, and
 * UpdateTempMatrix places all points again when the effect's own matrix changes.
 */
#include "Objects/Blesk.h"

#include <algorithm>
#include <cmath>

#include "Common/GameRandom.h"
#include "Objects/EffectMesh.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"

namespace {

// Points read from a point model: every vertex.
constexpr unsigned long kPointModelFlags = 0x0FFFFFFF;
// Part of a phase over which the spin speed eases into the next phase's.
constexpr float kEase = 0.1f;

// A range's pair read from `element`: times and waits never below 0, a
// maximum never below its minimum.
void Order(CBlesk::SRange& range) { range.max = std::max(range.max, range.min); }

// Times are raised to 0 before they are ordered, so a pair of 2 and -1 becomes 2 and 2. Speeds are
// only ordered: a negative one stays and turns the sparkle the other way.
void ReadTimes(const TiXmlElement* element, CBlesk::SRange& time, CBlesk::SRange& speed) {
    CSceneEffect::ReadFloat(element, "MinTime", time.min);
    CSceneEffect::ReadFloat(element, "MaxTime", time.max);
    time.min = std::max(time.min, 0.0f);
    time.max = std::max(time.max, 0.0f);
    Order(time);
    CSceneEffect::ReadFloat(element, "MinSpeed", speed.min);
    CSceneEffect::ReadFloat(element, "MaxSpeed", speed.max);
    Order(speed);
}

// Linear blend, not clamped, so the callers keep u between 0 and 1: Mix(2, 6, 0.25) is 3.
float Mix(float from, float to, float u) { return u * to + (1.0f - u) * from; }

}  // namespace

// Equal limits take no number from the generator.
float CBlesk::SRange::Draw() const { return max > min ? min + Rand01() * (max - min) : min; }

CBlesk::CBlesk(qrngame::CGameCore* core) : CMeshEffect(core) {}

// The four elements are looked up before a single field is written, so a missing one fails the
// load with the ranges untouched.
bool CBlesk::ReadPhases(TiXmlElement* properties) {
    struct SPhase {
        const char* name;
        const wchar_t* missing;
    };
    TiXmlElement* found[4] = {};
    const SPhase phases[4] = {{"Point", L"No find teg Point"},
                              {"Begin", L"No find teg Begin"},
                              {"Center", L"No find teg Center"},
                              {"End", L"No find teg End"}};
    for (int i = 0; i < 4; ++i) {
        found[i] = FirstChildElementUpper(properties, phases[i].name);
        if (!found[i]) {
            QRN_LOG_ERROR(L"%s (effect %s of %s)", phases[i].missing, NameObj().c_str(), AnimFile().c_str());
            return false;
        }
    }
    const TiXmlElement* point = found[0];
    ReadFloat(point, "BaseScale", baseScale_);
    if (baseScale_ < 0.0f) baseScale_ = 0.1f;
    const bool minScaleRead = ReadFloat(point, "MinScale", scale_.min);
    ReadFloat(point, "MaxScale", scale_.max);
    // Zero counts as unset here and becomes 1, whereas a base scale of 0 is kept.
    if (scale_.min <= 0.0f) scale_.min = 1.0f;
    if (scale_.max <= 0.0f) scale_.max = 1.0f;
    // Only a minimum that was read is raised to the base size. With BaseScale 2, a MinScale of 0.5
    // becomes 2, and Order then lifts a MaxScale of 1.5 to 2 as well.
    if (minScaleRead) scale_.min = std::max(scale_.min, baseScale_);
    Order(scale_);
    ReadFloat(point, "BaseAlpha", baseAlpha_);
    baseAlpha_ = std::clamp(baseAlpha_, 0.0f, 1.0f);
    const bool minAlphaRead = ReadFloat(point, "MinAlpha", peakAlpha_.min);
    ReadFloat(point, "MaxAlpha", peakAlpha_.max);
    peakAlpha_.min = std::clamp(peakAlpha_.min, 0.0f, 1.0f);
    if (minAlphaRead) peakAlpha_.min = std::max(peakAlpha_.min, baseAlpha_);
    peakAlpha_.max = std::max(peakAlpha_.max, 0.0f);
    Order(peakAlpha_);
    ReadFloat(point, "MinDeltaTime", wait_.min);
    ReadFloat(point, "MaxDeltaTime", wait_.max);
    if (wait_.min < 0.0f) wait_.min = 0.0f;
    // A negative maximum becomes 1, not 0, so limits of -1 and -1 give a random wait between 0 and
    // 1.
    if (wait_.max < 0.0f) wait_.max = 1.0f;
    Order(wait_);
    ReadInt(found[1], "Scale", beginScale_);
    ReadTimes(found[1], beginTime_, beginSpeed_);
    ReadTimes(found[2], centerTime_, centerSpeed_);
    ReadInt(found[3], "Scale", endScale_);
    ReadTimes(found[3], endTime_, endSpeed_);
    return true;
}

// Returns -1 when the mesh fails, NamePoint is missing or a phase is missing. The early returns of
// 0 come before points_ is filled, which leaves Update and Render nothing to go through.
int CBlesk::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    const EEffectMesh mesh = LoadOwnMesh(properties, sceneFile, flags, L"Load blesk model.");
    if (mesh == EEffectMesh::Failed) return -1;
    if (mesh == EEffectMesh::NotLoaded) return 0;
    std::wstring pointFile, pointName;
    if (!ReadText(properties, "NamePoint", pointFile)) {
        QRN_LOG_ERROR(L"No find attribute  NamePoint (effect %s of %s)", NameObj().c_str(), AnimFile().c_str());
        return -1;
    }
    qrncore::CMesh pointModel;
    qrncore::CRenderSystem* render = EffectRender(*this);
    const bool named = ReadText(properties, "NameModelPoint", pointName);
    const long loaded = LoadReported([&] {
        return named ? render->LoadMesh(pointFile, pointModel, pointName, kPointModelFlags, 0)
                     : render->LoadMesh(pointFile, pointModel, 0, kPointModelFlags, 0);
    });
    if (EngineFailed(loaded)) {
        // No points: a warning, and an effect that draws nothing.
        QRN_LOG_WARNING(L"Load blesk point model. (%s of %s, effect %s of %s)", pointName.c_str(),
                        pointFile.c_str(), NameObj().c_str(), AnimFile().c_str());
        return 0;
    }
    if (!ReadPhases(properties)) return -1;
    const int count = pointModel.GetCountPoint();
    // Sparkles take x and z from the point model but y from the drawn mesh, so they share one
    // depth whatever the points' own y is.
    const float planeY = mesh_.GetTransform().m[3][1];
    // A negative count would turn into a huge size_t, hence the floor at 0.
    points_.resize(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        SPoint& point = points_[static_cast<size_t>(i)];
        const qrnmath::Vec3f at = pointModel.GetPoint(i, false);
        point.local = qrnmath::Mat4f::Translation(at.x, planeY, at.z);
        point.world = point.local;
        point.sparkle = qrnmath::Mat4f::Scaling(baseScale_, 1.0f, baseScale_);
        point.alpha = baseAlpha_;
        // Differing limits let state 0 draw a random wait on the first Step. Equal limits spread
        // the starts over one wait instead: four points with a wait of 2 begin after 0, 0.5, 1 and
        // 1.5 seconds.
        if (wait_.max > wait_.min) {
            point.state = 0;
        } else {
            point.state = 1;
            point.duration = static_cast<float>(i) * wait_.min / static_cast<float>(count);
        }
    }
    // State 0 returns from Step without placing the point, so the effect's matrix has to be
    // applied here for the first frame.
    UpdateTempMatrix();
    return 0;
}

// Puts the ranges and scales back to their initial values in the class, so a second load does not
// inherit limits from the first.
int CBlesk::Release(int flags) {
    mesh_.Release();
    points_.clear();
    scale_ = {1, 1}, wait_ = {0, 0}, peakAlpha_ = {1, 1};
    beginTime_ = centerTime_ = endTime_ = {};
    beginSpeed_ = centerSpeed_ = endSpeed_ = {1, 1};
    beginScale_ = 1, endScale_ = 0;
    baseAlpha_ = 0.0f, baseScale_ = 0.1f, alpha_ = 1.0f;
    return CMeshEffect::Release(flags);
}

// Row-vector order: size and spin act about the sparkle's own origin, then it moves to its point,
// then the effect's matrix applies. With the first two swapped, a scale of 0.1 would pull a point
// at x = 10 to x = 1.
void CBlesk::Place(SPoint& point) const { point.world = point.sparkle * point.local * GetTempMatrix3D(); }

// Sets alpha and scale to their exact targets, since the last blend of Begin normally stops a
// little short of them.
void CBlesk::StartCenter(SPoint& point, float spin) {
    point.state = 4;
    point.alpha = point.alphaTo;
    point.scale = point.scaleTo;
    point.spin = spin;
    point.duration = centerTime_.Draw();
    point.timer = 0.0f;
}

// Makes at most one phase change per call, and time left over at the change is dropped. A return
// skips the matrix rebuild at the end; a break goes through it.
void CBlesk::Step(SPoint& point, float dt) {
    switch (point.state) {
    case 0:
        point.duration = wait_.Draw();
        point.timer = 0.0f;
        point.state = 1;
        return;
    case 1:
        point.timer += dt;
        if (point.timer < point.duration) return;
        point.state = 2;
        point.timer = 0.0f;
        point.alphaFrom = point.alpha = baseAlpha_;
        point.alphaTo = peakAlpha_.Draw();
        point.spin = beginSpeed_.Draw();
        // The sign of beginScale_ picks the direction. With a base of 0.1 and a drawn size of 1.5,
        // positive grows from 0.1 to 1.5, negative shrinks from 1.5 to 0.1, and zero stays at 0.1.
        point.scaleFrom = point.scaleTo = baseScale_;
        if (beginScale_ > 0) point.scaleTo = scale_.Draw();
        if (beginScale_ < 0) point.scaleFrom = scale_.Draw();
        point.scale = point.scaleFrom;
        point.duration = beginTime_.Draw();
        point.angle = 0.0f;
        point.sparkle = qrnmath::Mat4f::Scaling(point.scale, 1.0f, point.scale);
        Place(point);
        return;
    case 2:
        point.timer += dt;
        if (point.timer >= (1.0f - kEase) * point.duration) {
            // Tested before the divisions below, so a zero duration or a long dt goes straight to
            // Center.
            if (point.timer >= point.duration) {
                StartCenter(point, centerSpeed_.Draw());
                break;
            }
            point.state = 3;
            point.speedFrom = point.spin;
            // Kept in speedTo so that state 3 hands this same speed to StartCenter instead of
            // drawing another.
            point.speedTo = centerSpeed_.Draw();
            const float v = 1.0f - (point.duration - point.timer) / (kEase * point.duration);
            point.spin = Mix(point.speedFrom, point.speedTo, v);
        }
        point.alpha = Mix(point.alphaFrom, point.alphaTo, point.timer / point.duration);
        point.scale = Mix(point.scaleFrom, point.scaleTo, point.timer / point.duration);
        break;
    case 3:
        point.timer += dt;
        if (point.timer >= point.duration) {
            StartCenter(point, point.speedTo);
        } else {
            point.alpha = Mix(point.alphaFrom, point.alphaTo, point.timer / point.duration);
        }
        break;
    case 4:
        point.timer += dt;
        if (point.timer >= point.duration) {
            point.state = 5;
            point.speedFrom = point.spin;
            point.speedTo = endSpeed_.Draw();
            point.alphaFrom = point.alpha;
            point.alphaTo = baseAlpha_;
            // Here a negative endScale_ shrinks to the base size, a positive one heads for a newly
            // drawn size, and zero holds the present size.
            point.scaleFrom = point.scaleTo = point.scale;
            if (endScale_ > 0) point.scaleTo = scale_.Draw();
            if (endScale_ < 0) point.scaleTo = baseScale_;
            point.duration = endTime_.Draw();
            point.timer = 0.0f;
        }
        break;
    default:  // 5 and 6: End
        point.timer += dt;
        // The spin eases over the first tenth, 0.3 seconds of a 3 second End. A zero duration
        // fails this test and ends the phase in the next branch, before a division.
        if (point.state == 5 && point.timer < kEase * point.duration) {
            point.spin = Mix(point.speedFrom, point.speedTo, point.timer / (kEase * point.duration));
        } else if (point.timer >= point.duration) {
            point.state = 0;
            point.alpha = baseAlpha_;
            // The matrix built from this size stays in use through the next wait, because states 0
            // and 1 leave it alone until the new flare.
            point.scale = point.scaleTo;
            break;
        } else if (point.state == 5) {
            point.state = 6;
            point.spin = point.speedTo;
        }
        point.alpha = Mix(point.alphaFrom, point.alphaTo, point.timer / point.duration);
        point.scale = Mix(point.scaleFrom, point.scaleTo, point.timer / point.duration);
        break;
    }
    // The angle is in radians: a spin of 2 over 0.05 seconds adds 0.1. Only the x and z rows carry
    // the scale; y keeps its length.
    point.angle += dt * point.spin;
    const float c = std::cos(point.angle), s = std::sin(point.angle);
    point.sparkle = qrnmath::Mat4f::Identity();
    point.sparkle.m[0][0] = c * point.scale, point.sparkle.m[0][2] = s * point.scale;
    point.sparkle.m[2][0] = -s * point.scale, point.sparkle.m[2][2] = c * point.scale;
    Place(point);
}

int CBlesk::Update(float dt, qrngame::CMouseCursor*) {
    for (SPoint& point : points_) Step(point, dt);
    return 0;
}

int CBlesk::Render() {
    qrncore::CRenderSystem* render = EffectRender(*this);
    if (!render || mesh_.IsEmpty()) return 0;
    for (const SPoint& point : points_) {
        if (point.state == 0 && baseAlpha_ == 0.0f) continue;
        // All points share mesh_, so its alpha must be set again just before each draw. A point at
        // 0.8 in an effect at 0.5 is drawn at 0.4.
        mesh_.SetAlphaAll((point.state == 0 ? baseAlpha_ : point.alpha) * alpha_);
        render->SetTransform(qrncore::D3DTS_WORLD, point.world);
        render->RenderMesh(mesh_, 0, 1);
    }
    return 0;
}

void CBlesk::UpdateTempMatrix() {
    // Goes first because Place multiplies by the effect's matrix.
    CMeshEffect::UpdateTempMatrix();
    for (SPoint& point : points_) Place(point);
}


