/*
 * Plays named animations on one shared mesh. LoadAnimation collects the clips, the play calls go
 * through Request and Begin into current_, and Update moves its clock on. Apply turns that time
 * into a pose, blended if asked for, then into a node motion and, where the data fits, new
 * vertices; Render and GetAABBox work from these results. An animation has to be loaded before its
 * turn to play comes, as Begin ignores unknown names.
 */
#include "QRNGame/ModelAnimation3D.h"

#include <algorithm>
#include <cmath>

#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameCore.h"

namespace qrngame {

CModelAnimation3D::CModelAnimation3D(CGameCore* core, int flags) : CBaseGeometryObject(core, flags) {}

// Virtual dispatch no longer reaches a derived class here; the qualified name says which Release
// runs.
CModelAnimation3D::~CModelAnimation3D() { CModelAnimation3D::Release(0); }

// The result points into loaded_ and goes stale once that vector changes.
const CModelAnimation3D::SLoaded* CModelAnimation3D::Find(const std::wstring& name) const {
    for (const SLoaded& anim : loaded_)
        if (qrncore::EqualsNoCase(anim.name, name)) return &anim;
    return nullptr;
}

bool CModelAnimation3D::HasAnimation(const std::wstring& name) const { return Find(name) != nullptr; }

bool CModelAnimation3D::LoadAnimation(const std::wstring& name, unsigned long flags, int) {
    CGameCore* core = GetCore();
    CAnimModelManager* manager = core ? core->GetAnimModelManager() : nullptr;
    const SAnimDesc* desc = manager ? manager->Find(name) : nullptr;
    if (!desc) {
        QRN_LOG_ERROR(L"LoadAnimation: no animation %s.", name.c_str());
        return false;
    }
    std::shared_ptr<const SAnimClip> clip = manager->GetClip(*desc);
    if (!clip) return false;
    if (mesh_.IsEmpty()) {
        if (mesh_.LoadFromFile(desc->file, desc->node, flags) <= 0) {
            QRN_LOG_ERROR(L"LoadAnimation %s: no model %s in %s.", name.c_str(), desc->node.c_str(),
                          desc->file.c_str());
            return false;
        }
        meshFlags_ = flags;
        AdoptMeshPlacement(mesh_.GetTransform());
        // Deforming needs one clip primitive per sub-mesh and equal vertex counts in each pair. A
        // single mismatch, say 120 against 118, ends the loop, and Apply then leaves the vertices
        // alone.
        deformOk_ = static_cast<int>(clip->primitives.size()) == mesh_.GetSubMeshCount();
        for (int sub = 0; deformOk_ && sub < mesh_.GetSubMeshCount(); ++sub)
            deformOk_ = mesh_.GetVertices(sub).size() == clip->primitives[static_cast<size_t>(sub)].positions.size();
        if (!deformOk_ && clip->Deforms())
            QRN_LOG_WARNING(L"LoadAnimation %s: the model's parts do not match its skin or morph data; drawn "
                            L"without them.",
                            name.c_str());
    } else if (!qrncore::EqualsNoCase(mesh_.GetNameModel(), desc->node)) {
        QRN_LOG_ERROR(L"LoadAnimation %s: animates %s, not the loaded model %s.", name.c_str(), desc->node.c_str(),
                      mesh_.GetNameModel().c_str());
        return false;
    }
    // Loading a name again replaces its entry. Both the erase and the push_back can move the other
    // elements.
    std::erase_if(loaded_, [&](const SLoaded& a) { return qrncore::EqualsNoCase(a.name, name); });
    loaded_.push_back({name, *desc, clip});
    // Running animations point into the list: look them up again.
    if (!current_.name.empty()) current_.anim = Find(current_.name);
    // With nothing played yet, the model takes the first pose of the animation just loaded.
    // current_ is lent to Apply for this and cleared again, so the state stays 0 and no name is
    // reported.
    if (state_ == 0 && !current_.anim) {
        current_ = {name, &loaded_.back(), false, 0.0f};
        Apply();
        current_ = {};
    }
    return true;
}

// A negative end means the end of the clip. With start 2, end 5 and a clip of 4 seconds the length
// is 2; a start past the end gives 0.
float CModelAnimation3D::Length(const SLoaded& anim) const {
    const float end = anim.desc.end < 0.0f ? anim.clip->duration : std::min(anim.desc.end, anim.clip->duration);
    return std::max(0.0f, end - anim.desc.start);
}

void CModelAnimation3D::Play(const std::wstring& name, bool atOnce, bool, float offset, Callback, Callback) {
    Request({name, false, false, offset}, atOnce);
}
void CModelAnimation3D::PlayLoop(const std::wstring& name, bool atOnce, bool, float offset, Callback, Callback) {
    Request({name, true, false, offset}, atOnce);
}
void CModelAnimation3D::PlayBlend(const std::wstring& name, bool atOnce, bool, float offset, Callback, Callback) {
    Request({name, false, true, offset}, atOnce);
}
void CModelAnimation3D::PlayBlendLoop(const std::wstring& name, bool atOnce, bool, float offset, Callback,
                                      Callback) {
    Request({name, true, true, offset}, atOnce);
}

// Only state 1 queues; in states 0 and 2 the request starts now. Update takes from the queue only
// when an animation ends, so an entry behind a loop of non-zero length waits as long as that loop
// runs.
void CModelAnimation3D::Request(const SPlay& play, bool atOnce) {
    if (atOnce || state_ != 1) {
        queue_.clear();
        Begin(play);
        return;
    }
    // The queue keeps names, not pointers, so loading in the meantime cannot invalidate it.
    queue_.push_back(play);
}

void CModelAnimation3D::Begin(const SPlay& play) {
    if (play.name.empty()) {
        // Nothing to play: what ended keeps its last pose.
        if (state_ == 1) state_ = 2;
        return;
    }
    const SLoaded* anim = Find(play.name);
    if (!anim) {
        QRN_LOG_WARNING(L"Play of animation %s, which is not loaded.", play.name.c_str());
        return;
    }
    // pose_ is what shows now, even halfway through another blend, so the new blend sets out from
    // there. The blend time is that of the animation being started.
    if (play.blend && anim->desc.blend > 0.0f && !pose_.local.empty()) {
        blendFrom_ = pose_;
        blendLength_ = anim->desc.blend;
        blendTime_ = 0.0f;
    } else {
        blendLength_ = 0.0f;
    }
    const float length = Length(*anim);
    float start = std::max(play.offset, 0.0f);
    // For a length of 2 and an offset of 5, a loop starts at 1 and a single play at its end, 2.
    // The test keeps fmod from a zero divisor, which would give NaN.
    if (length > 0.0f) start = play.loop ? std::fmod(start, length) : std::min(start, length);
    current_ = {play.name, anim, play.loop, start};
    state_ = 1;
    Apply();
}

// current_ is kept, so the name and time still tell where playing stopped.
int CModelAnimation3D::Stop(int) {
    queue_.clear();
    state_ = 0;
    return 0;
}

int CModelAnimation3D::Update(float dt, CMouseCursor*) {
    // Written as a negation so that a NaN step is refused too.
    if (state_ != 1 || !current_.anim || !(dt > 0.0f)) return 0;
    blendTime_ += dt;
    current_.time += dt;
    const float length = Length(*current_.anim);
    if (current_.time >= length) {
        if (current_.loop && length > 0.0f) {
            // The overshoot is kept: at length 2, a time of 2.25 becomes 0.25, so the loop does
            // not drift.
            current_.time = std::fmod(current_.time, length);
        } else {
            current_.time = length;
            state_ = 2;
        }
    }
    // Has to come before the queue is looked at: a blended successor starts from pose_, which must
    // be the end pose by then.
    Apply();
    if (state_ == 2 && !queue_.empty()) {
        // Copied, because pop_front destroys the element.
        const SPlay next = queue_.front();
        queue_.pop_front();
        Begin(next);
    }
    return 0;
}

void CModelAnimation3D::Apply() {
    if (!current_.anim) return;
    const SAnimClip& clip = *current_.anim->clip;
    clip.Sample(current_.anim->desc.start + current_.time, sample_);
    // The weight grows with time: 0.125 seconds into a blend of 0.5 gives 0.25. Once the length is
    // reached the sampled pose is used alone.
    if (blendLength_ > 0.0f && blendTime_ < blendLength_) {
        BlendPoses(blendFrom_, sample_, blendTime_ / blendLength_, pose_);
    } else {
        pose_ = sample_;
    }
    // Computed from the blended pose, so the node motion and the deformed vertices follow the
    // blend as well.
    clip.Globals(pose_, globals_);
    nodeDelta_ = clip.NodeDelta(globals_);
    // A clip that does not deform moves the model through nodeDelta_ alone.
    if (!deformOk_ || !clip.Deforms()) return;
    for (int sub = 0; sub < mesh_.GetSubMeshCount(); ++sub) {
        int count = 0;
        SModelVertex* vertices = mesh_.LockVertices(sub, count);
        if (!vertices) continue;
        clip.Deform(pose_, globals_, sub, vertices, count, skin_);
        mesh_.UnlockVertices(sub);
    }
}

// Used by both Render and GetAABBox, so a placed box matches what is drawn.
qrnmath::Mat4f CModelAnimation3D::GetDrawMatrix() const { return nodeDelta_ * GetTempMatrix3D(); }

int CModelAnimation3D::Render() {
    CGameCore* core = GetCore();
    qrncore::CRenderSystem* render = core ? core->GetRender() : nullptr;
    if (!render || !render->InFrame() || mesh_.IsEmpty() || GetAlpha() <= 0.0f) return 0;
    render->SetTransform(qrncore::D3DTS_WORLD, GetDrawMatrix());
    qrncore::SMeshDrawOptions options;
    options.alpha = GetAlpha();
    options.interface2D = GetRender2D() != 0;
    render->DrawMesh(mesh_, options);
    return 0;
}

int CModelAnimation3D::Load(unsigned long flags) { return mesh_.IsEmpty() ? 1 : mesh_.Load(flags); }
int CModelAnimation3D::UnLoad(unsigned long flags) { return mesh_.UnLoad(flags); }

// current_ points into loaded_, so the two are cleared together. meshFlags_ stays until the next
// first load sets it.
int CModelAnimation3D::Release(int flags) {
    mesh_.Release(flags);
    loaded_.clear();
    queue_.clear();
    current_ = {};
    state_ = 0;
    pose_ = {};
    blendFrom_ = {};
    blendLength_ = blendTime_ = 0.0f;
    nodeDelta_ = qrnmath::Mat4f::Identity();
    deformOk_ = false;
    return 0;
}

// Names, flags and placement are copied out before Release and loading overwrite them. A name that
// fails does not stop the rest, but makes the result 0. Playback is not resumed: the state is 0
// afterwards.
int CModelAnimation3D::ReInit() {
    std::vector<std::wstring> names;
    for (const SLoaded& anim : loaded_) names.push_back(anim.name);
    const unsigned long flags = meshFlags_;
    const qrnmath::Mat4f world = GetWorldMatrix3D();
    Release(0);
    int result = 1;
    for (const std::wstring& name : names)
        if (!LoadAnimation(name, flags, 0)) result = 0;
    // Last, because the first animation loaded sets the placement from the model file.
    SetWorldMatrix3D(world);
    return result;
}

void CModelAnimation3D::SetAlpha(float alpha) { CBaseGeometryObject::SetAlpha(alpha); }

void CModelAnimation3D::SetAlpha(const std::wstring& name, float alpha) {
    if (name.empty() || Find(name)) SetAlpha(alpha);
}

void CModelAnimation3D::SetRenderSeting(int subMesh, int setingId) {
    if (subMesh >= 0) {
        mesh_.SetRenderSeting(subMesh, setingId);
        return;
    }
    for (int sub = 0; sub < mesh_.GetSubMeshCount(); ++sub) mesh_.SetRenderSeting(sub, setingId);
}

// Walks the current vertices, so a deformed pose is measured as it stands. An unknown name or
// empty mesh leaves `box` untouched.
bool CModelAnimation3D::GetAABBox(SModelBox& box, const std::wstring& name, int placed) const {
    if (!Find(name) || mesh_.IsEmpty()) return false;
    bool any = false;
    qrnmath::Vec3f lo, hi;
    const qrnmath::Mat4f matrix = GetDrawMatrix();
    auto add = [&](const qrnmath::Vec3f& p) {
        // The first vertex seeds both corners. Starting from the origin would stretch a model
        // lying between x 5 and 8 to 0 and 8.
        if (!any) {
            lo = hi = p;
            any = true;
            return;
        }
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    };
    for (int sub = 0; sub < mesh_.GetSubMeshCount(); ++sub)
        for (const SModelVertex& v : mesh_.GetVertices(sub)) add(placed ? matrix.TransformPoint(v.position) : v.position);
    box = {lo, hi};
    return any;
}

}  // namespace qrngame
