// Step rows of the Run (also Start, Play) and Stop commands: actions here
// or elsewhere, the scene's counters, camera moves, pauses, the mini-game,
// path objects, effect objects, sounds, clips, music and dialogs, and the
// synchronised update of particle effects. Effect objects come through the
// typed getters: a name that is no object, or an object of another class,
// makes the step do nothing.
#include "Common/CoreServices.h"
#include "Levels/BackObjectAs.h"
#include "Levels/BackStepTable.h"
#include "Levels/BaseBack.h"
#include "Logic/ActionKeywords.h"
#include "Logic/ActionQueue.h"
#include "Logic/BaseEpisod.h"
#include "MiniGame/BaseMiniGame.h"
#include "Objects/AnimObject3D.h"
#include "Objects/MaxAnim.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/SimpleFrameAnim.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/ParticleSystem.h"
#include "QRNGame/VideoObject3D.h"

namespace {

using S = SActionStep;

// ---- Actions and the scene's counters ------------------------------------

void RunAction(CBaseBack& b, const S& s, ERunType mode) {
    // This step goes through the episode even when par2 and par3 are both empty, so without an
    // episode it does nothing at all. The run type is passed on, so that an action started from an
    // AtOnce step is itself started AtOnce.
    if (b.Episod) b.Episod->RunActionInBack(s.par2, s.par3, s.par1, mode, nullptr, -1);
}

// Unlike RunAction, this one resolves the target itself and needs the episode only when par2 names
// a back. With par2 and par3 empty, or with just a region in par3, it works on the scene alone.
// The run type is handed on in all three branches.
void RunActionE(CBaseBack& b, const S& s, ERunType mode) {
    if (!s.par2.empty()) {
        if (b.Episod) b.Episod->RunBackActionInBack(s.par2, s.par3, s.par1, mode, nullptr, -1);
    } else if (!s.par3.empty()) {
        b.RunBackActionIn(s.par3, s.par1, mode, nullptr, -1);
    } else {
        b.RunBackAction(s.par1, mode, nullptr, -1);
    }
}

// The step has no subject to name, so its target begins at par1: a back in par1, with par2 as the
// region inside it, or par2 alone for a region reached from this scene.
void RunEnd(CBaseBack& b, const S& s, ERunType) {
    if (!s.par1.empty()) {
        if (b.Episod) b.Episod->DecEndInBack(s.par1, s.par2);
    } else if (s.par2.empty()) {
        b.DecEnd();
    } else {
        b.DecEndByName(s.par2);
    }
}

// Uses the same target layout as RunEnd and must be kept in line with it.
void RunBeg(CBaseBack& b, const S& s, ERunType) {
    if (!s.par1.empty()) {
        if (b.Episod) b.Episod->MarkVisitedInBack(s.par1, s.par2);
    } else if (s.par2.empty()) {
        b.MarkVisited();
    } else {
        b.MarkVisitedByName(s.par2);
    }
}

// ---- Modes ------------------------------------------------------------------

void RunCameraMove(CBaseBack& b, const S& s, ERunType) {
    if (qrncore::EqualsNoCase(s.par1, L"start")) {
        SCameraMove move;
        move.Kind = L"start";
        move.Action = s.par3;
        move.Object = s.par2;
        // Zero stands for a setting that was not given: par_f1 1.5 with par_f2 and par_f3 at 0
        // gives scales 1.5 and 2 and speed 1. A scale or speed of exactly 0 can therefore not be
        // requested.
        move.ScaleX = s.par_f1 == 0.0f ? 2.0f : s.par_f1;
        move.ScaleY = s.par_f2 == 0.0f ? 2.0f : s.par_f2;
        move.Speed = s.par_f3 == 0.0f ? 1.0f : s.par_f3;
        move.NoFrame = s.par_i1;
        // The move is stored before its mode is queued, because the mode number carries no
        // details; the entry has to be there by the time the mode begins. The "end" branch keeps
        // the same order.
        b.CameraMoves.push_back(move);
        b.QueueMode(kBackModeCameraMove, 0);
    } else if (qrncore::EqualsNoCase(s.par1, L"end")) {
        // Only the kind and the closing action are filled in; object, point, scales and speed keep
        // the empty or zero defaults of SCameraMove.
        SCameraMove move;
        move.Kind = L"end";
        move.Action = s.par3;
        b.CameraMoves.push_back(move);
        b.QueueMode(kBackModeCameraMove, 0);
    } else if (qrncore::EqualsNoCase(s.par1, L"end2")) {
        // Every zoom ends at once and every queued mode is dropped without
        // its closing action. The started-mode count goes too: with the
        // queue empty nothing would ever close them, and the scene could
        // never become idle or close.
        b.ZoomScale = b.FrameScale = 1.0f;
        // Start, target and current value are all set to one, so that a blend between them still
        // gives one and no half-finished zoom can show again.
        b.ViewScaleFrom = b.ViewScaleTo = b.ViewScale = 1.0f;
        b.FrameScaleFrom = b.FrameScaleTo = b.FrameScaleCurrent = 1.0f;
        b.ZoomState = 0;
        b.CameraMoves.clear();
        b.ViewMatrix = qrnmath::Mat4f::Identity();
        // Comes after the scales and the view matrix are reset, so that it works from the state
        // without zoom.
        b.ApplyZoomMatrix();
        b.ModeQueue.clear();
        b.PickBlockCount = 0;
        b.ModeCount = 0;
    }
}

void RunPause(CBaseBack& b, const S& s, ERunType) {
    // par_i1 is in milliseconds and Time in seconds: 1500 becomes 1.5. The cast comes before the
    // division, since dividing whole numbers would give 1. The pause is stored before its mode is
    // queued, as with camera moves.
    b.Pauses.push_back({s.par1, static_cast<float>(s.par_i1) / 1000.0f});
    b.QueueMode(kBackModePause, 0);
}

// The named mini-game becomes the scene's. An unknown name leaves the one
// attached as it is; a different one attached before is finished and
// unloaded first.
void RunMiniGame(CBaseBack& b, const S& s, ERunType) {
    // A scene without a story and a name the story does not know both give null here, and both end
    // in the log line below.
    CBaseMiniGame* game = b.Story() ? b.Story()->FindMiniGameByName(s.par1) : nullptr;
    if (!game) {
        QRN_LOG_ERROR(L"No find mini-game %s. BackName = %s", s.par1.c_str(), b.GetName().c_str());
        return;
    }
    // Starting the game that is already attached skips Finish and UnLoad but still goes through
    // Load below. For a different one, Finish must come before UnLoad, while the old game is still
    // loaded.
    if (b.MiniGame && b.MiniGame != game) {
        b.MiniGame->Finish();
        b.MiniGame->UnLoad(3);
    }
    b.MiniGame = game;
    game->Load(3);
    if (b.Panel()) b.Panel()->DropCursorItem(1);
    // IsBusy is asked only after Load. The queue is worked from the front, so a busy game gets the
    // blackout modes on both sides of it, in the order 9, 1, 10, and a game that is not busy gets
    // mode 1 alone. Moving one of these calls would change the order on screen.
    if (game->IsBusy()) b.QueueMode(kBackModeBlackoutIn, 0);
    b.QueueMode(kBackModeMiniGame, 0);
    if (game->IsBusy()) b.QueueMode(kBackModeBlackoutOut, 0);
}

void RunPath(CBaseBack& b, const S& s, ERunType) { b.StartPathObject(s.par1, s.par2, s.par_i1); }
void StopPath(CBaseBack& b, const S& s, ERunType) { b.StopPathObjects(s.par1, s.par_i1); }

// ---- Effect objects -----------------------------------------------------------

void RunParticle(CBaseBack& b, const S& s, ERunType) {
    // The typed lookup comes before SetObjectVisible, so a name that belongs to an object of
    // another class does not make that object visible. The other handlers here that show an object
    // keep the same order.
    auto* o = b.GetBackObjectAs<qrngame::CParticleSystem>(s.par1);
    if (!o) return;
    b.SetObjectVisible(s.par1, 1);
    o->Play(s.par_i1);
}

// Does not call SetObjectVisible, unlike RunParticle: a hidden effect needs its own step to be
// shown.
void RunParticleEffect(CBaseBack& b, const S& s, ERunType) {
    if (auto* o = b.GetBackObjectAs<ParticleEngine::CParticleEffect>(s.par1)) o->Start(s.par_i1);
}

void SinhronizeParticleEffect(CBaseBack& b, const S& s, ERunType) {
    // Any nonzero par_i1 is turned into 1, so 5 and -1 both switch the synchronised update on.
    if (auto* o = b.GetBackObjectAs<ParticleEngine::CParticleEffect>(s.par1))
        o->SetSinhronizeUpdateRender(s.par_i1 != 0 ? 1 : 0);
}

void RunMoveTexture(CBaseBack& b, const S& s, ERunType) {
    if (auto* o = b.GetBackObjectAs<CROMoveTexture>(s.par1)) o->Play(s.par_i1);
}

void RunMoveSpline(CBaseBack& b, const S& s, ERunType) {
    auto* o = b.GetBackObjectAs<CROMoveSpline>(s.par1);
    if (!o) return;
    // An empty par2 leaves the object the spline already moves. A par2 that names no geometry
    // object passes null instead, which is not the same as leaving it out. The object is set
    // before the command, so that the command applies to the new one.
    if (!s.par2.empty()) o->SetObject(b.GetBackObjectAs<qrngame::CBaseGeometryObject>(s.par2));
    o->Command(s.par_i1);
}

void RunAnimModelLoop(CBaseBack& b, const S& s, ERunType) {
    if (auto* o = b.GetBackObjectAs<CROAnimModelLoop>(s.par1)) o->Play(s.par_i1);
}

void RunFrameAnim(CBaseBack& b, const S& s, ERunType) {
    auto* o = b.GetBackObjectAs<CSimpleFrameAnim>(s.par1);
    if (!o) return;
    // Values 2 and 5 both loop. A value outside 0 to 5 does nothing, and this handler does not
    // change the object's visibility.
    switch (s.par_i1) {
        case 0: o->Play(); break;
        case 1: o->PlayBack(); break;
        case 2:
        case 5: o->PlayLoop(); break;
        case 3: o->PlayLoopUpDown(); break;
        case 4: o->Resume(); break;
        default: break;
    }
}

void RunAnimation(CBaseBack& b, const S& s, ERunType) {
    auto* o = b.GetBackObjectAs<CAnimObject3D>(s.par1);
    if (!o) return;
    b.SetObjectVisible(s.par1, 1);
    // The numbers differ from those of RunFrameAnim: 1 is Play here but PlayBack there, and 3 is a
    // blend here but an up-and-down loop there. A value outside 0 to 4 still leaves the object
    // visible, because it was shown before the switch.
    switch (s.par_i1) {
        case 0: o->Start(); break;
        case 1: o->Play(); break;
        case 2: o->PlayLoop(); break;
        case 3: o->PlayBlend(); break;
        case 4: o->PlayBlendLoop(); break;
        default: break;
    }
}

// A video placed in the scene is shown, then played from its start once
// (par_i1 0) or looped (1); other values only show it.
void RunVideoObj(CBaseBack& b, const S& s, ERunType) {
    auto* o = b.GetBackObjectAs<qrngame::CVideoObject3D>(s.par1);
    if (!o) return;
    b.SetObjectVisible(s.par1, 1);
    if (s.par_i1 == 0) o->Play(0.0f);
    else if (s.par_i1 == 1) o->PlayLoop(0.0f);
}

void RunMaxAnim(CBaseBack& b, const S& s, ERunType) {
    auto* o = b.GetBackObjectAs<CMaxAnim>(s.par1);
    if (!o) return;
    // Follows the rule of RunMoveSpline: an empty par2 keeps the current object, and the new one
    // is set before playing starts.
    if (!s.par2.empty()) o->SetObject(b.GetBackObjectAs<qrngame::CBaseGeometryObject>(s.par2));
    o->PlayByType(s.par_i1);
}

void RunAnimationList(CBaseBack& b, const S& s, ERunType) {
    // The list is played in its default way; par_i1 is not read.
    if (auto* o = b.GetBackObjectAs<CROModelAnimatoinList>(s.par1)) o->PlayDefault();
}

// Works for a class with a Stop that accepts the step's number; no common base is needed, since
// the call is resolved for each T. Classes that stop by another method, or must also be shown,
// have handlers of their own below.
template <class T>
void StopObject(CBaseBack& b, const S& s, ERunType) {
    if (auto* o = b.GetBackObjectAs<T>(s.par1)) o->Stop(s.par_i1);
}

void StopFrameAnim(CBaseBack& b, const S& s, ERunType) {
    if (auto* o = b.GetBackObjectAs<CSimpleFrameAnim>(s.par1)) o->StopByType(s.par_i1);
}

void StopAnimation(CBaseBack& b, const S& s, ERunType) {
    auto* o = b.GetBackObjectAs<CAnimObject3D>(s.par1);
    if (!o) return;
    // Stopping also shows the object, so this step makes a hidden animation appear. To stop and
    // hide it, the hiding step has to come afterwards.
    b.SetObjectVisible(s.par1, 1);
    o->Stop(s.par_i1);
}

// Stopped on its first picture, and shown.
void StopVideoObj(CBaseBack& b, const S& s, ERunType) {
    auto* o = b.GetBackObjectAs<qrngame::CVideoObject3D>(s.par1);
    if (!o) return;
    b.SetObjectVisible(s.par1, 1);
    // The argument is fixed; par_i1 of the step has no effect here.
    o->Stop(0);
}

void StopMaxAnim(CBaseBack& b, const S& s, ERunType) {
    if (auto* o = b.GetBackObjectAs<CMaxAnim>(s.par1)) o->StopAnim();
}

// ---- Sounds and music -----------------------------------------------------------


void RunAmbientSound(CBaseBack& b, const S& s, ERunType) {
    b.PlayAmbientSound(s.par1, StepVolume(s), s.par_f1, s.par_i2, s.par_f2, s.par_f3);
}
void RunMusik(CBaseBack& b, const S& s, ERunType) {
    b.PlayMusic(s.par1, StepVolume(s), s.par_f1, s.par_i2, s.par_f2, s.par_f3);
}

// par_i3 1 plays straight through the engine's sound system, outside the
// scene's sound manager. The engine keeps a sound's volume across plays, so
// a step without a volume plays at full volume there too rather than
// muting the sound for good.
void RunSound(CBaseBack& b, const S& s, ERunType) {
    if (s.par_i3 == 1) {
        qrngame::CGameSoundSystem* sound = CoreSound(b.GetCore());
        if (!sound) return;
        // The volume is set before Play, so that the sound does not start with the one left from
        // its previous play.
        sound->SetSoundVolume(s.par1, StepVolume(s));
        sound->Play(s.par1, 0.0f, 1);
        return;
    }
    // Only par_i2 equal to 1 is passed as 1; any other value, 2 included, becomes 0.
    b.PlaySound(s.par1, StepVolume(s), s.par_f1, s.par_i2 == 1 ? 1 : 0);
}

void StopAmbientSound(CBaseBack& b, const S& s, ERunType) { b.StopAmbientSound(s.par1, s.par_f1); }
void StopMusik(CBaseBack& b, const S& s, ERunType) { b.StopMusicTrack(s.par1, s.par_f1); }
// Goes straight to the engine's sound system and does not look at par_i3, whichever of the two
// ways in RunSound started the sound.
void StopSound(CBaseBack& b, const S& s, ERunType) {
    if (qrngame::CGameSoundSystem* sound = CoreSound(b.GetCore())) sound->Stop(s.par1, s.par_f1);
}

void RunRolik(CBaseBack& b, const S& s, ERunType) {
    if (b.Episod) b.Episod->PlayRolik({s.par1, s.par_i1, s.par_i2});
}
// Music belongs to the episode, while Musik in RunMusik is played by the scene. The two types
// differ by one letter but take separate paths, so a track has to be stopped with the type it was
// started with.
void RunMusic(CBaseBack& b, const S& s, ERunType) {
    if (b.Episod) b.Episod->PlayMusic(s.par1, 0);
}
// par1 is not read: the step names no track and leaves it to the episode which music stops.
void StopMusic(CBaseBack& b, const S& s, ERunType) {
    if (b.Episod) b.Episod->StopMusic(s.par_f1, true);
}

void StartDialog(CBaseBack& b, const S&, ERunType) {
    if (b.Panel()) b.Panel()->StartDialog();
}

// A named value here, or in the back par2 through the episode.
void RunGlobalAmbient(CBaseBack& b, const S& s, ERunType) {
    // Only a back can be named as another target, not a region. With par2 empty the value goes to
    // this scene and no episode is needed; StopGlobalAmbient chooses its target the same way, so
    // both steps must name the same back.
    if (s.par2.empty())
        b.SetNamedValue(s.par1, s.par_f1);
    else if (b.Episod)
        b.Episod->SetNamedValueInBack(s.par1, s.par_f1, s.par2);
}
void StopGlobalAmbient(CBaseBack& b, const S& s, ERunType) {
    if (s.par2.empty())
        b.RemoveNamedValue(s.par1);
    else if (b.Episod)
        b.Episod->RemoveNamedValueInBack(s.par1, s.par2);
}

// One name can have several rows because Command and Type are matched together: kTypeSound under
// Run starts a sound and under Stop ends it. The StopObject entries create one function for each
// effect class, so a further class with a suitable Stop needs only a row. RunAction and RunActionE
// are the only handlers here that use the run type.
const SBackStepRow kRows[] = {
    {kCommandRun, kTypeAction, RunAction},
    {kCommandRun, kTypeActionE, RunActionE},
    {kCommandRun, kTypeEnd, RunEnd},
    {kCommandRun, kTypeBeg, RunBeg},
    {kCommandRun, kTypeCameraMove, RunCameraMove},
    {kCommandRun, kTypePause, RunPause},
    {kCommandRun, kTypeMiniGame, RunMiniGame},
    {kCommandRun, kTypePath, RunPath},
    {kCommandRun, kTypeParticle, RunParticle},
    {kCommandRun, kTypeParticleEffect, RunParticleEffect},
    {kCommandRun, kTypeMoveTexture, RunMoveTexture},
    {kCommandRun, kTypeMoveSpline, RunMoveSpline},
    {kCommandRun, kTypeAnimModelLoop, RunAnimModelLoop},
    {kCommandRun, kTypeFrameAnim, RunFrameAnim},
    {kCommandRun, kTypeAnimation, RunAnimation},
    {kCommandRun, kTypeVideoObj, RunVideoObj},
    {kCommandRun, kTypeMaxAnim, RunMaxAnim},
    {kCommandRun, kTypeAnimationList, RunAnimationList},
    {kCommandRun, kTypeAmbientSound, RunAmbientSound},
    {kCommandRun, kTypeMusik, RunMusik},
    {kCommandRun, kTypeSound, RunSound},
    {kCommandRun, kTypeRolik, RunRolik},
    {kCommandRun, kTypeMusic, RunMusic},
    {kCommandRun, kTypeDialog, StartDialog},
    {kCommandRun, kTypeGlobalAmbientSound, RunGlobalAmbient},
    {kCommandStop, kTypePath, StopPath},
    {kCommandStop, kTypeParticle, StopObject<qrngame::CParticleSystem>},
    {kCommandStop, kTypeParticleEffect, StopObject<ParticleEngine::CParticleEffect>},
    {kCommandStop, kTypeMoveTexture, StopObject<CROMoveTexture>},
    {kCommandStop, kTypeMoveSpline, StopObject<CROMoveSpline>},
    {kCommandStop, kTypeAnimModelLoop, StopObject<CROAnimModelLoop>},
    {kCommandStop, kTypeFrameAnim, StopFrameAnim},
    {kCommandStop, kTypeAnimation, StopAnimation},
    {kCommandStop, kTypeVideoObj, StopVideoObj},
    {kCommandStop, kTypeMaxAnim, StopMaxAnim},
    {kCommandStop, kTypeAmbientSound, StopAmbientSound},
    {kCommandStop, kTypeMusik, StopMusik},
    {kCommandStop, kTypeSound, StopSound},
    {kCommandStop, kTypeMusic, StopMusic},
    {kCommandStop, kTypeDialog, StartDialog},
    {kCommandStop, kTypeGlobalAmbientSound, StopGlobalAmbient},
    {kCommandSinhronize, kTypeParticleEffect, SinhronizeParticleEffect},
};

}  // namespace

// kRows sits in the unnamed namespace, so the other step files can use the same name for their
// tables; this function is what makes the rows reachable from outside.
std::span<const SBackStepRow> BackRunStepRows() { return kRows; }
