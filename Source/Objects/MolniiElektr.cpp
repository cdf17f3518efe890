/*
 * Runs a group of randomly striking models and one shared glow, all driven by a single running
 * state. Loading turns the child elements into an ordered entry list that mixes arcs with places
 * for the glow. While the state is 1, Update relights or fades each arc by chance, then lights the
 * glow if an arc struck in that call, and Render walks the same list to draw what is lit. The lit
 * flags, the levels and the overall alpha are shared by Update, SetAlpha and PutOut, which push
 * them into the mesh alphas.
 */
#include "Objects/MolniiElektr.h"

#include <algorithm>
#include <cstring>

#include "Common/GameRandom.h"
#include "QRNCore/Log.h"
#include "QRNCore/Model/Mesh.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/StaticObject3D.h"

namespace {

// Model-load flag the arcs and the glow get beside the caller's.
constexpr unsigned long kArcModelFlags = 8;

// A null model is accepted because glow markers hold none and the glow itself may be absent.
void SetModelAlpha(qrngame::CStaticObject3D* model, float alpha) {
    if (model) model->GetMesh()->SetAlphaAll(alpha);
}

}  // namespace

CMolniiElektr::CMolniiElektr(qrngame::CGameCore* core) : CSceneEffect(core) {}

int CMolniiElektr::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    if (!properties) {
        QRN_LOG_ERROR(L"Null xml element.");
        return -1;
    }
    std::wstring file = sceneFile ? sceneFile : L"";
    ReadText(properties, "NameFile", file);
    ReadFloat(properties, "speed_unv", speedUnv_);
    ReadFloat(properties, "speed_unv_zasv", speedUnvZasv_);
    ReadFloat(properties, "koef_rand", koefRand_);
    // Negative values become 0. A negative speed would otherwise make the fade in Update raise the
    // level instead of lowering it.
    speedUnv_ = std::max(speedUnv_, 0.0f);
    speedUnvZasv_ = std::max(speedUnvZasv_, 0.0f);
    koefRand_ = std::max(koefRand_, 0.0f);
    ReadInt(properties, "State", state_);
    state_ = std::max(state_, 0);
    // Only a state of exactly 1 runs; any other value loads as idle, and this flag stays false for
    // it.
    startedByState_ = state_ == 1;
    ReadText(properties, "NameSound", nameSound_);
    // The children's names compare exactly: "molniya" is not an arc.
    for (TiXmlElement* child = properties->FirstChildElement(); child; child = child->NextSiblingElement()) {
        std::wstring name;
        if (std::strcmp(child->Value(), "Molniya") == 0) {
            if (!ReadText(child, "NameModel", name)) continue;
            // An arc whose model fails to load gets no entry, so Render can call an unmarked
            // entry's model without a null test.
            if (auto* model = LoadOwnedModel(file, name, flags | kArcModelFlags)) {
                SetModelAlpha(model, 0.0f);
                entries_.push_back({false, model, false, 0.0f});
            }
        } else if (std::strcmp(child->Value(), "Zasvet") == 0) {
            // The marker is stored before the model is looked at, so its place in the drawing
            // order is kept. A second such element adds another place where the one glow is drawn,
            // but loads no second model; its CountRender, if given, replaces the earlier one.
            entries_.push_back({true, nullptr, false, 0.0f});
            ReadInt(child, "CountRender", countRender_);
            if (glow_ || !ReadText(child, "NameModel", name)) continue;
            glow_ = LoadOwnedModel(file, name, flags | kArcModelFlags);
            if (!glow_) continue;
            SetModelAlpha(glow_, 0.0f);
            std::wstring setting;
            auto* render = GetCore() ? GetCore()->GetRender() : nullptr;
            if (render && ReadText(child, "Render", setting))
                glow_->GetMesh()->SetRenderSeting(0, render->GetRenderSetingID(setting));
        }
    }
    return 0;
}

int CMolniiElektr::Release(int flags) {
    const int result = CSceneEffect::Release(flags);
    // The models belong to the base, so the pointers kept here are dropped along with its release
    // and must not be used afterwards.
    entries_.clear();
    glow_ = nullptr;
    nameSound_.clear();
    speedUnv_ = speedUnvZasv_ = 1.0f;
    koefRand_ = 0.5f;
    glowLevel_ = 0.0f;
    glowLit_ = false;
    countRender_ = 1;
    state_ = 0;
    alpha_ = 1.0f;
    startedByState_ = false;
    return result;
}

void CMolniiElektr::PutOut() {
    for (SArcEntry& entry : entries_) {
        entry.level = 0.0f;
        entry.lit = false;
        SetModelAlpha(entry.model, 0.0f);
    }
    SetModelAlpha(glow_, 0.0f);
    glowLevel_ = 0.0f;
    glowLit_ = false;
}

void CMolniiElektr::StopForSceneReset() {
    // Arcs started by their own data are left running. SwitchOn and Stop clear the flag, after
    // which a scene reset stops them like any other.
    if (!startedByState_) Stop(0);
}

int CMolniiElektr::Stop(int /*flags*/) {
    startedByState_ = false;
    PutOut();
    state_ = 0;
    return 0;
}

void CMolniiElektr::SwitchOn(bool restart) {
    startedByState_ = false;  // from now on the caller decides
    // Calling this on running arcs without restart keeps their current levels, so fades in
    // progress go on undisturbed.
    if (restart || state_ != 1) PutOut();
    state_ = 1;
}

int CMolniiElektr::Update(float dt, qrngame::CMouseCursor*) {
    if (state_ != 1) return 0;
    bool struck = false;
    for (SArcEntry& entry : entries_) {
        if (entry.glowMarker) continue;
        // A higher koefRand_ means fewer strikes: at 0.8 an arc strikes on roughly one call in
        // five. The draw is made per arc and per call, and a lit arc may strike again, which
        // returns it to full level.
        if (koefRand_ < Rand01()) {
            struck = true;
            entry.level = 1.0f;
            entry.lit = true;
            SetModelAlpha(entry.model, alpha_);
            if (!nameSound_.empty() && GetCore() && GetCore()->GetSound())
                GetCore()->GetSound()->Play(nameSound_, 0.0f, 1);
        } else if (entry.lit) {
            // With level 1, speed 2 and dt 0.1 the level drops to 0.8, and the mesh gets 0.8 times
            // the overall alpha. At 0 the arc stops being lit and Render skips it.
            entry.level -= dt * speedUnv_;
            if (entry.level <= 0.0f) entry.level = 0.0f, entry.lit = false;
            SetModelAlpha(entry.model, alpha_ * entry.level);
        }
    }
    // The glow is handled after the loop because any arc's strike relights it. Several strikes in
    // one call still set it to 1 just once.
    if (glow_) {
        if (struck) {
            glowLit_ = true;
            glowLevel_ = 1.0f;
            SetModelAlpha(glow_, alpha_);
        } else if (glowLit_) {
            glowLevel_ -= dt * speedUnvZasv_;
            if (glowLevel_ <= 0.0f) glowLevel_ = 0.0f, glowLit_ = false;
            SetModelAlpha(glow_, alpha_ * glowLevel_);
        }
    }
    return 0;
}

int CMolniiElektr::Render() {
    if (state_ != 1) return 0;
    for (const SArcEntry& entry : entries_) {
        if (!entry.glowMarker) {
            if (entry.lit) entry.model->Render();
        } else if (glow_ && glowLit_) {
            // Repeated drawing follows countRender_; 0 or a negative count draws no glow.
            for (int i = 0; i < countRender_; ++i) glow_->Render();
        }
    }
    return 0;
}

void CMolniiElektr::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    // An idle effect only remembers the value, and the next strike applies it. While running, lit
    // models are rescaled at once from their stored levels.
    if (state_ != 1) return;
    for (const SArcEntry& entry : entries_)
        if (entry.lit) SetModelAlpha(entry.model, entry.level * alpha_);
    if (glowLit_) SetModelAlpha(glow_, alpha_ * glowLevel_);
}

void CMolniiElektr::GetModelNames(std::vector<std::wstring>& names) {
    for (const SArcEntry& entry : entries_)
        if (entry.model) names.push_back(entry.model->GetMesh()->GetNameModel());
    // The glow is added separately because its markers carry no model pointer.
    if (glow_) names.push_back(glow_->GetMesh()->GetNameModel());
}
