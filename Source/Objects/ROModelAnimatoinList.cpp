/*
 * Shows a still model and now and then replaces it with a randomly chosen animation. current_ is
 * the switch: at -1 the countdown runs and the still model is drawn, otherwise Update and Render
 * go to the animation in that slot until it reports its end. LoadProperties fills the slots and
 * the interval range, and Load draws the first countdown from that range, so it belongs after it.
 * A slot whose animation failed to load stays empty, and the code that picks a slot has to pass
 * over it.
 */
#include "Objects/ROModelAnimatoinList.h"

#include <vector>

#include "Common/GameRandom.h"
#include "Objects/FrameCycle.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/AnimModelManager.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ModelAnimation3D.h"
#include "QRNGame/StaticObject3D.h"

CROModelAnimatoinList::CROModelAnimatoinList(qrngame::CGameCore* core) : CSceneEffect(core) {}

CROModelAnimatoinList::~CROModelAnimatoinList() = default;

// Null means either a number out of range or a slot whose animation did not load; PlayDefault
// relies on both.
const qrngame::CModelAnimation3D* CROModelAnimatoinList::GetAnimation(int slot) const {
    return slot >= 0 && slot < kMaxAnimations ? animations_[static_cast<size_t>(slot)].get() : nullptr;
}

int CROModelAnimatoinList::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile,
                                          unsigned long flags) {
    int smooth = 0;
    ReadInt(properties, "Smooth", smooth);

    bool placed = false;
    qrnmath::Vec3f position;
    std::wstring posName;
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    if (ReadText(FirstChildElementUpper(properties, "Pos"), "NameModel", posName) && render) {
        qrnmath::Mat4f matrix;
        qrncore::SModelBox box;
        // The position is taken only when both the transform and the box are found. The box serves
        // as a test here; its values are not used.
        if (!EngineFailed(render->GetMatrixTransform(matrix, sceneFile, posName)) &&
            !EngineFailed(render->GetAABBox(box, sceneFile, posName))) {
            position = matrix.GetTranslation();
            placed = true;
        }
    }

    if (const TiXmlElement* model = FirstChildElementUpper(properties, "Model")) {
        const SModelEntry entry = ReadModelEntry(model, sceneFile);
        // Without a Model entry still_ stays null, T1 and T2 keep their defaults, and nothing is
        // drawn between animations.
        still_ = LoadOwnedModel(entry.file, entry.name, flags | 8);
        ReadFloat(model, "T1", t1_);
        ReadFloat(model, "T2", t2_);
    }

    count_ = 0;
    for (TiXmlElement* anim = FirstChildElementUpper(properties, "Anim"); anim;
         anim = IterateChildrenElementUpper(properties, "Anim", anim)) {
        if (count_ == kMaxAnimations) {
            QRN_LOG_WARNING(L"Effect %s of %s: more than %d Anim entries; the rest are left out.",
                            NameObj().c_str(), AnimFile().c_str(), kMaxAnimations);
            break;
        }
        // The slot is taken before loading, so a failure leaves a hole and the numbers of names_,
        // animations_ and clickAnimation_ stay in step. If the second of three entries fails,
        // count_ is 3 and slots 0 and 2 are filled.
        const int slot = count_++;
        std::wstring& name = names_[static_cast<size_t>(slot)];
        ReadText(anim, "Name", name);
        std::wstring file;
        if (ReadText(anim, "File", file) && GetCore()) GetCore()->GetAnimModelManager()->Load(file);
        int click = 0;
        // When several entries carry a nonzero Click, the last one wins. The slot is noted even if
        // its animation then fails to load, which is why PlayDefault checks it.
        if (ReadInt(anim, "Click", click) && click != 0) {
            click_ = click;
            clickAnimation_ = slot;
        }
        auto animation = std::make_unique<qrngame::CModelAnimation3D>(GetCore());
        if (!animation->LoadAnimation(name, 3, 0)) {
            QRN_LOG_WARNING(L"Effect %s of %s: animation %s could not be loaded; it is not played.",
                            NameObj().c_str(), AnimFile().c_str(), name.c_str());
            continue;
        }
        animations_[static_cast<size_t>(slot)] = std::move(animation);
    }

    if (placed) {
        // Smooth missing or 0 gives 1, any other value gives 0. It is applied only together with a
        // position found through Pos.
        const int render2D = smooth == 0 ? 1 : 0;
        if (still_) {
            still_->SetPosition3D(position);
            still_->SetRender2D(render2D);
        }
        for (const auto& animation : animations_) {
            if (!animation) continue;
            animation->SetPosition3D(position);
            animation->SetRender2D(render2D);
        }
    }
    return 0;
}

// In the same unit as the dt given to Update, which counts it down.
float CROModelAnimatoinList::DrawInterval() const { return RandomBetween(t1_, t2_); }

// A random loaded animation; with Click 2 the click animation only when it
// is the only one. -1 when none loaded.
int CROModelAnimatoinList::DrawSlot() const {
    std::vector<int> slots;
    for (int slot = 0; slot < count_; ++slot)
        if (animations_[static_cast<size_t>(slot)]) slots.push_back(slot);
    // Erases by value, as the list holds slot numbers: loaded slots 0, 2, 3 with click slot 2
    // leave 0 and 3. If the click animation did not load, nothing is removed.
    if (click_ == 2 && slots.size() > 1) std::erase(slots, clickAnimation_);
    if (slots.empty()) return -1;
    return slots[RandIndex(slots.size())];
}

// `slot` must hold a loaded animation, since it is dereferenced here; DrawSlot and the test in
// PlayDefault see to that.
void CROModelAnimatoinList::StartAnimation(int slot) {
    current_ = slot;
    animations_[static_cast<size_t>(slot)]->Play(names_[static_cast<size_t>(slot)], true, false, 0.0f);
}

// Takes over at once, even from an animation that is still running. With no Click entry
// clickAnimation_ is 0, so the first slot is the one played.
void CROModelAnimatoinList::PlayDefault() {
    if (!GetAnimation(clickAnimation_)) return;
    countdown_ = DrawInterval();
    StartAnimation(clickAnimation_);
}

int CROModelAnimatoinList::Update(float dt, qrngame::CMouseCursor*) {
    if (current_ >= 0) {
        qrngame::CModelAnimation3D* animation = animations_[static_cast<size_t>(current_)].get();
        animation->Update(dt, nullptr);
        // State 2 is taken as the end of the animation. The countdown stands still while one
        // plays, so the interval is the gap after it: with 1.5 drawn at the start and an animation
        // of 4, the next begins about 5.5 after the first began.
        if (animation->IsState() == 2) current_ = -1;
        return 0;
    }
    countdown_ -= dt;
    if (countdown_ >= 0.0f) return 0;
    const int slot = DrawSlot();
    // With nothing loaded the countdown stays below zero and the draw is simply tried again on the
    // next update.
    if (slot < 0) return 0;
    countdown_ = DrawInterval();
    StartAnimation(slot);
    return 0;
}

int CROModelAnimatoinList::Render() {
    if (current_ >= 0) return animations_[static_cast<size_t>(current_)]->Render();
    return still_ ? still_->Render() : 0;
}

// The still model and every animation get their device resources; the
// first interval starts now.
int CROModelAnimatoinList::Load(unsigned long flags) {
    CSceneEffect::Load(flags);
    // The animations are held by this class and not through LoadOwnedModel, so device loading,
    // unloading, alpha and the world matrix are each passed on to them by hand.
    for (const auto& animation : animations_)
        if (animation) animation->Load(flags);
    // The random factor lets the first wait fall below T1: an interval of 1.6 times 0.5 gives 0.8.
    // Later intervals are used in full.
    countdown_ = DrawInterval() * Rand01();
    current_ = -1;
    return 1;
}

int CROModelAnimatoinList::UnLoad(unsigned long flags) {
    CSceneEffect::UnLoad(flags);
    for (const auto& animation : animations_)
        if (animation) animation->UnLoad(flags);
    return 1;
}

void CROModelAnimatoinList::SetAlpha(float alpha) {
    CSceneEffect::SetAlpha(alpha);
    if (still_) still_->GetMesh()->SetAlphaAll(alpha);
    for (const auto& animation : animations_)
        if (animation) animation->SetAlpha(alpha);
}

void CROModelAnimatoinList::UpdateTempMatrix() {
    CSceneEffect::UpdateTempMatrix();
    for (const auto& animation : animations_)
        if (animation) animation->SetWorldMatrix3D(GetTempMatrix3D());
}

// The interval range goes back to its defaults because LoadProperties leaves a missing value
// untouched; a second load would otherwise inherit the old one. The still model's pointer is only
// dropped, while the animations are destroyed here.
int CROModelAnimatoinList::Release(int flags) {
    still_ = nullptr;
    for (auto& animation : animations_) animation.reset();
    for (auto& name : names_) name.clear();
    countdown_ = 0.0f;
    t1_ = 1.0f;
    t2_ = 2.0f;
    count_ = 0;
    current_ = -1;
    click_ = clickAnimation_ = 0;
    return CSceneEffect::Release(flags);
}
