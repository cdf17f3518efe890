// CBaseBack: the glow list. A glow object (an entry's `ind_sel`) fades in
// over a third of a second while its object is held (hovered), pulses once a
// second while lit, and fades out when the hold stops. Glow objects are drawn
// by the custom path (render pass 1 or 3) through RenderHighlighted.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Levels/BaseBack.h"
#include "Common/CoreServices.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/StaticObject3D.h"

namespace {

// Scales a 0 to 1 progress to a quarter sine wave, so fades and pulses start fast and settle
// gently: progress 0.5 gives sin(pi/4), about 0.71.
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

SBackObject* RecordOf(CBaseBack& back, int index) {
    return index >= 0 && index < static_cast<int>(back.Objects.size()) ? &back.Objects[static_cast<size_t>(index)]
                                                                         : nullptr;
}

// Undoes what AddHighlight set on the glow's record, so the object goes back to the normal pass
// and is hidden. An index outside the records is ignored.
void HideGlow(CBaseBack& back, const SHighlight& entry) {
    if (SBackObject* glow = RecordOf(back, entry.GlowIndex)) {
        glow->Visible = 0;
        glow->RenderPass = kPassNormal;
        glow->CustomRender = 0;
    }
}

SHighlight* FindEntry(CBaseBack& back, int key) {
    for (SHighlight& entry : back.Highlights)
        if (entry.Key == key) return &entry;
    return nullptr;
}

// Moves Pulse one step along its swing. PulsePhase gains 2 per second, so a rise and a fall take
// half a second each; PulseDirection is 1 while rising and 0 while falling. From phase 0 with dt
// 0.1 the phase is 0.2 and Pulse is about 0.31 rising, or 0.69 falling.
void PulseStep(SHighlight& entry, float dt) {
    entry.PulsePhase += 2.0f * dt;
    if (entry.PulsePhase >= 1.0f) {
        // The overshoot is kept so the rhythm doesn't drift with the frame rate: 0.95 plus 0.2
        // leaves 0.15. This step shows the exact end value, 1 or 0, and the next one starts back
        // the other way.
        entry.PulsePhase -= 1.0f;
        entry.Pulse = entry.PulseDirection;
        if (entry.PulseDirection == 1.0f) {
            entry.PulseDirection = 0.0f;
        } else {
            entry.PulseDirection = 1.0f;
            // A flash counts as spent at the end of the falling half, when a whole swing is done.
            if (entry.Flashes > 0) --entry.Flashes;
        }
    } else {
        const float s = std::sin(entry.PulsePhase * kHalfPi);
        entry.Pulse = entry.PulseDirection == 1.0f ? s : 1.0f - s;
    }
}

}  // namespace

void CBaseBack::AddHighlight(int key, int glowIndex) {
    if (glowIndex == -1) return;
    if (SHighlight* entry = FindEntry(*this, key)) {
        // The key keeps its first glow index. A known entry is sent into its fade-out, which a
        // later hold can turn round; one already leaving for good (-2) goes on leaving.
        if (entry->State != -2) entry->State = -1;
        return;
    }
    SHighlight entry;
    entry.Key = key;
    entry.GlowIndex = glowIndex;
    Highlights.push_back(entry);
    if (SBackObject* glow = RecordAt(glowIndex)) {
        glow->RenderPass = kPassNormalGlow;
        glow->CustomRender = 1;
    }
}

// A hold lasts for one update, since UpdateHighlights clears it at the end. The caller must repeat
// it every frame to keep the glow lit.
void CBaseBack::HoldHighlight(int key) {
    if (SHighlight* entry = FindEntry(*this, key); entry && entry->State != -2) entry->Hold = 1;
}

void CBaseBack::HoldAllHighlights() {
    for (SHighlight& entry : Highlights)
        if (entry.State != -2) entry.Hold = 1;
}

void CBaseBack::FlashHighlight(int key) {
    if (SHighlight* entry = FindEntry(*this, key)) {
        entry->Hold = 1;
        entry->Flashes = 3;
    }
}

// A dark entry goes at once; a visible one turns to state -2, which fades out, ignores holds and
// ends in removal by UpdateHighlights.
void CBaseBack::DropHighlight(int key) {
    for (auto it = Highlights.begin(); it != Highlights.end(); ++it) {
        if (it->Key != key) continue;
        if (it->State == 0) {
            HideGlow(*this, *it);
            Highlights.erase(it);
        } else if (it->State == 2) {
            // The lit state leaves T at 0, so without this the fade-out would be over on its first
            // step. States 1 and -1 keep their T and fade on from where they are.
            it->T = 1.0f;
            it->State = -2;
        } else if (it->State == 1 || it->State == -1) {
            it->State = -2;
        }
        return;
    }
}

void CBaseBack::UpdateHighlights(float dt) {
    const float d = 3.0f * dt;
    // The index moves on at the bottom, not here: after an erase the next entry has slid into slot
    // i.
    for (size_t i = 0; i < Highlights.size();) {
        SHighlight& entry = Highlights[i];
        SBackObject* glow = RecordAt(entry.GlowIndex);
        // The glow follows its object between the normal and the top pass each frame. With the
        // object in another pass, the glow keeps the pass it had.
        if (const SBackObject* object = RecordAt(entry.Key); object && glow) {
            if (object->RenderPass == kPassNormal) glow->RenderPass = kPassNormalGlow;
            else if (object->RenderPass == kPassTop) glow->RenderPass = kPassTopGlow;
        }
        const bool hasObject = glow && glow->Object;
        bool removed = false;
        switch (entry.State) {
        case 0:
            if (glow) glow->Visible = 0;
            if (entry.Hold) {
                entry.State = 1;
                entry.T = 0.0f;
                entry.PulsePhase = 0.0f;
                entry.Alpha = 0.0f;
                entry.Pulse = 0.0f;
                entry.Flashes = 0;
                entry.PulseDirection = 1.0f;
            }
            break;
        case 1:
            if (glow) glow->Visible = 1;
            entry.T += d;
            if (entry.T >= 1.0f) {
                entry.State = 2;
                entry.T = 0.0f;
                entry.Alpha = 1.0f;
                PulseStep(entry, dt);
            } else if (hasObject) {
                entry.Alpha = std::sin(entry.T * kHalfPi);
            }
            break;
        case 2:
            if (glow) glow->Visible = 1;
            if (!entry.Hold) {
                entry.State = -1;
                entry.T = 1.0f;
            } else {
                PulseStep(entry, dt);
            }
            break;
        case -1:
        case -2:
            if (glow) glow->Visible = 1;
            // A new hold turns the fade round with T kept, so a glow at T 0.4 climbs again from
            // 0.4 without a jump.
            if (entry.State == -1 && entry.Hold) {
                entry.State = 1;
                break;
            }
            entry.T -= d;
            {
                // The last step can take T below zero; the clamp makes the final Alpha exactly 0.
                const float a = std::sin(std::max(entry.T, 0.0f) * kHalfPi);
                if (entry.T <= 0.0f) {
                    if (entry.State == -2) {
                        HideGlow(*this, entry);
                        // The erase leaves the entry reference dangling, so the glow is hidden
                        // first and the removed flag skips the code after the switch.
                        Highlights.erase(Highlights.begin() + static_cast<std::ptrdiff_t>(i));
                        removed = true;
                        break;
                    }
                    entry.State = 0;
                }
                if (hasObject) entry.Alpha = a;
            }
            break;
        default: break;
        }
        if (removed) continue;
        Highlights[i].Hold = 0;
        ++i;
    }
}

void CBaseBack::RenderHighlighted(qrngame::CBaseObject* object) {
    if (!object) return;
    const SHighlight* found = nullptr;
    for (const SHighlight& entry : Highlights) {
        const SBackObject* glow = RecordAt(entry.GlowIndex);
        if (glow && glow->Object == object) {
            found = &entry;
            break;
        }
    }
    if (!found) return;
    auto* model = dynamic_cast<qrngame::CStaticObject3D*>(object);
    if (!model) return;
    // Three factors from 0 upwards multiply, so a zero in one hides the glow: 1.0 * 0.5 * 0.5
    // gives 0.25.
    const float v = found->AlphaFactor * found->Alpha * found->Pulse;
    qrncore::CRenderSystem* render = CoreRender(GetCore());
    if (found->Flashes > 0 && render) {
        // The red pass: the model's own look under a plain red material.
        const qrncore::SMaterial kept = render->GetMaterial();
        qrncore::SMaterial red{};
        red.Diffuse = {1.0f, 0.0f, 0.0f, 0.2f * v};
        red.Ambient = {1.0f, 0.0f, 0.0f, 0.2f * v};
        red.Specular = {};
        red.Emissive = {};
        red.Power = 0.0f;
        render->SetMaterial(red);
        model->RenderEx(1, 1, 0, 1);
        // The render system's material is shared, so it is put back before the overlay and later
        // objects draw.
        render->SetMaterial(kept);
    }
    model->RenderAsOverlay(v);
}

// Reaches just the entries in the list now; one added later starts with its own default factor.
void CBaseBack::SetHighlightAlpha(float alpha) {
    for (SHighlight& entry : Highlights) entry.AlphaFactor = alpha;
}
