// CLogic: the names an episode's steps give, checked once the whole story is
// read, so that a step that would do nothing in play (a misspelt action,
// back, sound or item) is found at load. Each unknown name is one warning
// naming the file and the action that give it; nothing is dropped, and play
// passes over such a step as before.
//
// What a name must be (docs/formats.md, "Names the story check knows"):
//  - Run Type="Action": an action of the episode, of one of its backs or of
//    one of their regions, or "a_OpenMap", which the episode answers itself.
//    A name only a scene's script answers is run with ActionE on that scene.
//  - Run Type="ActionE": an action of the scene it addresses (an episode
//    step without a back: the episode's own), unless that scene has a
//    script, which may answer any name.
//  - A back a step addresses: one the episode lists; a region: one the
//    episode lists under that back.
//  - Where the scene a step acts in is known (a back's or region's action,
//    or a step naming its back): the objects it names are records of that
//    scene's file, and the hidden-object tasks it shows are in its Info
//    tables (for a level, its regions' too).
//  - Mini-games, clips and items: MiniGames.xml, Roliki.xml and the push
//    items of predmets.xml. Sounds: the sound lists, once one is loaded.
#include <set>
#include <typeinfo>

#include "AppGlobals.h"
#include "Common/CoreServices.h"
#include "Levels/BaseLevel.h"
#include "Logic/ActionKeywords.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameSoundSystem.h"
#include "Regions/BaseRegion.h"
#include "Roliki/BaseRolik.h"

namespace {

// Where a step stands: the episode's own action (empty back), a back's, or
// a region's of a back.
struct SPlace {
    std::wstring back;
    std::wstring region;
    std::wstring action;
};

// The scene a step addresses; `known` false when it names none (or a back
// or region the episode does not list, which is told on its own).
struct STarget {
    bool known = false;
    std::wstring back;
    std::wstring region;
};

enum class EObjectName { Model, HitMesh, ModelThenHitMesh };

// A scene with a script class may answer any action name itself.
bool HasScript(const CBaseBack& scene) {
    const std::type_info& type = typeid(scene);
    return type != typeid(CBaseLevel) && type != typeid(CBaseRegion);
}

class CStepNameCheck {
public:
    CStepNameCheck(const CLogic& logic, const std::wstring& name, const SEpisodeTemplate& episode)
        : logic_(logic), name_(name), episode_(episode), state_(episode.State) {
        const qrngame::CGameSoundSystem* sound = CoreSound(g_gameCore);
        sounds_ = sound && sound->GetSoundCount() > 0 ? sound : nullptr;
    }

    void Run() {
        const SActionTable& table = state_.Actions;
        CheckMap({}, {}, table.Actions);
        for (const auto& [back, backTable] : table.Backs) {
            CheckMap(back, {}, backTable.Actions);
            for (const auto& [region, actions] : backTable.Regions) CheckMap(back, region, actions);
        }
    }

private:
    void CheckMap(const std::wstring& back, const std::wstring& region, const SActionMap& actions) {
        for (const auto& [action, info] : actions) {
            const SPlace at{back, region, action};
            for (const SActionStep& step : info.Steps) CheckStep(at, step);
            for (const SActionIfBlock& block : info.IfBlocks)
                for (const SActionStep& step : block.Steps) CheckStep(at, step);
        }
    }

    void CheckStep(const SPlace& at, const SActionStep& s) {
        const bool inScene = !at.back.empty();
        switch (s.Command) {
            case kCommandVisible:
                if (s.Type == kTypeObj) Object(at, Target(at, s.par3, s.par4), s.par1, EObjectName::ModelThenHitMesh);
                if (s.Type == kTypeObjTri) Object(at, Target(at, s.par2, s.par3), s.par1, EObjectName::HitMesh);
                if (inScene && (s.Type == kTypeSadanieSimple || s.Type == kTypeSadanieComplex))
                    Task(at, s.Type == kTypeSadanieSimple, s.par1, s.par2);
                break;
            case kCommandVisibleMask:  // patterns, not names: only the scene
                if (s.Type == kTypeObj) Target(at, s.par3, s.par4);
                if (s.Type == kTypeObjTri) Target(at, s.par2, s.par3);
                break;
            case kCommandUpdate:
            case kCommandRender2D:
            case kCommandTopRender:
                if (s.Type == kTypeObj) Object(at, Target(at, s.par2, s.par3), s.par1, EObjectName::Model);
                break;
            case kCommandAdd:
                if (s.Type == kTypePredmet) Item(at, s.par1);
                if (s.Type == kTypeMusic || s.Type == kTypeGlobalAmbientSound) Sound(at, s.par1);
                break;
            case kCommandDelete:
                if (s.Type == kTypePredmet) Item(at, s.par1);
                break;
            case kCommandCursor:
                if (s.Type == kTypeSetPredmet && !s.par1.empty()) Item(at, s.par1);
                break;
            case kCommandRun:
                RunStep(at, s);
                break;
            case kCommandStop:
                if (IsSoundType(s.Type)) Sound(at, s.par1);
                if (inScene && (IsEffectType(s.Type) || s.Type == kTypeMorf))
                    Object(at, Target(at, {}, {}), s.par1, EObjectName::Model);
                break;
            default:
                break;
        }
    }

    void RunStep(const SPlace& at, const SActionStep& s) {
        const bool inScene = !at.back.empty();
        switch (s.Type) {
            case kTypeAction:
                // The region counts only with a back: without one the episode
                // runs the name wherever it is defined.
                if (!s.par2.empty()) Target(at, s.par2, s.par3);
                if (s.par1 != kOpenMapAction && !DefinedAnywhere(s.par1))
                    Warn(at, L"runs the action", s.par1, L"which no episode, back or region action defines");
                break;
            case kTypeActionE:
                ActionOfScene(at, s);
                break;
            case kTypeEnd:
            case kTypeBeg:
                // The episode's own counter: no name (End with "Episode" too).
                if (!inScene && (s.par1.empty() || (s.Type == kTypeEnd && qrncore::EqualsNoCase(s.par1, L"Episode"))))
                    break;
                if (inScene && s.par1.empty()) {
                    if (!s.par2.empty()) Target(at, {}, s.par2);
                } else {
                    Target(at, s.par1, s.par2);
                }
                break;
            case kTypeMiniGame:
                if (!logic_.FindMiniGameByName(s.par1)) Warn(at, L"starts the mini-game", s.par1, L"which MiniGames.xml lacks");
                break;
            case kTypeRolik:
                if (!logic_.Roliki.count(s.par1)) Warn(at, L"plays the clip", s.par1, L"which Roliki.xml lacks");
                break;
            case kTypeMusic:
                Sound(at, s.par1);
                break;
            case kTypeGlobalAmbientSound:
                if (!s.par2.empty()) Target(at, s.par2, {});
                break;
            default:
                if (IsSoundType(s.Type)) Sound(at, s.par1);
                if (inScene && IsEffectType(s.Type)) {
                    const STarget here = Target(at, {}, {});
                    Object(at, here, s.par1, EObjectName::Model);
                    // A spline or key-frame animation may be handed another object to move.
                    if ((s.Type == kTypeMoveSpline || s.Type == kTypeMaxAnim) && !s.par2.empty())
                        Object(at, here, s.par2, EObjectName::Model);
                }
                break;
        }
    }

    // Run Type="ActionE": the scene's own action, or its script's.
    void ActionOfScene(const SPlace& at, const SActionStep& s) {
        if (at.back.empty() && s.par2.empty()) {
            if (s.par1 != kOpenMapAction && !state_.Actions.Actions.count(s.par1))
                Warn(at, L"runs the episode action", s.par1, L"which the episode does not define");
            return;
        }
        const STarget target = Target(at, s.par2, s.par3);
        if (!target.known) return;
        const CBaseBack* scene = Scene(target);
        if (!scene || HasScript(*scene)) return;
        const auto back = state_.Actions.Backs.find(target.back);
        bool defined = false;
        if (back != state_.Actions.Backs.end()) {
            if (target.region.empty()) {
                defined = back->second.Actions.count(s.par1) != 0;
            } else {
                const auto region = back->second.Regions.find(target.region);
                defined = region != back->second.Regions.end() && region->second.count(s.par1);
            }
        }
        if (!defined)
            Warn(at, L"runs the action", s.par1,
                 L"which " + SceneName(target) + L" does not define (and it has no script to answer it)");
    }

    // The scene a step addresses: its own back and region, a back it names
    // (with a region of it), or a region of its own back. The names must be
    // the episode's.
    STarget Target(const SPlace& at, const std::wstring& back, const std::wstring& region) {
        STarget target;
        if (!back.empty()) {
            target.back = back;
            target.region = region;
        } else if (at.back.empty()) {
            return target;  // an episode step names no scene
        } else if (!region.empty()) {
            target.back = at.back;
            target.region = region;
        } else {
            target.back = at.back;
            target.region = at.region;
            target.known = true;
            return target;
        }
        const auto progress = state_.Progress.find(target.back);
        if (progress == state_.Progress.end()) {
            Warn(at, L"names the back", target.back, L"which the episode does not list");
            return target;
        }
        if (!target.region.empty() && !progress->second.RegionEnd.count(target.region)) {
            Warn(at, L"names the region", target.region,
                 L"which the episode does not list under the back " + target.back);
            return target;
        }
        target.known = true;
        return target;
    }

    CBaseBack* Scene(const STarget& target) const {
        if (!target.known) return nullptr;
        if (target.region.empty()) return logic_.FindLevelByName(target.back);
        return logic_.FindRegionByName(target.region);
    }

    static std::wstring SceneName(const STarget& target) {
        return target.region.empty() ? L"the back " + target.back : L"the region " + target.region;
    }

    void Object(const SPlace& at, const STarget& target, const std::wstring& name, EObjectName how) {
        CBaseBack* scene = Scene(target);
        if (!scene || name.empty()) return;
        const bool model = how != EObjectName::HitMesh && scene->GetObjectIndex(name) >= 0;
        const bool hitMesh = how != EObjectName::Model && scene->GetTriangleIndex(name) >= 0;
        if (!model && !hitMesh)
            Warn(at, how == EObjectName::HitMesh ? L"names the hit mesh" : L"names the object", name,
                 L"which " + SceneName(target) + L" lacks");
    }

    // A task a back's or region's step shows in its scene; a level's step
    // reaches its regions too.
    void Task(const SPlace& at, bool simple, const std::wstring& kind, const std::wstring& name) {
        const STarget here = Target(at, {}, {});
        CBaseBack* scene = Scene(here);
        if (!scene) return;
        const auto has = [&](CBaseBack& back) {
            return simple ? back.HasSimpleObject(kind, name) : back.HasComplexObject(kind, name);
        };
        bool found = has(*scene);
        if (!found && here.region.empty()) {
            const auto progress = state_.Progress.find(here.back);
            if (progress != state_.Progress.end())
                for (const auto& [region, end] : progress->second.RegionEnd)
                    if (CBaseRegion* child = logic_.FindRegionByName(region); child && has(*child)) found = true;
        }
        if (!found)
            Warn(at, simple ? L"shows the task" : L"shows the task of pieces", kind + L"/" + name,
                 L"which the Info of " + SceneName(here) + L" lacks");
    }

    void Item(const SPlace& at, const std::wstring& item) {
        if (!logic_.PushPredmets.count(item))
            Warn(at, L"names the item", item, L"which predmets.xml does not list as an inventory item");
    }

    void Sound(const SPlace& at, const std::wstring& sound) {
        if (sounds_ && !sound.empty() && !sounds_->HasSound(sound))
            Warn(at, L"plays the sound", sound, L"which no sound list holds");
    }

    bool DefinedAnywhere(const std::wstring& action) const {
        const SActionTable& table = state_.Actions;
        if (table.Actions.count(action)) return true;
        for (const auto& [back, backTable] : table.Backs) {
            if (backTable.Actions.count(action)) return true;
            for (const auto& [region, actions] : backTable.Regions)
                if (actions.count(action)) return true;
        }
        return false;
    }

    static bool IsSoundType(uint32_t type) {
        return type == kTypeSound || type == kTypeAmbientSound || type == kTypeMusik;
    }
    // The steps that play or stop an effect object of the scene by name.
    static bool IsEffectType(uint32_t type) {
        switch (type) {
            case kTypeParticle:
            case kTypeMoveTexture:
            case kTypeMoveSpline:
            case kTypeAnimModelLoop:
            case kTypeFrameAnim:
            case kTypeAnimation:
            case kTypeVideoObj:
            case kTypeMaxAnim:
            case kTypeParticleEffect:
            case kTypeAnimationList:
                return true;
            default:
                return false;
        }
    }

    // One warning per episode, kind of name and name.
    void Warn(const SPlace& at, const std::wstring& what, const std::wstring& name, const std::wstring& why) {
        if (!told_.insert(what + L'\n' + name).second) return;
        const auto file = episode_.ActionFiles.find(ActionFileKey(at.back, at.region, at.action));
        const std::wstring& path = file != episode_.ActionFiles.end() ? file->second : episode_.File;
        std::wstring where = at.back.empty() ? L"" : L" of " + (at.region.empty() ? at.back : at.region);
        QRN_LOG_WARNING(L"Episode %s (%s): action %s%s %s \"%s\", %s; the step does nothing.", name_.c_str(),
                        path.c_str(), at.action.c_str(), where.c_str(), what.c_str(), name.c_str(), why.c_str());
    }

    const CLogic& logic_;
    const std::wstring& name_;
    const SEpisodeTemplate& episode_;
    const SEpisodState& state_;
    const qrngame::CGameSoundSystem* sounds_ = nullptr;
    std::set<std::wstring> told_;
};

}  // namespace

void CLogic::CheckStepNames(const std::wstring& name, const SEpisodeTemplate& episode) const {
    CStepNameCheck(*this, name, episode).Run();
}
