/*
 * Runs a board of stars that are lit and put out until they show a fixed pattern. InitBack gives
 * each star its flip book and sparkles, and Start sets them on the hit meshes and lights the first
 * five. OnFrame then updates the stars and compares them with g_starPattern. Two things guard the
 * completion: started_ must be set, and starsPhase_ must not be Done. A skip only sets the stars
 * moving; the same test in OnFrame completes the level afterwards.
 */
#include "Scripts/Toggle/Level_27_MG8.h"

#include <algorithm>

#include "Objects/SimpleFrameAnim.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/Utf.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/EpisodRecords.h"
#include "Save/UserInfo.h"
#include "Scripts/Answers/ConstellationPattern.h"
#include "Scripts/EffectCopies.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

const wchar_t* const kStarFrames = L"Data\\Animation\\a_b27_mg8_star.xml";
const wchar_t* const kSparklesFile = L"Data\\Particles\\Ambr_B27MG8";
const wchar_t* const kStarsRecord = L"S_Position";
const wchar_t* const kSkyRecord = L"S_Back-1";
const wchar_t* const kComplete = L"a_b27_mg_complete";
const wchar_t* const kLightSound = L"27_Otkryvaem_zvezdu";
const wchar_t* const kPutOutSound = L"27_Zakryvaem_zvezdu";
// A time step long enough for any started flip book to reach its end.
constexpr float kSettleStep = 0.5f;

}  // namespace

// Defined here because the header only forward-declares the flip book and effect classes, and
// unique_ptr needs the full types to delete them.
CLevel_27_MG8::SStar::~SStar() = default;

void CLevel_27_MG8::SStar::Reset() {
    hovered = open = false;
    if (animation) animation->StopAtStart();
    if (sparkles) sparkles->Stop(0);
}

// The open flag changes at once, ahead of the flip book, so it tells where the star is heading.
// ShowsPattern therefore asks for rest as well.
void CLevel_27_MG8::SStar::Open() {
    if (animation) animation->Play();
    open = true;
    if (sparkles) sparkles->Start(1);
}

void CLevel_27_MG8::SStar::OpenAtOnce() {
    if (animation) animation->StopAtEnd();
    open = true;
    if (sparkles) sparkles->Start(1);
}

void CLevel_27_MG8::SStar::Close() {
    if (animation) animation->PlayBack();
    open = false;
    if (sparkles) sparkles->Stop(2);
}

// A star without a flip book counts as resting, so it can't hold up the completion after a skip.
bool CLevel_27_MG8::SStar::IsIdle() const { return !animation || animation->GetPlayMode() == CSimpleFrameAnim::kStopped; }

void CLevel_27_MG8::SStar::Render() {
    if (!animation) return;
    animation->Render();
    if (sparkles) sparkles->Render();
}

CLevel_27_MG8::CLevel_27_MG8(qrngame::CGameCore* core) : CScriptLevel(core) {}

CLevel_27_MG8::~CLevel_27_MG8() = default;

bool CLevel_27_MG8::InitBack(CBaseEpisod* episode, CBaseBack* parent) {
    // The frames file is read for every star (each owns its frames); after
    // a failed read the others are not tried, so the log names it once.
    bool framesRead = true;
    for (SStar& star : stars_) {
        star.animation.reset();
        if (!framesRead) continue;
        auto animation = std::make_unique<CSimpleFrameAnim>(GetCore());
        framesRead = animation->LoadAnimationFile(kStarFrames);
        if (!framesRead) continue;
        animation->SetFactorSpeed(kStarSpeed);
        // Only a flip book whose file was read is kept. The others stay null, which every use of
        // the animation has to allow for.
        star.animation = std::move(animation);
    }
    if (!framesRead) LogEffectMissing(L"star frames", kStarFrames, L"stars", GetName());
    GiveEffectCopies(GetCore(), kSparklesFile, 0, stars_, &SStar::sparkles, L"star sparkles", L"stars", GetName());
    return CScriptLevel::InitBack(episode, parent);
}

int CLevel_27_MG8::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start"))
        Start();
    else if (qrncore::EqualsNoCase(name, L"a_b27_mg8_start_minigame"))
        started_ = true;
    else if (qrncore::EqualsNoCase(name, L"a_skip"))
        Skip();
    return 1;
}

void CLevel_27_MG8::Start() {
    SetCustomRender(kStarsRecord, 1);
    SetCustomRender(kSkyRecord, 1);
    // Read again from the save at every start, so a chart already put in place counts without the
    // start action being run.
    started_ = Player().EpisodState.GetSimpleTaskState(L"push", L"B27Sozvezdie") == kTaskStateDeleted;
    starsPhase_ = EStars::Open;
    const auto places = Binder().Numbered({nullptr, L"T_Position_%.2d", kStars, ENeed::Required});
    for (size_t i = 0; i < stars_.size(); ++i) {
        SStar& star = stars_[i];
        star.hitMesh = places[i].hitMesh;
        if (star.hitMesh) {
            const qrnmath::Vec3f at = star.hitMesh->GetPosition3D();
            if (star.animation) star.animation->SetPosition3D(at);
            if (star.sparkles) star.sparkles->SetPosition3D(at);
        }
        // Reset comes before OpenAtOnce, so stars left lit by an earlier visit are out again and
        // only the first five are lit.
        star.Reset();
    }
    for (int i = 0; i < kLitAtStart; ++i) stars_[static_cast<size_t>(i)].OpenAtOnce();
    // Half a second outlasts the third of a second a star needs, so the flip books are at rest
    // before the first frame.
    for (SStar& star : stars_) UpdateStar(star, kSettleStep, nullptr);
    Arm();
}

// Turns only the stars that differ from the pattern, even in mid-animation. It neither disarms the
// level nor sets started_, so OnFrame still has to see the stars at rest and the puzzle begun
// before it completes.
void CLevel_27_MG8::Skip() {
    if (starsPhase_ == EStars::Done) return;
    // The stars take no more clicks: the pattern set here is the one that
    // completes once the flip books rest.
    starsPhase_ = EStars::Skipped;
    for (size_t i = 0; i < stars_.size(); ++i) {
        SStar& star = stars_[i];
        const bool wanted = g_starPattern[i] != 0;
        if (!wanted && star.open)
            star.Close();
        else if (wanted && !star.open)
            star.Open();
    }
}

void CLevel_27_MG8::UpdateStar(SStar& star, float dt, qrngame::CMouseCursor* cursor) {
    star.hovered = false;
    if (starsPhase_ == EStars::Open && PickAt(star.hitMesh, cursor, kNoCursor)) {
        star.hovered = true;
        // A press on a star still lighting or going out is ignored, so a flip book is never
        // reversed halfway by a click.
        if (IsMouse(GetCore(), EMouse::LeftPress) && star.animation && star.IsIdle()) {
            if (star.open) {
                star.Close();
                PlayOnce(GetCore(), kPutOutSound);
            } else {
                star.Open();
                PlayOnce(GetCore(), kLightSound);
            }
        }
    }
    // Runs in every phase, so the stars a skip has set moving can come to rest.
    if (star.animation) star.animation->Update(dt, nullptr);
    if (star.sparkles) star.sparkles->Update(dt, nullptr);
}

bool CLevel_27_MG8::ShowsPattern() const {
    // A star still moving fails the test even when its flag is right, so the completion waits for
    // the last flip book to stop.
    for (size_t i = 0; i < stars_.size(); ++i)
        if (!stars_[i].IsIdle() || stars_[i].open != (g_starPattern[i] != 0)) return false;
    return true;
}

void CLevel_27_MG8::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    if (cursor)
        for (SStar& star : stars_) UpdateStar(star, dt, cursor);
    if (started_ && starsPhase_ != EStars::Done && ShowsPattern()) {
        // Set before Complete, so the test can't pass a second time.
        starsPhase_ = EStars::Done;
        Complete(kComplete);
    }
}

int CLevel_27_MG8::UpdateObjects3D(float dt, qrngame::CMouseCursor* cursor) {
    // Under the entering fade only the completion test runs.
    UpdateLevel(dt, nullptr);
    return CScriptLevel::UpdateObjects3D(dt, cursor);
}

// The stars take the whole place of their own record, so the base class isn't called for it. The
// sky record is drawn first, and the unlit stars go over it.
void CLevel_27_MG8::RenderCustomObject(SBackObject& record) {
    if (record.NameModel == kStarsRecord) {
        for (SStar& star : stars_) star.Render();
        return;
    }
    CScriptLevel::RenderCustomObject(record);
    if (record.NameModel == kSkyRecord)
        for (SStar& star : stars_)
            if (!star.open) star.Render();
}
