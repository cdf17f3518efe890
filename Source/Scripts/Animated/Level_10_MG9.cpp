/*
 * Runs a puzzle in which three dragged runners shape a moving wave until it is flat. Start binds
 * the objects and resets the state, and a_startMG9 sets the wave going. In each frame the runners'
 * positions become values, SetAmplitudes turns these into amplitudes and loop volumes, and
 * WaveOffset serves both the flatness test and the drawing. One index, 0 to 2, ties together a
 * runner, its colour, loop, factor and amplitude, so those arrays must keep the same order.
 */
#include "Scripts/Animated/Level_10_MG9.h"

#include <cmath>
#include <string>

#include "Common/CoreServices.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"
#include "Save/UserInfo.h"

// With a travel of 80 each way the runners cover x = -269 to -109, -75 to 85 and 119 to 279, so
// their positions never overlap.
const qrnmath::Vec3f CLevel_10_MG9::kCentres[kRunners] = {
    {-189.0f, 0.0f, -134.0f}, {5.0f, 0.0f, -153.0f}, {199.0f, 0.0f, -134.0f}};

namespace {
const wchar_t* const kColours[CLevel_10_MG9::kRunners] = {L"Green", L"Blue", L"Viol"};
// Strings made once: every frame sets the loops' volumes by name.
const std::wstring kLoops[CLevel_10_MG9::kRunners] = {L"10_Loop_L", L"10_Loop_M", L"10_Loop_R"};
const std::wstring kPing = L"a_run_radarMG9";
// The play's amplitude factors; the scene update without the per-frame
// hook uses larger ones, as does the start (a look only, no completion).
constexpr std::array<float, 3> kPlayFactors{30.0f, 10.0f, 15.0f};
constexpr std::array<float, 3> kSceneFactors{40.0f, 15.0f, 20.0f};
constexpr float kSilent = 1.5f;
constexpr float kBaseLine = 240.0f;
// The wave's segments start at x = -398, -393, ... below 210.
constexpr float kWaveFrom = -398.0f;
// The end is exclusive: from -398 in steps of 5 the last segment starts at 207, which makes 122
// segments.
constexpr float kWaveTo = 210.0f;
constexpr float kWaveStep = 5.0f;
constexpr float kLampSteps[6] = {0.9f, 0.75f, 0.6f, 0.45f, 0.3f, 0.15f};  // lamp 1 to 6
}  // namespace

float CLevel_10_MG9::RunnerValue(int index) const {
    const auto& runner = runners_[static_cast<size_t>(index)];
    return runner ? runner->value : 0.0f;
}

// Amplitude 0 drives the longest component (x / 40), 2 the middle one and 1 the shortest. A
// growing phase moves all three towards lower x, the longer ones faster.
float CLevel_10_MG9::WaveOffset(float x) const {
    return amplitudes_[1] * std::sin(x / 10.0f + phase_) + amplitudes_[0] * std::sin(x / 40.0f + phase_) -
           amplitudes_[2] * std::sin(x / 20.0f + phase_);
}

bool CLevel_10_MG9::IsWaveFlat() const {
    float largest = 0.0f;
    for (float x = kWaveFrom; x < kWaveTo; x += kWaveStep) largest = std::fmax(largest, std::fabs(WaveOffset(x)));
    return largest < kSilent;
}

void CLevel_10_MG9::Start() {
    pingTimer_ = 0.0f;
    strip_ = Binder().Bind(L"A_PolosaGreen", {}, ENeed::Required).geometry;
    started_ = false;
    for (int i = 0; i < kRunners; ++i) {
        auto runner = std::make_unique<SRadarRunner>();
        const std::wstring colour = kColours[i];
        runner->hitMesh = Binder().HitMesh(L"TM_B10MG9Begynok" + colour, ENeed::Required);
        runner->object = Binder().Bind(L"A_Begynok" + colour, {}, ENeed::Required).geometry;
        const std::wstring right = L"A_Beg" + colour + L"Right_%.2d", left = L"A_Beg" + colour + L"Left_%.2d";
        // Lamps are optional, so a missing one stays null and RenderLamps passes over it. The loop
        // below needs six entries in each result.
        const auto rights = Binder().Numbered({right.c_str(), nullptr, 6, ENeed::Optional, false});
        const auto lefts = Binder().Numbered({left.c_str(), nullptr, 6, ENeed::Optional, false});
        for (size_t lamp = 0; lamp < 6; ++lamp) {
            runner->rightLamps[lamp] = rights[lamp].geometry;
            runner->leftLamps[lamp] = lefts[lamp].geometry;
        }
        runner->centre = runner->current = kCentres[i];
        runner->enabled = true;
        // A visit starts with every runner at its centre: the object and its
        // hit mesh go there now, as a press reads where the object stands.
        if (runner->object) runner->object->SetPosition3D(runner->current);
        if (runner->hitMesh) runner->hitMesh->SetPosition3D(runner->current);
        runners_[static_cast<size_t>(i)] = std::move(runner);
    }
    win_ = kPlaying;
    SetCustomRender(L"A_PolosaGreen", 1);
    phase_ = 0.0f;
    amplitudes_ = {40.0f, 30.0f, 60.0f};
    // A stored skip is read again on each start and replaces the flag set by a_skip.
    skipped_ = Player().EpisodState.GetSimpleTaskState(L"find", L"B10MG9SKip") == 1;
    pinging_ = Player().EpisodState.GetSimpleTaskState(L"push", L"B9Chip") != 3;
    Arm();
}

int CLevel_10_MG9::OnAction(const std::wstring& name, ERunType /*type*/) {
    qrngame::CGameSoundSystem* sound = CoreSound(GetCore());
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        Start();
    } else if (qrncore::EqualsNoCase(name, L"a_startMG9")) {
        started_ = true;
        if (sound)
            for (const std::wstring& loop : kLoops) sound->PlayLoop(loop, 0.0f, 1);
    } else if (qrncore::EqualsNoCase(name, L"a_skip")) {
        skipped_ = true;
    } else if (qrncore::EqualsNoCase(name, L"a_endMG9")) {
        if (sound)
            for (const std::wstring& loop : kLoops) sound->Stop(loop, 0.0f);
    }
    return 1;
}

int CLevel_10_MG9::UnLoad(unsigned long flags) {
    if (qrngame::CGameSoundSystem* sound = CoreSound(GetCore()))
        for (const std::wstring& loop : kLoops) sound->Pause(loop);
    return CScriptLevel::UnLoad(flags);
}

void CLevel_10_MG9::SRadarRunner::Update(CLevel_10_MG9& scene, qrngame::CMouseCursor& cursor) {
    const qrnmath::Vec3f p = cursor.GetPosition3D(1);
    if (IsOver(hitMesh, p)) {
        cursor.SetCursor(2, 0);
        if (IsMouse(scene.GetCore(), EMouse::LeftPress)) {
            dragging = true;
            if (object) current = object->GetPosition3D();
            cursor.SetPosition3D(current + qrnmath::Vec3f{0.0f, 0.0f, 10.0f}, 1);
            PlayOnce(scene.GetCore(), L"10_Klikaem_po_feideru");
        }
    }
    if (enabled && dragging) {
        // Past the end of its travel the runner stops at the limit: with the centre at -189, a
        // cursor at -300 puts it at -269.
        if (std::fabs(centre.x - p.x) > kRunnerTravel + 0.01f)
            current.x = p.x < centre.x ? centre.x - kRunnerTravel : centre.x + kRunnerTravel;
        else
            current.x = p.x;
        cursor.SetPosition3D({current.x, current.y, current.z + 10.0f}, 1);
    }
    // Left of the centre is positive: 40 to the right gives -0.5, the value that silences a
    // component. This also runs without a drag, so the first update replaces the initial 1 with 0.
    value = (centre.x - current.x) / kRunnerTravel;
    if (IsMouse(scene.GetCore(), EMouse::LeftClick)) {
        enabled = true;
        dragging = false;
    }
    if (object) object->SetPosition3D(current);
    // The hit mesh follows the object, so the next press is tested where the runner now stands.
    if (hitMesh) hitMesh->SetPosition3D(current);
}

// Callers check HasRunners first, as the pointers are used untested here and in SetAmplitudes.
// Without a cursor the runners keep their last values.
void CLevel_10_MG9::UpdateRunners(qrngame::CMouseCursor* cursor) {
    if (!cursor) return;
    for (auto& runner : runners_) runner->Update(*this, *cursor);
}

void CLevel_10_MG9::SetAmplitudes(const std::array<float, 3>& factors, bool setVolumes) {
    qrngame::CGameSoundSystem* sound = setVolumes ? CoreSound(GetCore()) : nullptr;
    for (size_t i = 0; i < 3; ++i) {
        // The added 0.5 puts silence off the centre: with factor 30 the amplitude is 15 at the
        // centre, 45 at the far left and -15 at the far right.
        amplitudes_[i] = (runners_[i]->value + 0.5f) * factors[i];
        // The loop's volume follows the amplitude before the silent ones are
        // dropped, so a runner within the tolerance is still faintly heard.
        if (sound) sound->SetSoundVolume(kLoops[i], std::fabs(amplitudes_[i] / factors[i]));
        // The tolerance in runner travel depends on the factor: in play 30, 10 and 15 allow just
        // under 4, 12 and 8 units either side of the silent point.
        if (std::fabs(amplitudes_[i]) < kSilent) amplitudes_[i] = 0.0f;
    }
}

void CLevel_10_MG9::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    // The ping comes before the started_ test, so it also sounds while the game waits to be
    // started.
    if (pinging_) {
        pingTimer_ += dt;
        if (pingTimer_ >= 1.0f) {
            pingTimer_ = 0.0f;
            Run(kPing);
        }
    }
    if (!started_) return;
    phase_ += 6.0f * dt;
    if (HasRunners()) {
        // A skipped or finished game freezes the runners; the flat wave a
        // skip makes ends it by the same path as play.
        if (!skipped_ && win_ != kFinished) UpdateRunners(cursor);
        SetAmplitudes(kPlayFactors, true);
        // Flatness seen at the end of the last update is not tested again, so moving a runner now
        // cannot undo the win.
        if (win_ == kFlatSeen) {
            win_ = kFinished;
            Complete(L"a_endMG9");
        }
        // This must follow SetAmplitudes, which would otherwise bring the wave back from the
        // frozen runners' values.
        if (skipped_ || win_ == kFinished) amplitudes_ = {0.0f, 0.0f, 0.0f};
    }
    // Seen here rather than while drawing, so that the completion does not
    // wait for a frame to be rendered; it runs in the next update.
    if (win_ != kFinished && IsWaveFlat()) win_ = kFlatSeen;
}

// Moves the wave without touching win_ or the volumes, so nothing completes here. OnFrame advances
// phase_ too; running both in one frame would double the wave's speed.
int CLevel_10_MG9::UpdateObjects3D(float dt, qrngame::CMouseCursor* cursor) {
    if (!started_) return 0;
    phase_ += 6.0f * dt;
    if (!HasRunners()) return 0;
    if (skipped_) {
        amplitudes_ = {0.0f, 0.0f, 0.0f};
        return 0;
    }
    UpdateRunners(cursor);
    SetAmplitudes(kSceneFactors, false);
    return 0;
}

void CLevel_10_MG9::RenderWave() {
    if (!strip_) return;
    for (float x = kWaveFrom; x < kWaveTo; x += kWaveStep) {
        const float y = WaveOffset(x) + kBaseLine;
        // Each segment points at the next sample and is stretched to reach it: a rise of 12 over
        // the step of 5 gives a length of 13. The single strip object is moved and rendered again
        // for every segment.
        const qrnmath::Vec3f along{kWaveStep, 0.0f, WaveOffset(x + kWaveStep) + kBaseLine - y};
        strip_->SetPosition3D({x, 0.0f, y});
        strip_->SetDirection3D(along);
        strip_->SetScaleZ(std::sqrt(along.x * along.x + along.z * along.z) / 1.8f);
        strip_->SetScaleX(0.6f);
        strip_->Render();
    }
}

void CLevel_10_MG9::SRadarRunner::RenderLamps() const {
    for (size_t lamp = 0; lamp < 6; ++lamp) {
        // A runner left of its centre lights right lamps, and the other way round. At the silent
        // value -0.5 left lamps 4 to 6 are lit; within 0.15 of the centre none are.
        if (rightLamps[lamp] && value > kLampSteps[lamp]) rightLamps[lamp]->Render();
        if (leftLamps[lamp] && value < -kLampSteps[lamp]) leftLamps[lamp]->Render();
    }
}

void CLevel_10_MG9::RenderCustomObject(SBackObject& record) {
    // The name must match the one given to SetCustomRender in Start. Until the game starts, the
    // base class handles this record as well.
    if (record.NameModel != L"A_PolosaGreen" || !started_) {
        CScriptLevel::RenderCustomObject(record);
        return;
    }
    RenderWave();
    if (HasRunners())
        for (const auto& runner : runners_) runner->RenderLamps();
}
