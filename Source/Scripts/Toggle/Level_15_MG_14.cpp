/*
 * Plays a matching game on thirty chips, turned over two at a time. Start binds the scene's
 * objects and arms the level; from then on OnFrame calls UpdateGame, which takes a click through
 * Choose and moves the current turn on by one stage. The stage is not stored as such: it follows
 * from first_, second_, waiting_ and the chips' own flags, while busy_ shuts out clicks. A match
 * also starts an indicator move, and the last pair completes the level. Skip disarms the game and
 * leaves OnFrame to finish the remaining flips and the indicator's lift.
 */
#include "Scripts/Toggle/Level_15_MG_14.h"

#include <algorithm>

#include "QRNCore/Utf.h"
#include "QRNGame/BaseGeometryObject.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

const wchar_t* const kFurniture = L"S_Mebel";
const wchar_t* const kFinal = L"a_final_effect_b15mg14";
const wchar_t* const kTurnSound = L"15_Provorachivaem_fishku";
const wchar_t* const kMatchSound = L"15_Dve_fishki_zafiksirovalis";
const wchar_t* const kBackSound = L"15_Dve_fishki_sami_zavernulas";
// The second indicator rises only while the first stays below this z.
constexpr float kSecondLimit = -36.0f;
constexpr float kSecondRate = 72.0f;
constexpr float kIndicatorRate = 3.0f;

// Accepts null because the turning and highlight objects are optional.
void Draw(qrngame::CBaseObject* object) {
    if (object) object->Render();
}

}  // namespace

// The face changes only when the flip ends, so faceUp holds the old side while the chip turns. At
// dt = 0.05 each call adds 0.3, and the fourth ends the flip.
void CLevel_15_MG_14::SChip::UpdateFlip(float dt) {
    if (!flipping) return;
    flip += kFlipRate * dt;
    if (flip >= 1.0f) {
        flipping = false;
        faceUp = !faceUp;
    }
}

void CLevel_15_MG_14::SChip::UpdateGlow(float dt) {
    if (!glowing) return;
    glow += dt;
    if (glow > 1.0f) {
        glowing = false;
        // The glow leaves the highlight at its last faded alpha; full alpha is put back for the
        // next time it is drawn.
        if (highlight) highlight->SetAlpha(1.0f);
    }
}

// Two pulses with steps between the pieces. Alpha climbs from 0 towards 1 up to p = 0.25, falls
// from 0.5 towards 0 up to one half, then climbs from about 0.63 to 0.94 at 0.75 and fades from
// about 0.25 to 0. For example, p = 0.2 gives 0.8 and p = 0.6 gives 0.75.
float CLevel_15_MG_14::GlowAlpha(float p, float current) {
    if (p > 0.75f) return 1.0f - p;
    if (p > 0.5f) return 1.25f * p;
    if (p == 0.5f) return current;
    if (p >= 0.25f) return 1.0f - 2.0f * p;
    return 4.0f * p;
}

int CLevel_15_MG_14::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start"))
        Start();
    else if (qrncore::EqualsNoCase(name, L"a_skip"))
        Skip();
    else if (qrncore::EqualsNoCase(name, kFinal))
        SetCustomRender(kFurniture, 0);
    return 1;
}

void CLevel_15_MG_14::Start() {
    const auto backs = Binder().Numbered({L"S_FisjkaIznanka_%.2d", nullptr, kChips, ENeed::Required});
    const auto turns = Binder().Numbered({L"S_Povorot_%.2d", nullptr, kChips, ENeed::Optional});
    const auto signs = Binder().Numbered({L"S_Znaki_%.2d", L"T_Znaki_%.2d", kChips, ENeed::Required});
    const auto lights = Binder().Numbered({L"S_Podsvetka_%.2d", nullptr, kChips, ENeed::Optional});
    // Each chip is rebuilt from its defaults, which also clears the flags and restores the hit
    // meshes that an earlier game or a skip set to null.
    for (size_t i = 0; i < chips_.size(); ++i)
        chips_[i] = SChip{.back = backs[i].object,
                          .turning = turns[i].object,
                          .sign = signs[i].object,
                          .highlight = lights[i].object,
                          .hitMesh = signs[i].hitMesh};
    indicator_ = Binder().Bind(L"A_Indikator", {}, ENeed::Optional).geometry;
    indicator2_ = Binder().Bind(L"A_Indikator2", {}, ENeed::Optional).geometry;
    height_ = indicator_ ? indicator_->GetPosition3D().z : 0.0f;
    pairMove_ = skipMove_ = {};
    busy_ = waiting_ = skipping_ = false;
    waitTimer_ = 0.0f;
    pairsFound_ = 0;
    first_ = second_ = -1;
    Arm();
    SetCustomRender(kFurniture, 1);
}

void CLevel_15_MG_14::Skip() {
    Disarm();
    skipping_ = true;
    for (SChip& chip : chips_) {
        // Every chip ends face up: a chip turning back from a wrong pair is
        // turned up again rather than left to end face down.
        const bool endsDown = chip.flipping ? chip.faceUp : !chip.faceUp;
        if (endsDown) {
            chip.faceUp = false;
            chip.StartFlip();
        }
        chip.hitMesh = nullptr;
    }
    // The lift starts from height_, the end of the last finished move, because a pair's climb
    // still under way has not been stored there.
    skipMove_ = {.running = true, .progress = 0.0f, .from = height_, .to = kSkipHeight};
    skipStep_ = kSkipHeight - height_;
}

bool CLevel_15_MG_14::IsClicked(const SChip& chip, qrngame::CMouseCursor* cursor) {
    return PickAt(chip.hitMesh, cursor, kTakeCursor) && IsMouse(GetCore(), EMouse::LeftClick);
}

// Starts at most one turn's flip and sets busy_, which UpdateGame clears: after the first chip's
// flip, so a second can be picked, and otherwise only when the pair has finished glowing or
// turning back.
void CLevel_15_MG_14::Choose(qrngame::CMouseCursor* cursor) {
    if (busy_) return;
    if (first_ < 0) {
        for (int i = 0; i < kChips; ++i)
            if (IsClicked(chips_[static_cast<size_t>(i)], cursor)) {
                first_ = i;
                chips_[static_cast<size_t>(i)].StartFlip();
                busy_ = true;
                PlayOnce(GetCore(), kTurnSound);
                return;
            }
        return;
    }
    if (second_ >= 0) return;
    for (int i = 0; i < kChips; ++i) {
        if (!IsClicked(chips_[static_cast<size_t>(i)], cursor)) continue;
        PlayOnce(GetCore(), kTurnSound);
        chips_[static_cast<size_t>(i)].StartFlip();
        busy_ = true;
        // A second click on the first chip just turns it down again: second_ stays -1, and
        // UpdateGame drops first_ once the chip lands face down.
        if (i != first_) {
            second_ = i;
            return;
        }
    }
}

// Handles one stage per call: first chip turning, second chip turning, then either the glow of a
// match or the pause and turn back of a wrong pair. During the pause neither chip flips nor glows,
// so none of the lower branches runs.
void CLevel_15_MG_14::UpdateGame(float dt, qrngame::CMouseCursor* cursor) {
    Choose(cursor);
    if (first_ < 0) return;
    SChip& first = chips_[static_cast<size_t>(first_)];
    if (second_ < 0) {
        if (!first.flipping) return;
        first.UpdateFlip(dt);
        if (first.flipping) return;
        busy_ = false;
        first.open = first.faceUp;
        if (!first.faceUp) first_ = -1;
        return;
    }
    SChip& second = chips_[static_cast<size_t>(second_)];
    if (waiting_) {
        waitTimer_ += kWaitRate * dt;
        if (waitTimer_ >= 1.0f) {
            PlayOnce(GetCore(), kBackSound);
            waitTimer_ = 0.0f;
            waiting_ = false;
            // Both flips start here and get their first step in the branch below, in the same
            // frame.
            first.StartFlip();
            second.StartFlip();
        }
    }
    if (first.flipping && second.flipping) {
        first.UpdateFlip(dt);
        second.UpdateFlip(dt);
        // Both chips started together and take the same steps, so testing one is enough; the glow
        // below relies on the same thing.
        if (!second.flipping) {
            first_ = second_ = -1;
            busy_ = false;
        }
    } else if (second.flipping) {
        second.UpdateFlip(dt);
        if (second.flipping) return;
        second.open = true;
        // Chips are compared by index: with first_ = 0 only chip 11 matches, and kPartners[11] is
        // 0, so the order of picking doesn't matter.
        if (kPartners[static_cast<size_t>(first_)] == second_) {
            first.StartGlow();
            second.StartGlow();
            pairMove_ = {.running = true, .progress = 0.0f, .from = height_, .to = height_ + kNotch};
            PlayOnce(GetCore(), kMatchSound);
        } else {
            waiting_ = true;
            waitTimer_ = 0.0f;
        }
    } else if (first.glowing && second.glowing) {
        first.UpdateGlow(dt);
        second.UpdateGlow(dt);
        if (first.glowing) return;
        // The pair counts only after its glow of about a second. The indicator's climb takes a
        // third of that, so height_ is settled before another pair can start from it or the level
        // completes.
        ++pairsFound_;
        busy_ = false;
        first.hitMesh = second.hitMesh = nullptr;
        first_ = second_ = -1;
    }
}

// Moves the second part by a relative step, and only while the first part's z is above
// kSecondLimit. The steps match the first part's speed: a notch of 24 at 3 moves per second is the
// 72 of kSecondRate.
void CLevel_15_MG_14::LiftSecond(float amount) {
    if (!indicator_ || !indicator2_ || indicator_->GetPosition3D().z <= kSecondLimit) return;
    indicator2_->SetPositionZ3D(indicator2_->GetPosition3D().z + amount);
}

void CLevel_15_MG_14::MoveIndicator(float dt) {
    if (!pairMove_.running) return;
    pairMove_.progress += kIndicatorRate * dt;
    if (pairMove_.progress >= 1.0f) {
        // Lands exactly on the target whatever the last time step was, so rounding doesn't build
        // up from pair to pair.
        if (indicator_) indicator_->SetPositionZ3D(pairMove_.to);
        height_ = pairMove_.to;
        pairMove_ = {};
        return;
    }
    if (indicator_) indicator_->SetPositionZ3D(pairMove_.from + pairMove_.progress * (pairMove_.to - pairMove_.from));
    LiftSecond(kSecondRate * dt);
}

void CLevel_15_MG_14::MoveIndicatorSkip(float dt) {
    if (!skipMove_.running) return;
    // The last step stops at the top rather than past it.
    skipMove_.progress = std::min(skipMove_.progress + kIndicatorRate * dt, 1.0f);
    if (indicator_) indicator_->SetPositionZ3D(skipMove_.from + skipMove_.progress * (skipMove_.to - skipMove_.from));
    LiftSecond(skipStep_ * kIndicatorRate * dt);
    if (skipMove_.progress >= 1.0f) skipMove_.running = false;
}

void CLevel_15_MG_14::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    if (!cursor) return;
    if (skipping_) {
        // Cleared and then gathered again from the chips, so it stays set until the last flip has
        // ended.
        skipping_ = false;
        for (SChip& chip : chips_) {
            chip.UpdateFlip(dt);
            skipping_ = skipping_ || chip.flipping;
        }
    } else if (IsArmed()) {
        UpdateGame(dt, cursor);
        MoveIndicator(dt);
        if (pairsFound_ >= kPairs) Complete(kFinal);
    }
    // Runs outside both branches because the lift takes a third of a second, twice as long as the
    // flips that keep skipping_ set.
    MoveIndicatorSkip(dt);
}

// The chip's flags are tested in order of precedence, so a turning chip shows only its turning
// object and an open one only its highlight. A matched chip has open cleared by StartGlow and
// falls through to its sign. The chips are drawn before the base class handles the record.
void CLevel_15_MG_14::RenderCustomObject(SBackObject& record) {
    if (record.NameModel == kFurniture)
        for (SChip& chip : chips_) {
            if (chip.flipping) {
                Draw(chip.turning);
            } else if (chip.glowing) {
                Draw(chip.sign);
                if (chip.highlight) {
                    chip.highlight->SetAlpha(GlowAlpha(chip.glow, chip.highlight->GetAlpha()));
                    chip.highlight->Render();
                }
            } else if (chip.open) {
                Draw(chip.highlight);
            } else {
                Draw(chip.faceUp ? chip.sign : chip.back);
            }
        }
    CScriptLevel::RenderCustomObject(record);
}
