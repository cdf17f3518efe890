// A scene as the episode will drive it, for tests and demos while the level,
// region and episode classes do not exist yet: it finds its actions in the
// current player's live episode state, and draws its visible drawables and
// its form. The demo's Amber Quay and its tackle crate are created, loaded
// and started with it as the episode enters them. It lives in Tests only;
// later work extends it (the action runner reads actions through FindAction).
#pragma once

#include "QRNGame/GameSoundSystem.h"

#include <string>

#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/Logic.h"
#include "QRNCore/NativePath.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GUIForm.h"
#include "Save/UserInfo.h"

namespace testsupport {

class CHarnessBack : public CBaseBack {
public:
    CHarnessBack(qrngame::CGameCore* core, const std::wstring& name) : CBaseBack(core) { SetName(name); }

    // A level's actions are its back's in the live state; a region's are
    // kept under its level.
    bool FindAction(const std::wstring& name, SActionInfo*& action) override {
        SActionTable& table = g_currentUser.EpisodState.Actions;
        if (ParentBack) return table.FindRegionAction(ParentBack->GetName(), GetName(), name, action);
        return table.FindBackAction(GetName(), name, action);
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
        if (g_gamePanel)
            ParticleLayerA = ParentBack ? g_gamePanel->GetRegionParticles2() : g_gamePanel->GetSceneParticles2();
        return Load(1) == 1 && StartBack(1) == 1;
    }
    void Leave() {
        ReleaseMiniGame();
        UnLoad(3);
    }
};

// The demo's data folder as the game mounts it (models and textures found
// by bare name in their search folders). The newest file system is the one
// in use: make it after the game core, which has its own.
class DemoData {
public:
    DemoData() : files_(qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Demo")) {
        files_.InsertPath(L"Data\\Textures", qrnfile::PATH_TEXTURES);
        files_.InsertPath(L"Data\\Models", qrnfile::PATH_MODELS);
        files_.InsertPath(L"Data\\Interface", qrnfile::PATH_XML);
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
