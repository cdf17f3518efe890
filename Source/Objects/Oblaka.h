// COblaka (OBLAKA): clouds drifting through an emitter box taken from a
// scene model. Each cloud is a random cluster of textured quads, some of
// them turning slowly; clouds are born at random intervals, carried by the
// wind, and die when they leave the box. All clouds share one vertex buffer
// written in place: a cloud's vertices are rewritten only when it spins or
// moves down the buffer after an earlier cloud died.
#pragma once

#include <vector>

#include "Objects/SceneEffect.h"
#include "QRNCore/RenderTypes.h"
#include "QRNCore/Texture.h"
#include "QRNCore/VertexBuffer.h"
#include "QRNMath/Mat4.h"
#include "QRNMath/Vec3.h"

namespace qrncore {
class CRenderSystem;
}

class COblaka : public CSceneEffect {
public:
    // The shared buffer holds MaxCountOblaka x MaxCountPart quads at most.
    static constexpr int kMaxQuads = 20000;

    struct SCloudParticle {
        qrnmath::Vec3f position;  // in the cloud; y is 0
        qrnmath::Vec3f direction, right;
        float scaleX = 1, scaleY = 1;
        float spin = 0;  // radians per second
        float alpha = 0;
        float frameU = 0;
    };
    struct SCloud {
        bool spinning = false;
        std::vector<SCloudParticle> quads;
        qrnmath::Vec3f position, velocity;
        qrnmath::Mat4f world = qrnmath::Mat4f::Identity();
        qrnmath::Mat4f local = qrnmath::Mat4f::Identity();
        qrnmath::Vec3f boxMin, boxMax;
    };
    // (x1, y1) - (x2, y2); a box seen from above has y1 at its largest z.
    struct SRectF {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        float Width() const { return x2 - x1; }
        float Height() const { return y2 - y1; }
    };
    struct SRange {
        float min = 0, max = 0;
        bool random = false;
        float Draw() const;
    };

    explicit COblaka(qrngame::CGameCore* core);
    ~COblaka() override;

    using CSceneEffect::Load;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void UpdateTempMatrix() override;
    // Clamped to 0..1; drawn clouds take it at once.
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return alpha_; }

    // 0 when the cloud has died, 1 while it lives, E_FAIL when the buffer
    // cannot be locked.
    int UpdateCloud(SCloud& cloud, float dt, int firstVertex, bool rewriteAll);
    // 0 when the cloud got no quads, E_FAIL when the buffer cannot be
    // locked, 1 otherwise.
    int BuildCloud(SCloud& cloud, int firstVertex);
    void SpawnInitialClouds();

    const std::vector<SCloud>& GetClouds() const { return clouds_; }
    const qrncore::CVertexBuffer& GetVertexBuffer() const { return buffer_; }
    int GetMaxCountPart() const { return maxCountPart_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    qrncore::SVertexDiffuseTexture* Locked();
    void Unlock();
    void WriteQuad(const SCloudParticle& quad, qrncore::SVertexDiffuseTexture* vertices, bool positionsOnly) const;
    void Birth(float x, float y, float z);
    int FreeVertex() const;
    float DrawInterval() const;

    qrncore::CRenderSystem* render_;
    int declaration_ = -1, seting_ = -1;
    qrncore::SVertexDiffuseTexture* locked_ = nullptr;
    qrncore::CVertexBuffer buffer_;
    qrnmath::Vec3f emitter_;
    qrnmath::Vec3f wind_;
    SRange force_;
    std::vector<SCloud> clouds_;
    qrncore::CTexture texture_;
    std::wstring textureName_;
    float frameCount_ = 0, frameWidth_ = 0;
    int maxCountOblaka_ = 0, maxCountPart_ = 0;
    SRectF cloudRect_, particleRect_, emitterRect_;
    SRange scaleX_{1, 1, false}, scaleY_{1, 1, false}, alphaRange_, spin_;
    SRange interval_;
    float birthClock_ = 0, nextInterval_ = 0;
    float begRotatePart_ = 0;
    int beginCountOblaka_ = 0;
    float alpha_ = 1;
    bool rewritePending_ = false;
};
