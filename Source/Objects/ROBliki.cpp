/*
 * Draws short-lived glints as flat quads at points taken from a second model. Loading reads the
 * settings, sizes the pool from the point count and finds the texture; Update ages and removes
 * glints, births new ones by a clock and then rebuilds vertices_. Render only submits that array,
 * so glints_ and vertices_ have to be kept in step by ending a change of the pool with
 * WriteVertices. The visible model serves as the source of the quad size and the texture.
 */
#include "Objects/ROBliki.h"

#include <algorithm>
#include <cmath>

#include "Common/GameRandom.h"
#include "Objects/EffectMesh.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/StaticObject3D.h"

namespace {

// Model-load flag the glint model gets beside the caller's.
constexpr unsigned long kGlintModelFlags = 8;
// Points read from a point model: every vertex.
constexpr unsigned long kPointModelFlags = 0x0FFFFFFF;
constexpr float kDefaultLifetime = 0.3f;
constexpr int kVerticesPerGlint = 6;

// `text` with its first (or last) character replaced by `with`.
std::wstring ReplaceFirst(std::wstring text, wchar_t with) {
    if (!text.empty()) text.front() = with;
    return text;
}
std::wstring ReplaceLast(std::wstring text, wchar_t with) {
    if (!text.empty()) text.back() = with;
    return text;
}

}  // namespace

CROBliki::CROBliki(qrngame::CGameCore* core) : CSceneEffect(core) {}

int CROBliki::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    if (!properties) {
        QRN_LOG_ERROR(L"Null xml element.");
        return -1;
    }
    const std::wstring scene = sceneFile ? sceneFile : L"";
    // The point file defaults to the scene file's name with its last character changed to P, so
    // "pond.abc" gives "pond.abP". It follows the scene file even when FileModel names another
    // file.
    std::wstring name, file = scene, pointFile = ReplaceLast(scene, L'P'), pointName;
    const bool named = ReadText(properties, "NameModel", name);
    ReadText(properties, "FileModel", file);
    ReadText(properties, "FileModelP", pointFile);
    // This default needs the name just read: "Mwater" gives "Pwater". NameSpline can then replace
    // it.
    pointName = ReplaceFirst(name, L'P');
    ReadText(properties, "NameSpline", pointName);
    ReadFloat(properties, "T", lifetime_);
    // Written as a negated test so that a NaN is caught too. The lifetime is a divisor in both
    // Update and WriteVertices.
    if (!(lifetime_ > 0.0f)) {
        QRN_LOG_WARNING(L"Effect %s of %s: glint lifetime T %g is not above 0; %g is used.", NameObj().c_str(),
                        AnimFile().c_str(), static_cast<double>(lifetime_), static_cast<double>(kDefaultLifetime));
        lifetime_ = kDefaultLifetime;
    }
    // Seeded from the current fraction, so the value makes the round trip unchanged when the entry
    // gives none. Negative values become 0; there is no upper limit, and 200 makes the pool twice
    // the number of points.
    float percent = visible_ * 100.0f;
    ReadFloat(properties, "ProcentVisible", percent);
    visible_ = std::max(percent, 0.0f) / 100.0f;
    ReadFloat(properties, "Alpha", alpha_);
    ReadFloat(properties, "MinScale", minScale_);
    ReadFloat(properties, "MaxScale", maxScale_);
    // Without a model name the load still succeeds, but there are no points and so no glints.
    if (!named) return 0;
    model_ = LoadOwnedModel(file, name, flags | kGlintModelFlags);
    if (model_) {
        model_->SetRender2D(0);
        model_->GetMesh()->SetAllSmooth(0);
        const qrncore::SModelBox box = model_->GetAABBox();
        // Half the model's extent along z serves as the half side of a quad at scale 1.
        halfSize_ = (box.max.z - box.min.z) / 2.0f;
    }
    qrncore::CRenderSystem* render = EffectRender(*this);
    if (!render || EngineFailed(LoadReported(
                       [&] { return render->LoadMesh(pointFile, points_, pointName, kPointModelFlags, 0); }))) {
        QRN_LOG_WARNING(L"Effect %s of %s: point model %s of %s could not be loaded; no glints.", NameObj().c_str(),
                        AnimFile().c_str(), pointName.c_str(), pointFile.c_str());
        points_.Release();
    }
    const int count = points_.GetCountPoint();
    // The fraction is cut off, not rounded: 25 points at 0.5 give a pool of 12, and a single point
    // at 0.5 gives none.
    capacity_ = static_cast<int>(static_cast<float>(count) * visible_);
    for (int i = 0; i < count; ++i) {
        const float y = points_.GetPoint(i, false).y;
        highestY_ = i == 0 ? y : std::max(highestY_, y);
        lowestY_ = i == 0 ? y : std::min(lowestY_, y);
    }
    glints_.reserve(static_cast<size_t>(std::max(capacity_, 0)));
    renderSeting_ = render ? render->GetRenderSetingID(L"MT_PARTICLE") : -1;
    LoadTexture();
    clock_ = 0.0f;
    return 0;
}

void CROBliki::LoadTexture() {
    qrncore::CRenderSystem* render = EffectRender(*this);
    // Does nothing once a texture is held, so the call from Load is a second try after the one
    // made while reading the properties. A texture name takes precedence over an image embedded in
    // the model file.
    if (!render || !model_ || !texture_.IsEmpty()) return;
    const std::wstring& name = model_->GetMesh()->GetTextureName(0, 0);
    if (!name.empty()) render->LoadTexture(name, texture_);
    else if (const qrncore::CTexture* embedded = model_->GetMesh()->GetFileImage(0, 0)) texture_ = *embedded;
}

int CROBliki::Load(unsigned long flags) {
    CSceneEffect::Load(flags);
    LoadTexture();
    clock_ = 0.0f;
    return 1;
}

int CROBliki::Release(int flags) {
    model_ = nullptr;
    points_.Release();
    glints_.clear();
    vertices_.clear();
    texture_.Release();
    capacity_ = 10;
    lifetime_ = kDefaultLifetime, visible_ = 0.5f, halfSize_ = 0.0f, alpha_ = 0.25f, objectAlpha_ = 1.0f;
    minScale_ = maxScale_ = 1.0f;
    highestY_ = lowestY_ = clock_ = 0.0f;
    return CSceneEffect::Release(flags);
}

int CROBliki::Update(float dt, qrngame::CMouseCursor*) {
    // Going from the back lets a dead glint be overwritten by the last one: whatever is moved into
    // slot i has already been aged in this pass. The order of the glints is not kept.
    for (size_t i = glints_.size(); i-- > 0;) {
        glints_[i].age += dt;
        if (lifetime_ < glints_[i].age) {
            glints_[i] = glints_.back();
            glints_.pop_back();
        }
    }
    if (capacity_ <= 0) return 0;
    clock_ += dt;
    // For a lifetime of 0.3 s, a pool of 20 and visible_ 0.5, a birth is due every 0.03 s, about
    // ten in one lifetime.
    const float interval = lifetime_ / (static_cast<float>(capacity_) * visible_);
    const int points = points_.GetCountPoint();
    // Each due birth uses up its interval even if there are no points or the pool is full, so no
    // backlog builds up to burst out later.
    for (int births = 0; interval < clock_ && births < capacity_; ++births) {
        clock_ -= interval;
        if (points <= 0) continue;
        const qrnmath::Vec3f at = points_.GetPoint(GameRand() % points, true);
        if (static_cast<int>(glints_.size()) < capacity_) glints_.push_back({at, 0.0f});
    }
    clock_ = std::min(clock_, interval);  // what a capped update could not birth is dropped
    WriteVertices();
    return 0;
}

void CROBliki::WriteVertices() {
    vertices_.resize(glints_.size() * kVerticesPerGlint);
    const qrnmath::Vec3f offset = GetWorldMatrix3D().GetTranslation();
    const float span = highestY_ - lowestY_;
    for (size_t g = 0; g < glints_.size(); ++g) {
        const SGlint& glint = glints_[g];
        const float t = glint.age / lifetime_;
        float scale = minScale_;
        // Size depends on the height of birth, not on age. With scales 1 to 3 and heights 0 to 10,
        // a glint at 2.5 gets 1.5. A range or span too small to matter keeps minScale_, which also
        // avoids dividing by a span of 0.
        if (maxScale_ - minScale_ > 0.01f && span > 0.01f) {
            const float f = std::clamp((glint.position.y - lowestY_) / span, 0.0f, 1.0f);
            scale = (1.0f - f) * minScale_ + f * maxScale_;
        }
        const float h = scale * halfSize_;
        // At half its life, with alpha_ 0.25 and objectAlpha_ 1, a is 0.25 and packs to 64. The
        // limits are tested before the cast because a negative float has no defined unsigned
        // value.
        const float a = 4.0f * t * (1.0f - t) * alpha_ * objectAlpha_;
        const uint32_t packed = a >= 1.0f ? 255u : a <= 0.0f ? 0u : static_cast<uint32_t>(a * 255.0f + 0.5f);
        for (int j = 0; j < kVerticesPerGlint; ++j) {
            // Two triangles, 0-1-2 and 3-4-5, share the diagonal between the (+x, +z) and (-x, -z)
            // corners.
            const bool plusX = j == 0 || j == 1 || j == 5, plusZ = j == 0 || j == 4 || j == 5;
            qrncore::SVertexDiffuseTexture& v = vertices_[g * kVerticesPerGlint + static_cast<size_t>(j)];
            v.x = glint.position.x + offset.x + (plusX ? h : -h);
            v.y = glint.position.y;
            v.z = glint.position.z + offset.z + (plusZ ? h : -h);
            v.color = packed << 24;
            v.u = plusX ? 1.0f : 0.0f;
            v.v = plusZ ? 0.0f : 1.0f;
        }
    }
}

int CROBliki::Render() {
    qrncore::CRenderSystem* render = EffectRender(*this);
    if (!render || glints_.empty()) return 0;
    // The draw's name made once: a frame allocates nothing for it.
    static const std::wstring kWhat = L"ROBliki";
    // The vertices already include the world offset, hence the identity matrix. The count passed
    // is in quads, not vertices.
    render->DrawParticleQuads(texture_, renderSeting_, qrnmath::Mat4f::Identity(), false, vertices_.data(),
                              static_cast<int>(glints_.size()), kWhat);
    return 0;
}
