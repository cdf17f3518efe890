// A scene as the episode will drive it, for tests and demos while the level,
// region and episode classes do not exist yet: it finds its actions in the
// current player's live episode state, runs the level's frame order as far
// as the scene has its parts, and draws its visible drawables and its form.
// Without an episode, a stand-in OnClickObject runs "mm_" + hit mesh name
// for the object under the cursor and "mc_" + hit mesh name when it is
// pressed; with one, the hidden-object clicks run. The demo's Amber Quay and its tackle crate are
// created, loaded and started with it as the episode enters them. It lives
// in Tests only.
#pragma once

#include "QRNGame/GameSoundSystem.h"
#include "Shell/AppGlobals.h"

#include <string>

#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/ActionKeywords.h"
#include "Logic/Logic.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/NativePath.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNFileSystem/PathTypes.h"
#include "QRNGame/GUIForm.h"
#include "Save/UserInfo.h"
#include "HarnessContext.h"

namespace testsupport {

class CHarnessBack : public CBaseBack {
public:
    CHarnessBack(qrngame::CGameCore* core, const std::wstring& name) : CBaseBack(core) {
        SetName(name);
        SetContext(&HarnessContext());
    }

    // A level's actions are its back's in the live state; a region's are
    // kept under its level.
    bool FindAction(const std::wstring& name, SActionInfo*& action) override {
        SActionTable& table = g_currentUser.EpisodState.Actions;
        if (ParentBack) return table.FindRegionAction(ParentBack->GetName(), GetName(), name, action);
        return table.FindBackAction(GetName(), name, action);
    }

    // A level's frame, in its order; the parts a level adds (regions, the
    // overlay clip, the panel and dialogs) are left out.
    int Update(float dt, qrngame::CMouseCursor* cursor) override {
        if (MiniGameBusy()) {
            UpdateMiniGameMode(dt, cursor);
            UpdateDebugKeys();
            return 0;
        }
        if (Panel()) Panel()->SetCursorKind(0, nullptr, nullptr);
        UpdateDelayedSteps(dt);
        UpdateSelectionParticles(dt);
        UpdateAndPick(dt, cursor, 0);
        UpdateZoom(dt, 0);
        UpdateAlphaFades(dt, 1.0f);
        UpdatePauseMode(dt);
        UpdatePathObjects(dt);
        UpdateDarkScreen(dt);
        UpdateMiniGameMode(dt, cursor);
        UpdateAutoZoomOut(dt);
        UpdateBlackout(dt);
        UpdateHighlights(dt);
        UpdateRandomSounds(dt);
        UpdateMusic(dt);
        UpdateSounds();
        UpdateTutorialHint(dt, cursor);
        UpdateItemMenuMode(dt, cursor);
        UpdateDebugKeys();
        return 0;
    }
    int Render() override {
        if (MiniGameBusy()) {
            RenderMiniGame();
            return 0;
        }
        RenderObjects(0);
        RenderDarkScreen();
        RenderZoomFrame();
        RenderObjects(1);
        RenderItemMenuMode();
        RenderTutorialHint();
        RenderBlackout();
        RenderMiniGame();
        return 0;
    }

    // The stand-in click for a scene without an episode: hover and press by
    // hit mesh name. With an episode the hidden-object clicks run.
    int OnClickObject(int index, int pressed, qrngame::CMouseCursor* cursor) override {
        if (Episod) return CBaseBack::OnClickObject(index, pressed, cursor);
        if (index < 0 || index >= static_cast<int>(Objects.size())) return 0;
        const std::wstring& name = Objects[static_cast<size_t>(index)].TriangleModel;
        if (name.empty()) return 0;
        return RunAction((pressed ? L"mc_" : L"mm_") + name, ERunType::Plain, nullptr, -1);
    }
    // What the episode will do for a scene without one: every object of the
    // scene file's Info groups is pickable (in play and open), and the
    // simple tasks the first visit opens ("a_back_beg") come into play as
    // their kinds have them.
    void PutInfoObjectsInPlay() {
        for (const auto& [kind, entries] : SimpleInfo)
            for (const SSimpleObjectInfo& entry : entries)
                if (entry.ind >= 0 && entry.ind < static_cast<int>(Objects.size())) {
                    Objects[static_cast<size_t>(entry.ind)].State = 1;
                    Objects[static_cast<size_t>(entry.ind)].Open = 1;
                }
        SActionInfo* firstVisit = nullptr;
        if (!FindAction(L"a_back_beg", firstVisit) || !firstVisit) return;
        for (const SActionStep& step : firstVisit->Steps) {
            if (step.Command != kCommandOpen || step.Type != kTypeSadanieSimple) continue;
            g_currentUser.EpisodState.SetSimpleTaskState(step.par1, step.par2, kTaskStateOpen);
            OpenSimpleObject(step.par1, step.par2, step.par3, 0);
        }
    }

    // The visible drawables in record order, then the form over them.
    void RenderScene() {
        for (SBackObject& record : Objects)
            if (record.Visible && record.Object) record.Object->Render();
        if (Form) Form->Render();
    }

    // Entering and leaving as the episode does; the scene's sparkles go on
    // the panel's layer for levels or for regions, as a level's start does.
    bool Enter() {
        if (Panel()) ParticleLayerA = ParentBack ? Panel()->GetRegionParticles2() : Panel()->GetSceneParticles2();
        return Load(1) == 1 && StartBack(1) == 1;
    }
    void Leave() {
        ReleaseMiniGame();
        UnLoad(3);
    }

private:
    bool MiniGameBusy() {
        return !ModeQueue.empty() && ModeQueue.front() == kBackModeMiniGame && MiniGame && MiniGame->IsBusy();
    }
};

// The demo's data folder as the game mounts it (models, textures and
// key-frame animations found by bare name in their search folders). The newest file system is the one
// in use: make it after the game core, which has its own.
class DemoData {
public:
    DemoData() : files_(qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Demo")) {
        files_.InsertPath(L"Data\\Textures", qrnfile::PATH_TEXTURES);
        files_.InsertPath(L"Data\\Models", qrnfile::PATH_MODELS);
        files_.InsertPath(L"Data\\Interface", qrnfile::PATH_XML);
        files_.InsertPath(L"Data\\Animation", qrnfile::PATH_ANIMATIONS);
    }

    // Episode 1 read and made the current player's live state.
    bool StartEpisode1() {
        CLogic logic;
        SEpisodeTemplate episode;
        if (!logic.LoadEpisodeFile(L"Ep1.xml", episode, 1)) return false;
        logic.Episodes[episode.Name] = episode;
        return logic.InitEpisodState(L"Ep1", g_currentUser);
    }

private:
    qrnfile::CFileSystem files_;
};

// The demo's sound lists, loaded as the game loads them, so that the
// scenes' music, ambience and sounds are found; once per core.
inline bool LoadDemoSounds(qrngame::CGameCore* core) {
    qrngame::CGameSoundSystem* sound = core->GetSound();
    if (!sound) return false;
    if (sound->HasSound(L"Quay_sea")) return true;
    return sound->LoadSounds(L"DataLoc\\Sounds\\Sounds.xml") && sound->LoadSounds(L"DataLoc\\SoundsCE\\Sounds.xml");
}

// The demo's video folder among `core`'s search folders for videos, as the
// game's config puts it there: a scene's video object names its file bare.
inline void FindDemoVideos(qrngame::CGameCore* core) {
    core->GetFileSystem()->InsertPath(qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Demo/Data/Video"),
                                      qrnfile::PATH_VIDEOS);
}

// Amber Quay with its tackle crate as a region of it.
struct SDemoQuay {
    explicit SDemoQuay(qrngame::CGameCore* core)
        : quay(core, L"Back_1.xml"), crate(core, L"Back_1_reg_1.xml"), core_(core) {}

    // Created from their scene files and attached: the crate to the quay.
    bool Create() {
        if (!LoadDemoSounds(core_)) return false;
        if (!quay.CreateBack(L"Data\\Level\\Back_1.xml") || !crate.CreateBack(L"Data\\Regions\\Back_1_reg_1.xml"))
            return false;
        quay.InitBack(nullptr, nullptr);
        crate.InitBack(nullptr, &quay);
        return true;
    }

    CHarnessBack quay;
    CHarnessBack crate;

private:
    qrngame::CGameCore* core_;
};

}  // namespace testsupport
