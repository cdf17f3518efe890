/*
 * Simulates a fixed number of drifting leaves that share a few models. Loading fills models_ and
 * then starts each leaf at a random moment of its crossing; Update works out each position from
 * the leaf's start and elapsed time and restarts the leaf when its time is up. Render places the
 * shared model anew for each leaf. StartLeaf needs at least one model, so loading fails before any
 * leaf exists if there is none.
 */
#include "Objects/ROListopad.h"

#include <cmath>
#include <limits>

#include "Common/GameRandom.h"
#include "QRNCore/Log.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/StaticObject3D.h"

namespace {

// Model-load flag the leaves get beside the caller's.
constexpr unsigned long kLeafModelFlags = 8;
// Leaves when the entry gives no Num.
constexpr int kDefaultLeaves = 100;
// Leaves an entry may ask for.
constexpr int kMaxLeaves = 10000;

// Turns a vector about the y axis and keeps its height; a positive angle takes +x towards +z.
qrnmath::Vec3f TurnY(const qrnmath::Vec3f& v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}

}  // namespace

CROListopad::CROListopad(qrngame::CGameCore* core) : CSceneEffect(core) {}

int CROListopad::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    if (!properties) {
        QRN_LOG_ERROR(L"Null xml element.");
        return -1;
    }
    int count = kDefaultLeaves;
    ReadCount(properties, "Num", kMaxLeaves, L"LISTOPAD leaves", count);
    ReadFloat(properties, "Scale", scale_);
    ReadFloat(properties, "AddScale", addScale_);
    ReadFloat(properties, "W", w_);
    ReadFloat(properties, "AddW", addW_);
    ReadFloat(properties, "R", r_);
    ReadFloat(properties, "AddR", addR_);
    ReadFloat(properties, "Margin", margin_);
    ReadFloat(properties, "Razmah", razmah_);
    ReadFloat(properties, "Rot3D", rot3D_);
    ReadFloat(properties, "Alpha", leafAlpha_);
    float dAngle = 1.0f;
    ReadFloat(properties, "vx", vx_);
    ReadFloat(properties, "vy", vy_);
    ReadFloat(properties, "dAngle", dAngle);
    // The two limits of the wind, half of dAngle (in radians) to either side. For a wind of (0,
    // -100) and dAngle 1, they are about (-47.9, -87.8) and (47.9, -87.8) in x and z.
    windA_ = TurnY({vx_, 0.0f, vy_}, -dAngle / 2.0f);
    windB_ = TurnY({vx_, 0.0f, vy_}, dAngle / 2.0f);
    std::wstring file = sceneFile ? sceneFile : L"";
    ReadText(properties, "File", file);
    if (file.empty()) {
        QRN_LOG_ERROR(L"ROListopad: no model file (effect %s of %s)", NameObj().c_str(), AnimFile().c_str());
        return -1;
    }
    for (int i = 0; i < kMaxModels; ++i) {
        std::wstring name;
        // The list ends at the first missing number, so M3 is not read without M2. A listed model
        // that fails to load fails the whole effect.
        if (!ReadText(properties, ("M" + std::to_string(i + 1)).c_str(), name)) break;
        qrngame::CStaticObject3D* model = LoadOwnedModel(file, name, flags | kLeafModelFlags);
        if (!model) {
            QRN_LOG_WARNING(L"ROListopad failed load model %s (effect %s of %s)", name.c_str(), NameObj().c_str(),
                            AnimFile().c_str());
            return -1;
        }
        model->SetRender2D(0);
        model->SetAlpha(leafAlpha_);
        models_[static_cast<size_t>(modelCount_++)] = model;
    }
    if (modelCount_ == 0) {
        QRN_LOG_WARNING(L"ROListopad failed load model %s (effect %s of %s)", L"M1", NameObj().c_str(),
                        AnimFile().c_str());
        return -1;
    }
    leaves_.resize(static_cast<size_t>(count));
    // Random times spread the leaves over their crossings, so they do not all enter together. The
    // position shows this from the next Update on.
    for (SLeaf& leaf : leaves_) StartLeaf(leaf, true);
    return 0;
}

int CROListopad::Release(int flags) {
    models_.fill(nullptr);
    modelCount_ = 0;
    // The leaves hold pointers to the shared models, so they go before the base releases those.
    leaves_.clear();
    location_ = qrnmath::Mat4f::Identity();
    return CSceneEffect::Release(flags);
}

void CROListopad::StartLeaf(SLeaf& leaf, bool randomTime) {
    // Multiplying two random factors favours small additions, so sizes crowd towards scale_.
    leaf.scale = addScale_ * Rand01() * Rand01() + scale_;
    leaf.model = models_[static_cast<size_t>(GameRand() % modelCount_)];
    // Uses the scale set above, so larger leaves swing wider.
    leaf.swingRadius = (addR_ * Rand01() + r_) * leaf.scale;
    leaf.swingAmplitude = razmah_ + 0.2f * Rand01();
    leaf.angleAmplitude = Rand01() + 0.5f;
    leaf.swingFrequency = 2.0f * Rand01();
    if (GameRand() % 2 == 0) leaf.swingFrequency = -leaf.swingFrequency;
    const float mix = Rand01();
    // A straight blend of the two limits, so a leaf in the middle is a little slower: limits of
    // speed 100 that lie 1 radian apart give about 87.8 halfway.
    leaf.velocity = windA_ * mix + windB_ * (1.0f - mix);
    // The leaf's own velocity, turned off the wind, decides where it enters
    // and how long it takes to cross.
    const float vx = leaf.velocity.x, vz = leaf.velocity.z;
    const float ax = std::fabs(vx), az = std::fabs(vz);
    if (ax == 0.0f && az == 0.0f) {
        leaf.crossingTime = std::numeric_limits<float>::infinity();  // no wind: it swings where it starts
    } else if (az < ax) {
        // The larger component sets the time, so the divisor is not 0. Along z, with a margin of
        // 50 and a speed of 100, it is (100 + 768) / 100 = 8.68 s.
        leaf.crossingTime = std::fabs((2.0f * margin_ + kFieldWidth) / vx);
    } else {
        leaf.crossingTime = std::fabs((2.0f * margin_ + kFieldHeight) / vz);
    }
    const float edge = Rand01();
    // The edge is chosen in proportion to the velocity: with ax 25 and az 75 the limit is 0.25, so
    // about three in four leaves enter through a z edge. The test for 0 comes first because
    // without wind the quotient would be 0 / 0.
    if (ax == 0.0f || edge > ax / (ax + az)) {
        leaf.start = {(0.5f - Rand01()) * kFieldWidth, 0.0f, margin_ + kFieldHeight / 2.0f + r_};
    } else {
        leaf.start = {margin_ + kFieldWidth / 2.0f, 0.0f, (0.5f - Rand01()) * kFieldHeight + r_};
    }
    // The start was laid out on the positive side, which suits a negative velocity; a positive one
    // mirrors it so that the leaf enters against its direction of travel.
    if (vz > 0.0f) leaf.start.z = -leaf.start.z;
    if (vx > 0.0f) leaf.start.x = -leaf.start.x;
    leaf.time = randomTime && std::isfinite(leaf.crossingTime) ? leaf.crossingTime * Rand01() : 0.0f;
    leaf.position = leaf.start;
    leaf.angle = 0.0f;
}

int CROListopad::Update(float dt, qrngame::CMouseCursor*) {
    for (SLeaf& leaf : leaves_) {
        // A restarted leaf skips the rest of this step and begins to move in the next one.
        if (!(leaf.crossingTime > leaf.time)) {
            StartLeaf(leaf, false);
            continue;
        }
        leaf.time += dt;
        const float s = std::sin(leaf.time * leaf.swingFrequency);
        leaf.angle = s * leaf.angleAmplitude;
        const float swing = s * leaf.swingAmplitude;
        const qrnmath::Vec3f moved = std::isfinite(leaf.crossingTime) ? leaf.velocity * leaf.time : qrnmath::Vec3f{};
        // The swing follows an arc that passes through the line of drift: for a radius of 100 and
        // a swing of 0.5 the offset is about 48 in x and 12 in z. Computing from the start each
        // time keeps rounding errors from adding up.
        leaf.position = leaf.start + moved +
                        qrnmath::Vec3f{std::sin(swing), 0.0f, 1.0f - std::cos(swing)} * leaf.swingRadius;
    }
    return 0;
}

qrnmath::Mat4f CROListopad::LeafOrientation(const SLeaf& leaf) const {
    const float c = std::cos(leaf.angle), s = std::sin(leaf.angle);
    qrnmath::Mat4f m = qrnmath::Mat4f::Identity();
    m.m[0][0] = c, m.m[0][2] = s;
    m.m[2][0] = -s, m.m[2][2] = c;
    if (rot3D_ != 0.0f) {
        // Tilted by d = Rot3D x angle; each leaf's own tilt.
        const float d = rot3D_ * leaf.angle;
        m.m[1][1] = std::cos(d);
        m.m[1][2] = std::sin(d);
        m.m[2][1] = 0.0f;
        m.m[2][2] = std::cos(d) * c;
    }
    return m;
}

int CROListopad::Render() {
    const qrnmath::Vec3f offset = location_.GetTranslation();
    for (const SLeaf& leaf : leaves_) {
        // A leaf whose time has run out is left undrawn until Update restarts it.
        if (!(leaf.crossingTime > leaf.time) || !leaf.model) continue;
        const float half = leaf.scale / 2.0f;
        qrnmath::Mat4f placed = qrnmath::Mat4f::Scaling(half, half, half) * LeafOrientation(leaf);
        // Set after the product, so the translation is neither scaled nor turned.
        placed.SetTranslation(offset + leaf.position);
        // The matrix must be set right before each draw, since the next leaf may use the same
        // model.
        leaf.model->SetLocationMatrix3D(placed);
        leaf.model->Render();
    }
    return 0;
}

void CROListopad::SetAlpha(float alpha) {
    alpha_ = alpha;
    // Multiplied by the entry's own alpha, so fading the effect keeps the leaves' base
    // transparency.
    for (int i = 0; i < modelCount_; ++i) models_[static_cast<size_t>(i)]->SetAlpha(alpha * leafAlpha_);
}
