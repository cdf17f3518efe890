/*
 * Plays a key-frame table on an object: position, direction, scale, alpha, texture offset and, for
 * its own model, vertex positions. Start rewinds and shows a frame at once; Update advances time_
 * and decides what happens at the end; ShowFrame blends two neighbouring frames and sends the
 * result to driven_. That pointer is either the loaded ownModel_ or an object given to SetObject,
 * and may be null; vertex blending and overlays work on ownModel_ alone.
 */
#include "Objects/MaxAnim.h"

#include <algorithm>
#include <cmath>

#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/StaticObject3D.h"

namespace {

float Lerp(float a, float b, float s) { return a + (b - a) * s; }

qrnmath::Vec3f Lerp3(const float* a, const float* b, float s) {
    return {Lerp(a[0], b[0], s), Lerp(a[1], b[1], s), Lerp(a[2], b[2], s)};
}

// Model-load flags the animation's own model adds to the caller's.
constexpr unsigned long kOwnModelFlags = 9;

}  // namespace

CMaxAnim::CMaxAnim(qrngame::CGameCore* core) : CSceneEffect(core) {}

CMaxAnim::~CMaxAnim() = default;

int CMaxAnim::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    std::wstring nameModel, fileModel = sceneFile;
    ReadText(properties, "FileModel", fileModel);
    // The model comes before the animation because LoadAnim passes its vertices to LoadKeyFrames.
    // Without a FileModel entry the scene's own file is used.
    if (ReadText(properties, "NameModel", nameModel)) LoadOwnModel(fileModel, nameModel, flags);
    const TiXmlElement* anim = properties ? FirstChildElementUpper(properties, "Anim") : nullptr;
    if (!anim) return 0;
    std::wstring fileAnim, nameAnim;
    ReadText(anim, "FileAnim", fileAnim);
    ReadText(anim, "NameAnim", nameAnim);
    ReadFloat(anim, "Speed", speed_);
    ReadInt(anim, "Rotate", rotate_);
    ReadInt(anim, "AlwaysVisible", alwaysVisible_);
    ReadFloat(anim, "OverlayAlpha", overlayAlpha_);
    ReadInt(anim, "OverlayWithNormal", overlayWithNormal_);
    return LoadAnim(fileAnim, nameAnim);
}

int CMaxAnim::LoadModelAndAnim(const std::wstring& modelFile, const std::wstring& modelName,
                               const std::wstring& animFile, const std::wstring& nameAnim, unsigned long flags) {
    // Without this, a model that fails to load would leave the previous driven_ in place.
    Release(0);
    LoadOwnModel(modelFile, modelName, flags);
    return LoadAnim(animFile, nameAnim);
}

void CMaxAnim::LoadOwnModel(const std::wstring& file, const std::wstring& name, unsigned long flags) {
    ownModel_ = LoadOwnedModel(file, name, flags | kOwnModelFlags);
    if (!ownModel_) return;
    ownModel_->SetRender2D(0);
    ownModel_->GetMesh()->SetAllSmooth(0);
    driven_ = ownModel_;
}

int CMaxAnim::LoadAnim(const std::wstring& fileAnim, const std::wstring& nameAnim) {
    std::vector<qrnmath::Vec3f> rest;
    if (ownModel_ && ownModel_->GetMesh()->GetSubMeshCount() > 0)
        for (const auto& vertex : ownModel_->GetMesh()->GetVertices(0)) rest.push_back(vertex.position);
    return LoadKeyFrames(fileAnim, nameAnim, ownModel_ ? &rest : nullptr, table_);
}

int CMaxAnim::Release(int flags) {
    driven_ = nullptr;
    ownModel_ = nullptr;
    table_ = SKeyFrameTable{};
    return CSceneEffect::Release(flags);
}

void CMaxAnim::SetObject(qrngame::CBaseObject* object) {
    // Null, or an object that is not a CBaseGeometryObject, gives null here, so nothing is driven.
    // ownModel_ stays loaded either way.
    driven_ = dynamic_cast<qrngame::CBaseGeometryObject*>(object);
    if (driven_) driven_->SetRender2D(0);
}

// An attached object has to be reported here before it is destroyed, or driven_ would go on
// pointing at it.
void CMaxAnim::ForgetObject(qrngame::CBaseObject* gone) {
    if (gone && gone == driven_) driven_ = nullptr;
}

void CMaxAnim::PlayByType(int n) {
    switch (n) {
        case 0: PlayOnce(); break;
        case 1: PlayLoop(); break;
        case 2: PlayToEnd(); break;
        case 3: GoToEnd(); break;
        default: break;
    }
}

void CMaxAnim::Start(int state) {
    time_ = 0.0f;
    state_ = state;
    // A step of 0 shows the frame now rather than at the next update. state_ must be set before
    // this, as Update does nothing while finished or held.
    Update(0.0f, nullptr);
}

void CMaxAnim::StopAnim() {
    // Start shows the first frame but also sets a playing state, so kFinished has to come after
    // it.
    if (alwaysVisible_) Start(kPlayOnce);
    state_ = kFinished;
}

void CMaxAnim::GoToEnd() {
    time_ = 0.0f;
    state_ = kHeld;
    if (table_.frames.empty() || !driven_) return;
    const SMaxAnimFrame& last = table_.frames.back();
    driven_->SetPosition3D({last.position[0], last.position[1], last.position[2]});
    driven_->SetDirection3D({last.direction[0], last.direction[1], last.direction[2]});
    driven_->SetUp3D({last.up[0], last.up[1], last.up[2]});
    driven_->SetScale({last.scale[0], last.scale[1], last.scale[2]});
    driven_->SetAlpha(objectAlpha_ * last.alpha);
    // Kept so that a later SetAlpha multiplies by the last frame's alpha.
    frameAlpha_ = last.alpha;
}

int CMaxAnim::Update(float dt, qrngame::CMouseCursor*) {
    if (state_ == kFinished || state_ == kHeld) return 0;
    time_ += speed_ * dt;
    if (time_ >= table_.duration) {
        if (state_ == kPlayOnce) {
            state_ = kFinished;
            // A single play ends on the first frame: time_ is back at 0 when ShowFrame runs below.
            time_ = 0.0f;
        } else if (state_ == kPlayToEnd) {
            GoToEnd();
            // GoToEnd has reset time_ to 0, so going on to ShowFrame would replace the last frame
            // with the first.
            return 0;
        } else if (state_ == kLoop) {
            // The overshoot is kept so that the loop runs evenly: time 2.3 with a duration of 2
            // goes on at 0.3. A duration of 0 would make fmod return NaN.
            time_ = table_.duration > 0.0f ? std::fmod(time_, table_.duration) : 0.0f;
        }
    }
    ShowFrame();
    return 0;
}

void CMaxAnim::ShowFrame() {
    const int count = table_.FrameCount();
    if (count == 0) return;
    const int rate = table_.frameRate;
    // The 0.001 puts a time that falls on a frame into the interval before it: at rate 30 and time
    // 0.1, 2.999 becomes frame 2, and s below comes out as 1, which is frame 3 again.
    int e = static_cast<int>(static_cast<double>(rate) * static_cast<double>(time_) - 0.001);
    e = std::clamp(e, 0, count - 1);
    const int e1 = std::min(e + 1, count - 1);
    float s = static_cast<float>(rate) * (time_ - static_cast<float>(e) / static_cast<float>(rate));
    s = e1 == e ? 0.0f : std::clamp(s, 0.0f, 1.0f);
    const SMaxAnimFrame& a = table_.frames[static_cast<size_t>(e)];
    const SMaxAnimFrame& b = table_.frames[static_cast<size_t>(e1)];
    position_ = Lerp3(a.position, b.position, s);
    u_ = Lerp(a.u, b.u, s);
    v_ = Lerp(a.v, b.v, s);
    frameAlpha_ = Lerp(a.alpha, b.alpha, s);
    if (driven_) {
        driven_->SetPosition3D(position_);
        if (rotate_ != 0) {
            driven_->SetDirection3D(Lerp3(a.direction, b.direction, s));
            driven_->SetUp3D(Lerp3(a.up, b.up, s));
        }
        driven_->SetScale(Lerp3(a.scale, b.scale, s));
        driven_->SetAlpha(objectAlpha_ * frameAlpha_);
    }
    ApplyVertices(e, e1, s);
    // Reaches driven_ as well, so each frame shown puts both back into 3D.
    SetRender2D(0);
}

void CMaxAnim::ApplyVertices(int e, int e1, float s) {
    if (!table_.HasVertex() || !ownModel_ || ownModel_->GetMesh()->GetSubMeshCount() == 0) return;
    int count = 0;
    qrncore::SModelVertex* vertices = ownModel_->GetMesh()->LockVertices(0, count);
    if (!vertices) return;
    const qrnmath::Vec3f* from = table_.Block(e);
    const qrnmath::Vec3f* to = table_.Block(e1);
    // The mesh and the table may differ in vertex count; only the vertices both have are moved.
    const int n = std::min(count, table_.vertexCount);
    for (int i = 0; i < n; ++i) vertices[i].position = from[i] + (to[i] - from[i]) * s;
    ownModel_->GetMesh()->UnlockVertices(0);
}

int CMaxAnim::Render() {
    if (!Drawn()) return 0;
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    const bool offset = table_.uvFlag != 0 && render;
    if (offset) {
        qrnmath::Mat4f m = qrnmath::Mat4f::Identity();
        // For two-component coordinates the third row is the offset, so the texture shifts by u_
        // and v_.
        m.m[2][0] = u_;
        m.m[2][1] = v_;
        render->SetTransform(qrncore::D3DTS_TEXTURE0, m);
        render->SetTextureStageState(0, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS, qrncore::D3DTTFF_COUNT2);
    }
    if (overlayAlpha_ > 0.01f) {
        // With an overlay, the normal draw happens only if asked for. The overlay's strength is a
        // product, such as 0.5 * 0.8 * 0.5 = 0.2.
        if (overlayWithNormal_ && driven_) driven_->Render();
        if (ownModel_) ownModel_->RenderAsOverlay(frameAlpha_ * objectAlpha_ * overlayAlpha_);
    } else if (driven_) {
        driven_->Render();
    }
    if (offset) {
        render->SetTransform(qrncore::D3DTS_TEXTURE0, qrnmath::Mat4f::Identity());
        render->SetTextureStageState(0, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS, qrncore::D3DTTFF_DISABLE);
    }
    return 0;
}

void CMaxAnim::RenderTruncateTexture() {
    if (Drawn() && ownModel_) ownModel_->RenderTruncateTexture();
}

void CMaxAnim::SetAlpha(float alpha) {
    objectAlpha_ = alpha;
    if (driven_) driven_->SetAlpha(alpha * frameAlpha_);
}

int CMaxAnim::Load(unsigned long flags) { return driven_ ? driven_->Load(flags) : 1; }

int CMaxAnim::UnLoad(unsigned long flags) { return driven_ ? driven_->UnLoad(flags) : 1; }

void CMaxAnim::LoadTransformForMesh() {
    qrngame::CBaseGeometryObject::LoadTransformForMesh();
    if (driven_) driven_->LoadTransformForMesh();
}

void CMaxAnim::UpdateTempMatrix() {
    qrngame::CBaseGeometryObject::UpdateTempMatrix();
    // The base call has to come first, so that the matrix handed on here is the updated one.
    if (driven_) driven_->SetWorldMatrix3D(GetTempMatrix3D());
}

void CMaxAnim::SetRender2D(int render2D) {
    qrngame::CBaseGeometryObject::SetRender2D(render2D);
    if (driven_) driven_->SetRender2D(render2D);
}
