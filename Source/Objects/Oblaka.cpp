// The drifting clouds (see Oblaka.h).
#include "Objects/Oblaka.h"

#include <algorithm>
#include <cmath>

#include "Common/GameRandom.h"
#include "Objects/NamedMesh.h"
#include "QRNCore/Log.h"
#include "QRNCore/Model/Mesh.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"

namespace {

using qrncore::SVertexDiffuseTexture;
using qrnmath::Vec3f;

// The engine's failure code as an int. BuildCloud and UpdateCloud return it beside 0 and 1, which
// have their own meanings there.
constexpr int kFail = static_cast<int>(qrncore::E_FAIL);
// Two triangles without shared vertices, because the clouds are drawn as a plain triangle list
// with no index buffer.
constexpr int kQuadVertices = 6;
constexpr int kVertexBytes = static_cast<int>(sizeof(SVertexDiffuseTexture));

// A zero vector comes back unchanged, which avoids a division by zero.
Vec3f Unit(const Vec3f& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? v / length : v;
}

}  // namespace

// A fixed range returns min without using up a random number.
float COblaka::SRange::Draw() const { return random ? min + Rand01() * (max - min) : min; }

// Without a core there is no render system, and LoadProperties then fails because LoadNamedMesh
// refuses a null one.
COblaka::COblaka(qrngame::CGameCore* core)
    : CSceneEffect(core), render_(core ? core->GetRender() : nullptr) {}

COblaka::~COblaka() = default;

float COblaka::DrawInterval() const { return interval_.Draw(); }

int COblaka::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    std::wstring file, model;
    {
        // The mesh lives only in this block; the effect keeps just its position and box and does
        // not draw it.
        qrncore::CMesh mesh;
        switch (LoadNamedMesh(*this, render_, properties, sceneFile, mesh, file, model, L"No find attribute NameModel",
                              L"Load oblaka emiter model")) {
            case ENamedMesh::kRefused: return kFail;
            case ENamedMesh::kMissing: return 0;  // loaded, without clouds
            case ENamedMesh::kLoaded: break;
        }
        emitter_ = mesh.GetTransform().GetTranslation();
        const qrncore::SModelBox box = mesh.GetAABBox();
        // The rectangle lies in the x-z plane, with y1 holding the larger z and y2 the smaller.
        // UpdateCloud relies on this order for its top and bottom edges.
        emitterRect_ = {box.min.x, box.max.z, box.max.x, box.min.z};
    }
    ReadCount(properties, "MaxCountOblaka", kMaxQuads, L"MaxCountOblaka", maxCountOblaka_);
    ReadCount(properties, "BeginCountOblaka", kMaxQuads, L"BeginCountOblaka", beginCountOblaka_);
    beginCountOblaka_ = std::min(beginCountOblaka_, maxCountOblaka_);
    ReadFloat(properties, "MinDeltaTime", interval_.min);
    ReadFloat(properties, "MaxDeltaTime", interval_.max);
    std::wstring seting;
    if (ReadText(properties, "Render", seting)) seting_ = render_->GetRenderSetingID(seting);
    if (ReadText(properties, "Texture", textureName_)) render_->LoadTexture(textureName_, texture_, (flags & 2) != 0);
    int frames = 0;
    ReadInt(properties, "CountCadr", frames);
    frameCount_ = static_cast<float>(std::max(frames, 0));

    TiXmlElement* wind = FirstChildElementUpper(properties, "Veter");
    ReadFloat(wind, "MinSila", force_.min);
    ReadFloat(wind, "MaxSila", force_.max);
    TiXmlElement* dir = FirstChildElementUpper(wind, "Dir");
    ReadFloat(dir, "x", wind_.x);
    ReadFloat(dir, "y", wind_.y);
    ReadFloat(dir, "z", wind_.z);
    TiXmlElement* cloud = FirstChildElementUpper(properties, "Oblako");
    float h = 0, w = 0;
    ReadFloat(cloud, "H", h);
    ReadFloat(cloud, "W", w);
    // Centred on the cloud's origin: W = 4 and H = 2 give x from -2 to 2, with y1 = 1 and y2 = -1.
    cloudRect_ = {-w / 2, h / 2, w / 2, -h / 2};
    ReadCount(cloud, "MaxCountPart", kMaxQuads, L"MaxCountPart", maxCountPart_);
    // The product is formed in 64 bits so that it cannot overflow before the comparison. The
    // division rounds down, so the reduced cloud count times the quads per cloud stays within the
    // limit, and the starting count is lowered to match.
    if (static_cast<long long>(maxCountPart_) * maxCountOblaka_ > kMaxQuads) {
        QRN_LOG_WARNING(L"Effect %s of %s: %d clouds of %d quads pass %d quads; fewer clouds are kept.",
                        NameObj().c_str(), AnimFile().c_str(), maxCountOblaka_, maxCountPart_, kMaxQuads);
        maxCountOblaka_ = kMaxQuads / std::max(maxCountPart_, 1);
        beginCountOblaka_ = std::min(beginCountOblaka_, maxCountOblaka_);
    }
    if (TiXmlElement* particle = FirstChildElementUpper(properties, "Particle")) {
        h = w = 0;
        ReadFloat(particle, "H", h);
        ReadFloat(particle, "W", w);
        particleRect_ = {-w / 2, h / 2, w / 2, -h / 2};
        ReadFloat(particle, "MinAlpha", alphaRange_.min);
        ReadFloat(particle, "MaxAlpha", alphaRange_.max);
        ReadFloat(particle, "MinSpeedAngle", spin_.min);
        ReadFloat(particle, "MaxSpeedAngle", spin_.max);
        // A Particle element without BegRotatePart gets half a turn, in radians, as the limit of
        // the random starting angle.
        begRotatePart_ = 3.14159265f;
        ReadFloat(particle, "BegRotatePart", begRotatePart_);
        TiXmlElement* scale = FirstChildElementUpper(particle, "Scale");
        ReadFloat(scale, "MinX", scaleX_.min);
        ReadFloat(scale, "MaxX", scaleX_.max);
        ReadFloat(scale, "MinY", scaleY_.min);
        ReadFloat(scale, "MaxY", scaleY_.max);
    }
    // Negative limits become 0 and a maximum below its minimum is raised to it: 0.8 and 0.3 become
    // 0.8 and 0.8, a fixed value. The spin range is left out because a negative spin is a valid
    // direction of turning.
    for (SRange* range : {&interval_, &force_, &alphaRange_, &scaleX_, &scaleY_}) {
        range->min = std::max(range->min, 0.0f);
        range->max = std::max(range->max, range->min);
        range->random = range->min < range->max;
    }
    alphaRange_.min = std::min(alphaRange_.min, 1.0f);
    alphaRange_.max = std::min(alphaRange_.max, 1.0f);
    alphaRange_.random = alphaRange_.min < alphaRange_.max;
    // Reversed spin limits still count as random, since Draw interpolates from min towards max
    // whichever is larger.
    spin_.random = spin_.min != spin_.max;

    declaration_ = render_->GetDeclarationID(L"XYZDiffuseTex1");
    // The texture is a row of frames: 4 frames give a width of 0.25 each. The test avoids dividing
    // by zero when no frames are given.
    if (frameCount_ != 0.0f) frameWidth_ = 1.0f / frameCount_;
    nextInterval_ = DrawInterval();
    clouds_.reserve(static_cast<size_t>(maxCountOblaka_));
    // Room for every cloud at its largest, so births never need the buffer to grow. A size of 0
    // takes the failure path too: the effect still loads, but spawns no clouds.
    const unsigned bytes = static_cast<unsigned>(maxCountPart_ * maxCountOblaka_ * kQuadVertices * kVertexBytes);
    if (bytes == 0 || !render_->CreateVertexBuffer(bytes, kVertexBytes, 0, 0x142, 1, buffer_)) {
        QRN_LOG_ERROR(L"Create vertex buffer for particle oblaka (effect %s of %s).", NameObj().c_str(),
                      AnimFile().c_str());
        return 0;
    }
    // Has to follow the buffer's creation, because building a cloud writes its vertices straight
    // away.
    SpawnInitialClouds();
    return 0;
}

// Locks on first need and hands out the same pointer until Unlock, so several clouds can be
// written under one lock. The pointer is to the start of the buffer; callers add their own offset.
SVertexDiffuseTexture* COblaka::Locked() {
    if (locked_) return locked_;
    void* memory = nullptr;
    if (buffer_.Lock(0, 0, &memory, 0) < 0 || !memory) {
        QRN_LOG_ERROR(L"Lock vertex buffer for particle oblaka.");
        return nullptr;
    }
    locked_ = static_cast<SVertexDiffuseTexture*>(memory);
    return locked_;
}

void COblaka::Unlock() {
    if (!locked_) return;
    buffer_.Unlock();
    locked_ = nullptr;
}

// Clouds lie in the buffer without gaps in list order, so the sum is the first free vertex: clouds
// of 3 and 5 quads give 48. Update and Render count offsets the same way.
int COblaka::FreeVertex() const {
    int vertex = 0;
    for (const SCloud& cloud : clouds_) vertex += static_cast<int>(cloud.quads.size()) * kQuadVertices;
    return vertex;
}

// Writes six vertices starting at v, in the cloud's own space. With positionsOnly the colour and
// texture coordinates already in the buffer stay as they are, which is enough for a quad that
// merely turned.
void COblaka::WriteQuad(const SCloudParticle& q, SVertexDiffuseTexture* v, bool positionsOnly) const {
    const float xs[2] = {particleRect_.x1 * q.scaleX, particleRect_.x2 * q.scaleX};
    const float zs[2] = {particleRect_.y1 * q.scaleY, particleRect_.y2 * q.scaleY};
    // Corners (x index, z index) and (u, v) of the six vertices.
    static constexpr int kCorner[kQuadVertices][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};
    // Opacity goes into the top byte over white: 0.5 times 255 is 127.5, cut to 127. The clamp
    // keeps the value within that byte.
    const auto colour = static_cast<uint32_t>(std::clamp(q.alpha * 255.0f * alpha_, 0.0f, 255.0f)) << 24 | 0xFFFFFF;
    for (int i = 0; i < kQuadVertices; ++i) {
        const int cx = kCorner[i][0], cz = kCorner[i][1];
        const Vec3f at = q.position + q.right * xs[cx] + q.direction * zs[cz];
        v[i].x = at.x;
        v[i].y = at.y;
        v[i].z = at.z;
        if (positionsOnly) continue;
        v[i].color = colour;
        v[i].u = q.frameU + (cx ? frameWidth_ : 0.0f);
        v[i].v = static_cast<float>(cz);
    }
}

// Returns 1 for a built cloud, 0 for one with no quads and kFail when the buffer cannot be locked.
// The count is random in the upper half: with a maximum of 10 and a draw of 0.5 it is 5 + 2 = 7.
int COblaka::BuildCloud(SCloud& cloud, int firstVertex) {
    const int n = std::min(maxCountPart_ / 2 + static_cast<int>(static_cast<float>(maxCountPart_) * 0.5f * Rand01()),
                           maxCountPart_);
    cloud.quads.clear();
    if (n <= 0) return 0;
    // The box starts inside out so that the first quad sets its x and z limits. It is relative to
    // the cloud's origin and tells UpdateCloud when the whole cloud has left.
    cloud.boxMin = {1000, 1000, 1000};
    cloud.boxMax = {-1000, -1000, -1000};
    cloud.spinning = false;
    SVertexDiffuseTexture* vertices = Locked();
    if (!vertices) return kFail;
    // Sized only after the lock succeeded, so a failure leaves the cloud without quads that have
    // no vertices.
    cloud.quads.resize(static_cast<size_t>(n));
    const float wc = cloudRect_.Width(), hc = -cloudRect_.Height();
    const float wp = particleRect_.Width(), hp = -particleRect_.Height();
    for (int i = 0; i < n; ++i) {
        SCloudParticle& q = cloud.quads[static_cast<size_t>(i)];
        const float z = hc / 2 - hc * Rand01();
        const float x = wc / 2 - wc * Rand01();
        q.position = {x, 0.0f, z};
        q.direction = {0.0f, 0.0f, 1.0f};
        if (begRotatePart_ != 0.0f) {
            const float m = (1.0f - 2.0f * Rand01()) * begRotatePart_;
            q.direction = Unit({std::sin(m), 0.0f, std::cos(m * begRotatePart_)});
        }
        // Perpendicular to direction in the x-z plane: (0, 0, 1) gives (-1, 0, 0).
        q.right = {-q.direction.z, 0.0f, q.direction.x};
        cloud.boxMin.x = std::min(cloud.boxMin.x, x - wp / 2);
        cloud.boxMax.x = std::max(cloud.boxMax.x, x + wp / 2);
        cloud.boxMin.z = std::min(cloud.boxMin.z, z - hp / 2);
        cloud.boxMax.z = std::max(cloud.boxMax.z, z + hp / 2);
        q.scaleX = scaleX_.Draw();
        q.scaleY = scaleY_.Draw();
        q.alpha = alphaRange_.Draw();
        // Picks a whole frame: with 4 frames a draw of 0.6 gives 2.4, cut to 2, so u starts at
        // 0.5. A draw of 1 would start at 1.0, past the last frame, and the next line brings it
        // back to 0.75.
        q.frameU = std::trunc(frameCount_ * Rand01()) * frameWidth_;
        if (q.frameU + frameWidth_ > 1.0001f) q.frameU -= frameWidth_;
        q.spin = 0.0f;
        if (spin_.min != 0.0f || spin_.random) q.spin = spin_.Draw();
        if (q.spin != 0.0f) cloud.spinning = true;
        WriteQuad(q, vertices + firstVertex + i * kQuadVertices, false);
    }
    return 1;
}

void COblaka::Birth(float x, float y, float z) {
    SCloud cloud;
    // The vertices go to the first free place and the cloud is appended below, which keeps buffer
    // order and list order the same. A cloud that was not built is dropped.
    if (BuildCloud(cloud, FreeVertex()) != 1) return;
    if (force_.random) cloud.velocity = wind_ * force_.Draw();
    cloud.position = {x, y, z};
    cloud.local = qrnmath::Mat4f::Translation(cloud.position);
    cloud.world = cloud.local * GetTempMatrix3D();
    clouds_.push_back(std::move(cloud));
}

void COblaka::SpawnInitialClouds() {
    const int count = std::min(beginCountOblaka_, maxCountOblaka_);
    for (int i = 0; i < count; ++i)
        Birth(emitterRect_.x1 + emitter_.x + emitterRect_.Width() * Rand01(), emitter_.y,
              emitterRect_.y1 + emitter_.z + emitterRect_.Height() * Rand01());
    // One unlock after the loop closes the lock that all these births shared.
    Unlock();
}

int COblaka::UpdateCloud(SCloud& cloud, float dt, int firstVertex, bool rewriteAll) {
    cloud.position += cloud.velocity * dt;
    const float left = emitterRect_.x1 + emitter_.x, right = emitterRect_.x2 + emitter_.x;
    const float top = emitterRect_.y1 + emitter_.z, bottom = emitterRect_.y2 + emitter_.z;
    const Vec3f& p = cloud.position;
    // A cloud is gone once its trailing edge passes the border it drifts towards: with right = 10
    // and boxMin.x = -2, moving right, that is when p.x exceeds 12. The 0 returned tells Update to
    // erase it; a cloud with no velocity never meets these tests.
    if ((cloud.velocity.x > 0 && p.x + cloud.boxMin.x > right) ||
        (cloud.velocity.x < 0 && p.x + cloud.boxMax.x < left) ||
        (cloud.velocity.z > 0 && p.z + cloud.boxMin.z > top) ||
        (cloud.velocity.z < 0 && p.z + cloud.boxMax.z < bottom))
        return 0;
    cloud.world.m[3][0] = p.x;
    cloud.world.m[3][2] = p.z;
    // Drift is carried by the world matrix alone, so a cloud without spinning quads needs no
    // buffer access.
    if (!rewriteAll && !cloud.spinning) return 1;
    SVertexDiffuseTexture* vertices = Locked();
    if (!vertices) return kFail;
    for (size_t i = 0; i < cloud.quads.size(); ++i) {
        SCloudParticle& q = cloud.quads[i];
        if (q.spin != 0.0f) {
            const float a = q.spin * dt, c = std::cos(a), s = std::sin(a);
            // Both axes turn by the same angle and so stay perpendicular. The new vector is built
            // completely before it is assigned, so the z term still uses the old x.
            for (Vec3f* axis : {&q.direction, &q.right}) *axis = {c * axis->x - s * axis->z, axis->y,
                                                                   s * axis->x + c * axis->z};
        }
        if (rewriteAll || q.spin != 0.0f)
            WriteQuad(q, vertices + firstVertex + static_cast<int>(i) * kQuadVertices, !rewriteAll);
    }
    return 1;
}

int COblaka::Update(float dt, qrngame::CMouseCursor*) {
    locked_ = nullptr;
    bool rewriteAll = rewritePending_;
    rewritePending_ = false;
    int vertex = 0;
    // The index and the vertex offset stand still after an erase, since the next cloud takes both.
    // With clouds of 5, 6 and 7 quads at vertices 0, 30 and 66, removing the second moves the
    // third to 30. Clouds before it keep their place and need no rewrite.
    for (size_t i = 0; i < clouds_.size();) {
        if (UpdateCloud(clouds_[i], dt, vertex, rewriteAll) == 0) {
            // Later clouds move down the buffer: their vertices follow.
            clouds_.erase(clouds_.begin() + static_cast<std::ptrdiff_t>(i));
            rewriteAll = true;
            continue;
        }
        vertex += static_cast<int>(clouds_[i].quads.size()) * kQuadVertices;
        ++i;
    }
    birthClock_ += dt;
    // An interval of 0 turns births off. At most one cloud is born per call, after the loop above
    // has settled the offsets, and the time left over is kept: a clock of 2.3 with an interval of
    // 2 goes on from 0.3.
    if (nextInterval_ != 0.0f && nextInterval_ <= birthClock_ &&
        static_cast<int>(clouds_.size()) < maxCountOblaka_ && !buffer_.IsEmpty()) {
        Birth(emitter_.x, emitter_.y, emitterRect_.y1 + emitter_.z + emitterRect_.Height() * Rand01());
        birthClock_ -= nextInterval_;
        nextInterval_ = DrawInterval();
    }
    Unlock();
    return 0;
}

void COblaka::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    // Drawn clouds take the new alpha too, so scene fades reach them.
    rewritePending_ = true;
    // Opacity is stored in the vertex colours, so the buffer must be rewritten; a dt of 0 does
    // this without moving or turning the clouds.
    Update(0.0f, nullptr);
}

int COblaka::Render() {
    if (!render_ || clouds_.empty()) return 0;
    render_->BindDeclaration(declaration_);
    render_->BindRenderSeting(seting_, 1, 0);
    render_->BindTexture(0, texture_);
    render_->SetVertexBuffer(0, buffer_, 0);
    int vertex = 0;
    for (const SCloud& cloud : clouds_) {
        const int quads = static_cast<int>(cloud.quads.size());
        render_->SetTransform(qrncore::D3DTS_WORLD, cloud.world);
        // Each quad is two triangles, while the start offset counts six vertices per quad. The
        // list must be walked in the order Update used, or a cloud would be drawn with another's
        // vertices.
        render_->DrawPrimitive(qrncore::D3DPT_TRIANGLELIST, vertex, 2 * quads);
        vertex += quads * kQuadVertices;
    }
    return 0;
}

void COblaka::UpdateTempMatrix() {
    CSceneEffect::UpdateTempMatrix();
    for (SCloud& cloud : clouds_) cloud.world = cloud.local * GetTempMatrix3D();
}

int COblaka::Load(unsigned long flags) {
    // Bit 2 selects the texture here as in LoadProperties, and the kept name lets it be loaded
    // again after UnLoad. Clouds and vertex buffer are not touched by either call.
    if ((flags & 2) && render_ && !textureName_.empty()) render_->LoadTexture(textureName_, texture_, true);
    return 1;
}

int COblaka::UnLoad(unsigned long flags) {
    if (flags & 2) texture_.Release(0);
    return 1;
}

int COblaka::Release(int flags) {
    // An open lock is closed before its buffer is released.
    Unlock();
    clouds_.clear();
    buffer_.Release(0);
    texture_.Release(0);
    textureName_.clear();
    declaration_ = seting_ = -1;
    emitter_ = wind_ = {};
    force_ = {};
    frameCount_ = frameWidth_ = 0;
    maxCountOblaka_ = maxCountPart_ = 0;
    cloudRect_ = particleRect_ = emitterRect_ = {};
    // Scale returns to 1 rather than 0, because WriteQuad multiplies the quad's size by it and 0
    // would shrink each quad to a point.
    scaleX_ = scaleY_ = {1, 1, false};
    alphaRange_ = spin_ = interval_ = {};
    birthClock_ = nextInterval_ = 0;
    begRotatePart_ = 0;
    beginCountOblaka_ = 0;
    alpha_ = 1;
    return CSceneEffect::Release(flags);
}
