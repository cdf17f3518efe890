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
//    tables (for a level, its regions' too). A task a step opens, deletes or
//    gives a tip, and an episode step's task: in the Info of some back or
//    region of the episode (the episode changes the task wherever it is),
//    or one a condition tests (a task no scene holds serves as a flag).
//  - Run Type="Region": a region the episode lists under the step's back.
//  - The action a pause, a path or a camera move runs at its end: as for
//    Run Type="Action" (a scene with a script may answer any name).
//  - Mini-games, clips and items: MiniGames.xml, Roliki.xml and the push
//    items of predmets.xml. Sounds: the sound lists, once one is loaded.
//    A dialog a step loads: a file of the data folders. A tip's text: a text
//    of the text files, once one is loaded.
//  - The path object of Run/Stop Type="Path": a PathObject of the scene's
//    path file.
//  - Not checked here: the names a step defines (a pause, a sound group, a
//    named value), the free names a profile stores (diary pages, map
//    places), and the cursor and panel mode names.
#include <map>
#include <set>
#include <typeinfo>

#include "Common/CoreServices.h"
#include "Levels/BaseLevel.h"
#include "Levels/SceneFileNames.h"
#include "Logic/ActionKeywords.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNFileSystem/DataFile.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/TextManager.h"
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
        const qrngame::CGameSoundSystem* sound = CoreSound(logic.Core());
        sounds_ = sound && sound->GetSoundCount() > 0 ? sound : nullptr;
        const qrngame::CTextManager* texts = logic.Core() ? logic.Core()->GetTextManager() : nullptr;
        texts_ = texts && !texts->IsEmpty() ? texts : nullptr;
    }

    void Run() {
        const SActionTable& table = state_.Actions;
        CollectTestedTasks(table.Actions);
        for (const auto& [back, backTable] : table.Backs) {
            CollectTestedTasks(backTable.Actions);
            for (const auto& [region, actions] : backTable.Regions) CollectTestedTasks(actions);
        }
        CheckMap({}, {}, table.Actions);
        for (const auto& [back, backTable] : table.Backs) {
            CheckMap(back, {}, backTable.Actions);
            for (const auto& [region, actions] : backTable.Regions) CheckMap(back, region, actions);
        }
    }

private:
    // A task no scene holds may still serve as a story flag: opened by one
    // step, tested by a condition, deleted by another.
    void CollectTestedTasks(const SActionMap& actions) {
        for (const auto& [action, info] : actions)
            for (const SActionIfBlock& block : info.IfBlocks)
                for (const SActionCondition& c : block.Conditions)
                    if (c.Type == kConditionTypeSadanieSimple || c.Type == kConditionTypeSadanieComplex)
                        testedTasks_.insert(c.par1 + L"/" + c.par2);
    }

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
                TaskStep(at, s, L"shows the task");
                if (inScene && s.Type == kTypeTopText && !s.par1.empty())
                    Text(at, s.par2.empty() ? L"k_game_text" : s.par2, s.par1);
                break;
            case kCommandOpen:
            case kCommandOpenAlwaysPick:
                TaskStep(at, s, L"opens the task");
                break;
            case kCommandSetTextTips:
                TaskStep(at, s, L"sets the tip of the task");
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
                if (inScene && s.Type == kTypeTruncateAlpha) {
                    const STarget here = Target(at, {}, {});
                    Object(at, here, s.par1, EObjectName::Model);
                    Object(at, here, s.par2, EObjectName::Model);
                }
                if (s.Type == kTypeDialog && !s.par1.empty() && !qrnfile::DataFileExists(s.par1))
                    Warn(at, L"loads the dialog", s.par1, L"which no data folder holds");
                break;
            case kCommandDelete:
                if (s.Type == kTypePredmet) Item(at, s.par1);
                TaskStep(at, s, L"deletes the task");
                break;
            case kCommandCursor:
                if (s.Type == kTypeSetPredmet && !s.par1.empty()) Item(at, s.par1);
                break;
            case kCommandRun:
                RunStep(at, s);
                break;
            case kCommandStop:
                if (inScene && s.Type == kTypePath) PathObject(at, s.par1);
                if (s.Type == kTypeGlobalAmbientSound && !s.par2.empty()) Target(at, s.par2, {});
                if (IsSoundType(s.Type)) Sound(at, s.par1);
                if (inScene && (IsEffectType(s.Type) || s.Type == kTypeMorf))
                    Object(at, Target(at, {}, {}), s.par1, EObjectName::Model);
                break;
            case kCommandSinhronize:
                if (inScene && s.Type == kTypeParticleEffect)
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
            case kTypeRegion:
                // A close-up of the level that runs the step.
                if (inScene) Target(at, at.back, s.par1);
                break;
            case kTypePause:
                // The action run once the pause is over.
                if (inScene) SceneAction(at, s.par1);
                break;
            case kTypePath:
                // The path object, and the action run when the path ends.
                if (!inScene) break;
                PathObject(at, s.par1);
                SceneAction(at, s.par2);
                break;
            case kTypeCameraMove:
                if (!inScene) break;
                if (qrncore::EqualsNoCase(s.par1, L"start"))
                    Object(at, Target(at, {}, {}), s.par2, EObjectName::ModelThenHitMesh);
                SceneAction(at, s.par3);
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

    // An action the scene runs by name (after a pause, a path, a camera
    // move): one defined anywhere in the episode, unless the scene has a
    // script, which may answer any name.
    void SceneAction(const SPlace& at, const std::wstring& action) {
        if (action.empty() || action == kOpenMapAction || DefinedAnywhere(action)) return;
        const CBaseBack* scene = Scene(Target(at, {}, {}));
        if (scene && HasScript(*scene)) return;
        Warn(at, L"runs the action", action, L"which no episode, back or region action defines");
    }

    // A path object of the scene's path file, which the scene reads when it
    // is entered: read here once per scene to know its names.
    void PathObject(const SPlace& at, const std::wstring& name) {
        CBaseBack* scene = Scene(Target(at, {}, {}));
        if (!scene || name.empty()) return;
        const std::wstring file = CompanionFileName(scene->GetScenePath(), kPathSuffix);
        auto [names, fresh] = pathObjects_.try_emplace(file);
        if (fresh) {
            TiXmlDocument doc;
            const TiXmlElement* level = LoadXmlDocument(doc, file) ? FirstChildElementUpper(&doc, "Level") : nullptr;
            for (const TiXmlElement* element = level ? IterateChildrenElementUpper(level, "PathObject", nullptr) : nullptr;
                 element; element = IterateChildrenElementUpper(level, "PathObject", element)) {
                std::wstring objectName;
                if (ReadAttribute(element, "Name", objectName)) names->second.insert(objectName);
            }
        }
        if (!names->second.count(name)) Warn(at, L"names the path object", name, L"which " + file + L" lacks");
    }

    // The task steps: simple and complex tasks, and a piece's tip. Only
    // Visible acts in the step's own scene; the others change the task in
    // the episode, wherever it stands, as an episode step does.
    void TaskStep(const SPlace& at, const SActionStep& s, const wchar_t* what) {
        const bool simple = s.Type == kTypeSadanieSimple;
        if (simple || s.Type == kTypeSadanieComplex || s.Type == kTypeSadanieComplexKusok)
            Task(at, s.Command != kCommandVisible, simple, s.par1, s.par2, what);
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

    // A task a back's or region's step shows in its scene (a level's step
    // reaches its regions too); a task the step changes `anywhere`, or an
    // episode step's, may be in any back or region of the episode, as the
    // episode tells every back.
    void Task(const SPlace& at, bool anywhere, bool simple, const std::wstring& kind, const std::wstring& name,
              const wchar_t* what) {
        const auto has = [&](CBaseBack& back) {
            return simple ? back.HasSimpleObject(kind, name) : back.HasComplexObject(kind, name);
        };
        const auto inLevel = [&](const std::wstring& back) {
            if (CBaseBack* level = logic_.FindLevelByName(back); level && has(*level)) return true;
            const auto progress = state_.Progress.find(back);
            if (progress != state_.Progress.end())
                for (const auto& [region, end] : progress->second.RegionEnd)
                    if (CBaseRegion* child = logic_.FindRegionByName(region); child && has(*child)) return true;
            return false;
        };
        const std::wstring label = std::wstring(what) + (simple ? L"" : L" of pieces");
        if (anywhere || at.back.empty()) {
            if (testedTasks_.count(kind + L"/" + name)) return;
            for (const auto& [back, progress] : state_.Progress)
                if (inLevel(back)) return;
            Warn(at, label.c_str(), kind + L"/" + name, L"which the Info of no back or region of the episode holds");
            return;
        }
        const STarget here = Target(at, {}, {});
        CBaseBack* scene = Scene(here);
        if (!scene) return;
        const bool found = here.region.empty() ? inLevel(here.back) : has(*scene);
        if (!found) Warn(at, label.c_str(), kind + L"/" + name, L"which the Info of " + SceneName(here) + L" lacks");
    }

    // A tip's text (its group and key), once a text file is loaded.
    void Text(const SPlace& at, const std::wstring& group, const std::wstring& key) {
        if (texts_ && !texts_->HasText(group, key))
            Warn(at, L"shows the text", group + L"/" + key, L"which no text file holds");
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
    const qrngame::CTextManager* texts_ = nullptr;
    std::set<std::wstring> told_;
    std::map<std::wstring, std::set<std::wstring>> pathObjects_;  // by path file
    std::set<std::wstring> testedTasks_;                          // "kind/name" a condition tests
};

}  // namespace

void CLogic::CheckStepNames(const std::wstring& name, const SEpisodeTemplate& episode) const {
    CStepNameCheck(*this, name, episode).Run();
}
