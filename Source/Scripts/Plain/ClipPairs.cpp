/*
 * Shows two video clips at the places of two scene records, with names, sizes and sounds taken
 * from a constant row. The start action makes the clips, a play action rewinds one and runs the
 * other, and the frame step updates both. A clip that could not be made stays null, so code that
 * uses the clips tests for that. The two levels built on this add only their row and their own
 * choice of hint target.
 */
#include "Scripts/Plain/ClipPairs.h"

#include "Common/CoreServices.h"
#include "Common/PlayWindowsView.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/VideoObject3D.h"
#include "Scripts/Reveals.h"

namespace {

// The lever sound is not started by these clips, yet it is listed so that it pauses and resumes
// with them.
const SClipPairRow kTrain{
    .clips = {{{L"AMBR_R5", L"AMBR_R5.ogv", L"A_RolikZapuskat_01", L"a_start_videoPoezdTo", L""},
               {L"AMBR_R5_Revers", L"AMBR_R5_Revers.ogv", L"A_RolikZapuskat_02", L"a_start_videoPoezdFrom", L""}}},
    .width = 1024,
    .height = 408,
    .offset = {0.0f, 0.0f, 180.0f},
    .inViewSpace = false,
    .pausedSounds = {L"07_Najimaem_na_rychag_1", L""}};

const SClipPairRow kLift{
    .clips = {{{L"Lift", L"Lift.ogv", L"A_VideoVniz", L"a_start_videoLiftVniz", L"16_Lift_opuskaetsya"},
               {L"Lift_B", L"Lift_B.ogv", L"A_VideoVverh", L"a_start_videoliftVverh", L"16_Lift_podnimaetsya"}}},
    .width = 790,
    .height = 376,
    .offset = {10.0f, 0.0f, 124.0f},
    .inViewSpace = true,
    .pausedSounds = {L"16_Lift_opuskaetsya", L"16_Lift_podnimaetsya"}};

// Each row reads: a hint for the first record goes to the third while the second is visible.
const SHintRedirect kLiftHints[] = {
    {L"PO_B16Back22", L"A_VideoVniz", L"A_Vniz_01"},
    {L"PO_B16Back13", L"A_VideoVverh", L"A_Vverh_01"},
};

}  // namespace

CClipPairLevel::CClipPairLevel(qrngame::CGameCore* core, const SClipPairRow& row) : CScriptLevel(core), row_(row) {}

CClipPairLevel::~CClipPairLevel() = default;

// The clips are released before the base class unloads; Clip gives null from then on.
int CClipPairLevel::UnLoad(unsigned long flags) {
    for (auto& clip : clips_) clip.reset();
    return CScriptLevel::UnLoad(flags);
}

void CClipPairLevel::MakeClips() {
    for (int which = 0; which < 2; ++which) {
        const SClipSpec& spec = row_.clips[which];
        // Drops the clip of an earlier visit before one with the same name is created.
        clips_[which].reset();
        auto clip = std::make_unique<qrngame::CVideoObject3D>(GetCore());
        // On failure the slot stays null and SetCustomRender is not reached for this anchor.
        if (!clip->CreateClip(row_.width, row_.height, spec.name, spec.file, nullptr)) continue;
        clip->AddPosition3D(row_.offset);
        if (row_.inViewSpace) clip->SetRender2D(0);
        // Play followed by Stop leaves the clip standing on its first picture instead of running.
        clip->Play(0.0f);
        clip->Stop(0);
        clips_[which] = std::move(clip);
        SetCustomRender(spec.anchor, 1);
    }
}

void CClipPairLevel::PlayClip(int which) {
    // 1 - which is the other clip: 0 gives 1 and 1 gives 0.
    if (qrngame::CVideoObject3D* other = clips_[1 - which].get()) {
        other->Play(0.0f);
        other->Stop(0);
    }
    if (qrngame::CVideoObject3D* clip = clips_[which].get()) clip->Play(0.0f);
    // Does not depend on the clip, so the sound starts even when the video could not be made.
    if (*row_.clips[which].sound) PlayOnce(GetCore(), row_.clips[which].sound);
}

// Names are compared with their case, so the lower-case l in a_start_videoliftVverh matters.
int CClipPairLevel::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name == L"a_back_start") {
        MakeClips();
        return 1;
    }
    for (int which = 0; which < 2; ++which)
        if (name == row_.clips[which].playAction) PlayClip(which);
    return 1;
}

void CClipPairLevel::OnFrame(float dt, qrngame::CMouseCursor* /*cursor*/) {
    for (auto& clip : clips_)
        if (clip) clip->Update(dt, nullptr);
}

void CClipPairLevel::RenderCustomObject(SBackObject& record) {
    for (int which = 0; which < 2; ++which) {
        qrngame::CVideoObject3D* clip = clips_[which].get();
        if (!clip || record.NameModel != row_.clips[which].anchor) continue;
        // Set again at each draw, so that the clip follows the current view matrix.
        if (row_.inViewSpace) clip->SetWorldMatrix3D(ViewMatrix);
        clip->Render();
    }
    // Reached for the anchor records too, which puts the anchor's own drawing after its clip.
    CScriptLevel::RenderCustomObject(record);
}

// The level's own pause of its sounds is replaced: the clips and their
// sounds stop where they are.
void CClipPairLevel::PauseSounds() {
    for (auto& clip : clips_)
        if (clip && !clip->IsStopped()) clip->Pause();
    if (qrngame::CGameSoundSystem* sound = CoreSound(GetCore()))
        for (const wchar_t* name : row_.pausedSounds)
            if (*name) sound->Pause(name);
}

// Uses the same IsStopped test as PauseSounds, so a clip that was standing still is not set
// running by a resume.
void CClipPairLevel::ResumeSounds() {
    for (auto& clip : clips_)
        if (clip && !clip->IsStopped()) clip->UnPause();
    if (qrngame::CGameSoundSystem* sound = CoreSound(GetCore()))
        for (const wchar_t* name : row_.pausedSounds)
            if (*name) sound->UnPause(name);
}

CLevel_16::CLevel_16(qrngame::CGameCore* core) : CClipPairLevel(core, kLift) {}

void CLevel_16::ShowHintAtObject(int index, qrngame::CBaseObject* follow, int slot) {
    const int target = RedirectedHint(*this, index, kLiftHints);
    // A redirected hint drops the caller's follow object and slot; an unchanged index passes them
    // on.
    if (target != index) CClipPairLevel::ShowHintAtObject(target, nullptr, 0);
    else CClipPairLevel::ShowHintAtObject(index, follow, slot);
}

CLevel_7_1::CLevel_7_1(qrngame::CGameCore* core) : CClipPairLevel(core, kTrain) {}

// The route flags of the map's last search say which way the player goes
// on; the lever is the way when the clip of that direction stands there.
void CLevel_7_1::ShowHintAtObject(int index, qrngame::CBaseObject* follow, int slot) {
    const IPlayWindows* windows = Context().windows;
    const SRouteResult route = windows ? windows->LastRoute() : SRouteResult();
    // The range test has to stand before Objects[index], as && stops at the first false part.
    const bool toLever = windows && index >= 0 && index < static_cast<int>(Objects.size()) &&
                         Objects[index].NameModel == L"PO_B7-1Back7" &&
                         ((route.RouteViaBack11 != 0 && IsRecordVisible(*this, L"A_RolikZapuskat_01")) ||
                          (route.RouteViaBack6 != 0 && IsRecordVisible(*this, L"A_RolikZapuskat_02")));
    const int lever = toLever ? GetObjectIndex(L"O_Richag_10") : -1;
    // When the scene has no O_Richag_10 the index is negative and the ordinary hint is shown.
    if (lever >= 0) CClipPairLevel::ShowHintAtObject(lever, nullptr, 0);
    else CClipPairLevel::ShowHintAtObject(index, follow, slot);
}
