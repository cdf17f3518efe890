// Loading of the game flow before the first frame, re-initialisation after a
// display change, and saving and release at the end. Every loader item is
// followed by a step of the loading screen; a step that reports the window
// closed stops the loading at once, without a log line.
//
// The story logic (CLogic) is created before the loaders and lives until the
// release, which deletes it after the windows. The windows are in
// WindowTable.cpp.
#include "Shell/Game.h"
#include "Shell/GameQuitSave.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Common/AppSetting.h"
#include "Common/AppSettingKeys.h"
#include "Common/VolumeValue.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/PlayWindows.h"
#include "Interface/Windows.h"
#include "Logic/Logic.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/Camera.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/ParticleStateManager.h"
#include "QRNVideoPlayer/VideoPlayer.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Shell/AppGlobals.h"
#include "Shell/LoadProgress.h"
#include "Shell/MenuBackdrop.h"
#include "Shell/StoryLogic.h"
#include "Shell/WindowTable.h"

namespace {

// One step of the loading screen; false once the window was closed.
bool LoadStep() { return !g_loadProgress || g_loadProgress->Step(0) != 0; }

// One item of the loading order.
struct SLoadItem {
    int (*load)(CGame& game);
    const wchar_t* failure;  // logged as an error when the loader fails
    const wchar_t* okText;   // logged as information after it (may be null)
    bool stepAfter;
};

const SLoadItem kLoadOrder[] = {
    {[](CGame& game) { return game.LoadSound(); }, L"Load sound !!!", L"LoadSound OK", true},
    {[](CGame& game) { return game.LoadParticleInfo(); }, L"Load particles info", L"LoadParticleInfo OK", true},
    {[](CGame&) { return GetLogic()->LoadSteps(L"Data\\Logic\\Steps.xml"); }, L"load steps!!!", L"LoadSteps OK",
     true},
    {[](CGame&) { return GetLogic()->LoadLevels(); }, L"load levels !!!", L"LoadLevels OK", true},
    {[](CGame&) { return GetLogic()->LoadRegions(); }, L"load regions !!!", L"LoadRegions OK", true},
    {[](CGame&) { return GetLogic()->LoadMiniGames(); }, L"load mini games !!!", L"LoadMiniGames OK", true},
    {[](CGame&) { return GetLogic()->LoadRoliki(); }, L"load roliki !!!", L"LoadRoliki OK", true},
    {[](CGame&) { return GetLogic()->LoadPredmets(L"Data\\Logic\\predmets.xml"); }, L"load predmets !!!",
     L"LoadPredmets OK", true},
    {[](CGame&) { return GetLogic()->LoadHogPredmets(L"Data\\Logic\\hog_predmets.xml"); },
     L"load hog_predmets !!!", L"LoadHogPredmets OK", true},
    {[](CGame&) { return GetLogic()->LoadDialogs(); }, L"load dialogs personag!!!", nullptr, false},
    {[](CGame& game) { return game.LoadInterface(); }, L"Load interface !!!", L"LoadInterface OK", true},
    {[](CGame&) { return GetLogic()->LoadLogic(L"Data\\Logic\\logic.xml"); }, L"load sadanies!!!",
     L"LoadEpisodes OK", true},
};

// The player the game played last, as PlayerName spells them.
std::wstring LastPlayedName(const std::wstring& ini) {
    std::wstring name;
    IniReadString(ini, kIniSectionGame, kIniKeyPlayerName, name, kIniDefaultPlayerName);
    return name;
}

// The current player: the profile named by PlayerName (without regard to
// case, at any length), else the first; its name is written back. Without
// profiles the name stays empty and nothing is written.
void ChooseCurrentPlayer(const std::wstring& ini) {
    if (!g_userList || g_userList->GetCount() == 0) {
        g_currentUser.Name.clear();
        return;
    }
    const bool chosen = g_userList->FindByName(LastPlayedName(ini), g_currentUser) >= 0 ||
                        g_userList->GetByIndex(0, g_currentUser);
    if (chosen) {
        IniWriteString(ini, kIniSectionGame, kIniKeyPlayerName, g_currentUser.Name);
    } else {
        g_currentUser.Name.clear();
    }
    // The main menu's greeting follows when it is shown (CMainMenu::OnShown).
}

void SetGroupVolumes() {
    if (!g_soundSys) return;
    g_soundSys->SetGroupVolume(qrngame::SOUND_GROUP_SOUND, g_soundVolume);
    g_soundSys->SetGroupVolume(qrngame::SOUND_GROUP_EFFECTS, g_effectVolume);
    g_soundSys->SetGroupVolume(qrngame::SOUND_GROUP_MUSIC, g_musikVolume);
    g_soundSys->SetGroupVolume(qrngame::SOUND_GROUP_OTHER, 1.0f);
    if (g_videoPlayer) {
        g_videoPlayer->SetVolume(qrngame::SOUND_GROUP_SOUND, g_soundVolume);
        g_videoPlayer->SetVolume(qrngame::SOUND_GROUP_EFFECTS, g_effectVolume);
        g_videoPlayer->SetVolume(qrngame::SOUND_GROUP_MUSIC, g_musikVolume);
        g_videoPlayer->SetVolume(qrngame::SOUND_GROUP_OTHER, 1.0f);
    }
}

}  // namespace

int CGame::Init() {
    g_currentUser.Name.clear();
    g_quitRequest = 0;
    if (g_renderSys && g_camera) {
        g_renderSys->SetTransform(qrncore::D3DTS_VIEW, g_camera->GetViewMatrix());
        g_renderSys->SetTransform(qrncore::D3DTS_PROJECTION, g_camera->GetProjectionMatrix(1));
        g_renderSys->SetTransformIdentity();
        g_renderSys->SetRenderState(qrncore::D3DRS_AMBIENT, 0xFEFEFEFEu);
    }
    delete g_userList;
    g_userList = new CUserList();
    // Of two files of one player differing in the case of the name, the
    // one spelled as the player last played plays.
    std::wstring ini;
    g_userList->Load(LastPlayedName(GetIniPath(ini)));
    // A close before this step ends the loading here; one that arrives
    // during it is reported by the next step (in StartGame).
    if (!LoadStep()) return 0;
    g_gameState = g_requestedGameState = kGameStateLoading;
    return 1;
}

int CGame::StartGame() {
    if (g_mouseCursor) g_mouseCursor->SetVisible(1);
    std::wstring ini;
    GetIniPath(ini);
    // A hand-edited file may hold any number: volumes are kept to 0..1,
    // and what is not a number is refused.
    auto volume = [&ini](const wchar_t* key, float defaultValue) {
        bool finite = true;
        const float value = IniReadFloat(ini, kIniSectionGame, key, defaultValue, &finite);
        return CheckedVolume(finite ? value : std::numeric_limits<float>::quiet_NaN(), defaultValue, ini, key);
    };
    g_soundVolume = volume(kIniKeySoundVolume, kIniDefaultSoundVolume);
    g_musikVolume = volume(kIniKeyMusikVolume, kIniDefaultMusikVolume);
    g_effectVolume = volume(kIniKeyEffectVolume, kIniDefaultEffectVolume);
    SetGroupVolumes();
    // The game's context and the story logic it is handed to (the classes
    // the data names were listed at start-up, Startup/GameClasses.h); a logic left
    // from an earlier start goes first.
    delete GetLogic();
    g_logic = nullptr;
    context_ = SGameContext();
    context_.player = &g_currentUser;
    context_.camera = g_camera;
    context_.cursor = g_mouseCursor;
    context_.core = g_gameCore;
    context_.flow = &flow_;
    if (!menus_) menus_ = std::make_unique<CMenuBackdrop>();
    auto* logic = new CLogic(&context_);
    logic->SetMenus(menus_.get());
    context_.story = logic;
    g_logic = logic;

    for (const SLoadItem& item : kLoadOrder) {
        if (!item.load(*this)) {
            // A close during a loader's own steps is no failure to log.
            if (g_loadProgress && g_loadProgress->IsAbort()) return 0;
            QRN_LOG_ERROR(L"%s", item.failure);
            return 0;
        } else if (item.okText) {
            QRN_LOG_INFO(L"%s", item.okText);
        }
        if (item.stepAfter && !LoadStep()) return 0;
    }

    ChooseCurrentPlayer(ini);

    g_gameState = g_requestedGameState = kGameStateLoading;
    if (g_loadProgress) {
        g_loadProgress->Finish();
        if (!g_loadProgress->Step(0)) return 0;
    }
    QRN_LOG_INFO(L"StartGame OK");
    return 1;
}

int CGame::LoadSound() {
    if (!g_soundSys) return 1;
    auto onLoaded = [this] { OnSoundLoaded(); };
    if (!g_soundSys->LoadSounds(L"DataLoc\\Sounds\\Sounds.xml", onLoaded)) {
        QRN_LOG_ERROR(L"Load games sound.");
        return 0;
    }
    // The second list is optional.
    if (!g_soundSys->LoadSounds(L"DataLoc\\SoundsCE\\Sounds.xml", onLoaded)) QRN_LOG_ERROR(L"Load games sound.");
    return 1;
}

void CGame::OnSoundLoaded() {
    // From the second sound on, the next loading step starts the "Loading"
    // loop (it is among the sounds by then).
    if (soundsLoaded_++ >= 1 && g_loadProgress) g_loadProgress->SetStartSound();
}

int CGame::LoadParticleInfo() {
    // No particle emitter manager counts as success.
    if (!g_particleStateManager) return 1;
    if (!g_particleStateManager->Load(L"Data\\Particles\\Emiters.xml")) {
        QRN_LOG_ERROR(L"Load particle emiter info from file");
        return 0;
    }
    return 1;
}

int CGame::LoadInterface() {
    const int loaded = LoadWindows(GameWindows(), LoadStep);
    AttachInterface();
    // Without these the first scene could not be left.
    if (loaded && g_gamePanel && !g_gamePanel->HasNeededModels()) return 0;
    return loaded;
}

void CGame::AttachInterface() {
    playWindows_ = std::make_unique<CPlayWindows>(g_map, g_dnevnik, g_dataWindow, g_selectDifficultyMenu);
    context_.panel = g_gamePanel;
    context_.sceneHints = g_sceneHintMenu;
    context_.panelHints = g_panelHintMenu;
    context_.miniGameHints = g_miniGameHintMenu;
    context_.windows = playWindows_.get();
    context_.clipOverlay = g_rolikInterfaceMenu;
}

void CGame::DetachInterface() {
    context_.panel = nullptr;
    context_.sceneHints = context_.panelHints = context_.miniGameHints = nullptr;
    context_.windows = nullptr;
    context_.clipOverlay = nullptr;
    playWindows_.reset();
}

int CGame::ReInit() {
    int result = 1;
    if (CLogic* logic = GetLogic(); logic && !logic->ReInit()) {
        QRN_LOG_ERROR(L"Logic ReInit.");
        result = 0;
    }
    if (!ReInitWindows(GameWindows())) result = 0;
    return result;
}

int CGame::Release() {
    // The story position (when a game is behind the state) and the player,
    // unless the quit path saved them already.
    SaveProgressOnQuit();
    // Nothing the story still holds may reach a window being freed.
    DetachInterface();
    ReleaseWindows(GameWindows());
    if (CLogic* logic = GetLogic()) {
        delete logic;
        g_logic = nullptr;
    }
    context_.story = nullptr;
    SaveWithoutDisplay();
    return 1;
}

void CGame::SaveWithoutDisplay() {
    SaveProgressOnQuit();
    // Deleting the profile list writes every profile.
    delete g_userList;
    g_userList = nullptr;

    std::wstring ini;
    GetIniPath(ini);
    IniWriteFloat(ini, kIniSectionGame, kIniKeySoundVolume, g_soundVolume);
    IniWriteFloat(ini, kIniSectionGame, kIniKeyMusikVolume, g_musikVolume);
    IniWriteFloat(ini, kIniSectionGame, kIniKeyEffectVolume, g_effectVolume);
    IniWriteString(ini, kIniSectionGame, kIniKeyPlayerName, g_currentUser.Name);
}
