// A headless game flow for the state-machine tests: a headless core whose
// services the flow uses, every window of the registry created without its
// form, released again by the game's own release path, a story logic that counts what it is asked,
// and a frame that runs update then render as the frame loop does.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Shell/GameQuitSave.h"
#include "Interface/Windows.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/KeyCodes.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/ScriptFunctions.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Shell/ShellObjects.h"
#include "Shell/StoryLogic.h"
#include "Shell/WindowTable.h"
#include "Support/TempFolder.h"

struct CCountingLogic : CStoryLogicLink {
    int startResult = 1;
    int starts = 0, updates = 0, renders = 0, pauses = 0, resumes = 0, pausedUpdates = 0, saves = 0;
    int StartGame() override { return ++starts, startResult; }
    int Update(float, qrngame::CMouseCursor*) override { return ++updates, 1; }
    int Render() override { return ++renders, 1; }
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }
    void UpdatePausedEpisode(float) override { ++pausedUpdates; }
    void SaveStep(int) override { ++saves; }
};

class StateMachine : public ::testing::Test {
public:
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    CCountingLogic logic;
    testsupport::TempFolder saveFolder;

    void SetUp() override {
        TakeEngineServices(&core);
        g_saveDir = saveFolder.Wide();
        for (const wchar_t* name : {L"MusicMenu", L"AS_Main_menu", L"Otkrytie_okna", L"Zakrytie_okna"}) {
            qrnsound::SoundListEntry entry;
            entry.name = name;
            entry.file = name;
            qrnsound::SoundFileInfo info;
            info.durationSeconds = 100.0;
            core.GetSound()->GetMixer().AddSound(entry, info);
        }
        ConstructWindows(GameWindows());
        g_logic = &logic;
        game = new CGame();
        g_gameState = g_requestedGameState = kGameStateMainMenu;
        g_pendingGameState = g_returnGameState = g_stateUnderExitDialog = kGameStateMainMenu;
        g_quitRequest = g_exitDialogShown = 0;
        g_timeScale = 1.0f;
        g_currentUser = SUserInfo{};
    }

    void TearDown() override {
        delete game;
        g_logic = nullptr;
        g_userList = nullptr;
        ReleaseWindows(GameWindows());
        ReleaseEngineObjects(ECoreRelease::Borrowed);
    }

    // One turn of the frame loop; the update's result.
    int Frame(float dt = 1.0f / 60.0f) {
        core.GetInput()->Update();
        core.GetSound()->Update(dt);
        const int going = game->Update(dt);
        game->Render();
        return going;
    }
    // Frames until the window stops moving; the number of frames.
    int FramesUntilIdle(const CBaseWindow* window, float dt = 1.0f / 60.0f) {
        int frames = 0;
        while (window->GetAnimState() != 0 && frames < 1000) Frame(dt), ++frames;
        return frames;
    }
    void PressEsc() {
        core.GetInput()->OnKey(qrncore::VK_ESCAPE, qrncore::DIK_ESCAPE, true);
        core.GetInput()->OnKey(qrncore::VK_ESCAPE, qrncore::DIK_ESCAPE, false);
    }
    void Click(const wchar_t* command) { core.GetScript()->RunCommand(command); }
    bool Playing(const wchar_t* sound) const {
        return core.GetSound()->GetState(sound) == qrngame::SOUND_STATE_PLAYING;
    }

    CGame* game = nullptr;
};
