// The windows over the menus and the game, each loaded from its demo form
// into its global on a headless core with a 1024 x 768 window, the demo's
// texts and the game panel's models, a fresh save folder with its profile
// list, and the state variables at the main menu. Input goes through the
// window system as the platform would send it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Shell/AppGlobals.h"
#include "Common/AppSetting.h"
#include "Common/AppSettingKeys.h"
#include "Shell/Game.h"
#include "Interface/Windows.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/KeyCodes.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNFileSystem/PathTypes.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/ScriptFunctions.h"
#include "QRNGame/TextManager.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"
#include "Shell/VideoSettings.h"
#include "Support/RealWindow.h"

namespace windowtest {

inline std::wstring Demo(const std::string& relative) {
    return qrncore::Utf8ToWide(std::string(QRN_SOURCE_ROOT) + "/Demo/" + relative);
}

class WindowTest : public ::testing::Test {
public:
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    testsupport::TempFolder save;

    void SetUp() override {
        ASSERT_TRUE(testsupport::OpenWindow(core, L"Window test"));
        core.GetFileSystem()->InsertPath(Demo("Data/Models"), qrnfile::PATH_MODELS);
        core.GetFileSystem()->InsertPath(Demo("Data/Textures"), qrnfile::PATH_TEXTURES);
        ASSERT_TRUE(core.GetTextManager()->Load(Demo("DataLoc/Text/texts.xml")));
        ASSERT_TRUE(core.GetTextManager()->Load(Demo("DataLoc/Text/players_options.xml")));
        g_gameCore = &core;
        g_inputSys = core.GetInput();
        g_soundSys = core.GetSound();
        g_renderSys = core.GetRender();
        core.GetRender()->SetRecordDraws(true);  // the tests read what was drawn
        g_textManager = core.GetTextManager();
        for (const wchar_t* name : {L"Otkrytie_okna", L"Zakrytie_okna"}) {
            qrnsound::SoundListEntry entry;
            entry.name = name;
            entry.file = name;
            qrnsound::SoundFileInfo info;
            info.durationSeconds = 1.0;
            core.GetSound()->GetMixer().AddSound(entry, info);
        }
        g_saveDir = save.Wide();
        g_iniName = kIniFileName;
        g_userList = new CUserList();
        g_userList->Load();
        g_currentUser = SUserInfo{};
        g_gameState = g_requestedGameState = g_pendingGameState = g_returnGameState = kGameStateMainMenu;
        g_soundVolume = g_musikVolume = g_effectVolume = 1.0f;
        ResetVideoGlobals();
    }

    void TearDown() override {
        for (auto& drop : drops_) drop();
        delete g_userList;
        g_userList = nullptr;
        g_saveDir.clear();
        g_iniName.clear();
        g_gameCore = nullptr;
        g_inputSys = nullptr;
        g_soundSys = nullptr;
        g_renderSys = nullptr;
        g_textManager = nullptr;
        ResetVideoGlobals();
    }

    // Starts again from an empty save folder, the profile list and the state
    // variables reset (for tables of cases).
    void ResetSave() {
        delete g_userList;
        std::error_code ignored;
        std::filesystem::remove_all(save.NativeFile("Users"), ignored);
        std::filesystem::remove(save.NativeFile("game.ini"), ignored);
        std::filesystem::remove(save.NativeFile("SetAsideNotices.txt"), ignored);
        g_userList = new CUserList();
        g_userList->Load();
        g_currentUser = SUserInfo{};
        g_gameState = g_requestedGameState = g_pendingGameState = g_returnGameState = kGameStateMainMenu;
    }

    // Creates the window into its global and loads its demo form.
    template <class TWindow>
    TWindow* Make(TWindow*& global, const std::string& form, unsigned long flags = 9) {
        global = new TWindow(&core);
        TWindow** where = &global;
        drops_.push_back([where] {
            delete *where;
            *where = nullptr;
        });
        EXPECT_GE(global->Load(Demo("Data/Interface/" + form), flags), 0) << form;
        return global;
    }

    // One frame of the window: the platform's events, the input, the update.
    void Frame(qrngame::CGUIBaseObject& window, float dt = 1.0f / 60.0f) {
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
        window.Update(dt, nullptr);
    }
    // Frames until the window stops moving.
    void Settle(CBaseWindow& window) {
        for (int i = 0; i < 200 && window.GetAnimState() != 0; ++i) Frame(window);
    }
    // The game flow's part: the state a closed window requested is applied.
    void Apply() { g_gameState = g_requestedGameState; }

    void Inject(qrncore::SPlatformEvent event) { core.GetWindow()->InjectEvent(event); }
    void Key(int virtualKey) {
        Inject({qrncore::EPlatformEvent::Key, virtualKey, 0, true});
        Inject({qrncore::EPlatformEvent::Key, virtualKey, 0, false});
    }
    void Type(const std::string& utf8) {
        qrncore::SPlatformEvent event;
        event.kind = qrncore::EPlatformEvent::Text;
        event.text = utf8;
        Inject(event);
    }
    // A press and release on the child's centre, one frame each.
    void ClickOn(CBaseWindow& window, const wchar_t* child) {
        const qrngame::CGUIBaseObject* target = window.GetChild(child);
        ASSERT_NE(target, nullptr);
        const qrngame::SGUIRect r = target->GetRect2D();
        Inject({qrncore::EPlatformEvent::MouseMove, static_cast<int>(r.CenterX()), static_cast<int>(r.CenterY()),
                false});
        Inject({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, true});
        Frame(window);
        Inject({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, false});
        Frame(window);
    }
    void Run(const wchar_t* command) { EXPECT_TRUE(core.GetScript()->RunCommand(command)) << qrncore::WideToUtf8(command); }

    // A profile on disk and in the list.
    void AddProfile(const std::wstring& name) {
        SUserInfo profile;
        profile.Name = name;
        ASSERT_TRUE(g_userList->SaveCurrent(profile));
    }
    std::vector<std::wstring> ProfileNames() const {
        std::vector<std::wstring> names;
        g_userList->GetNames(names);
        return names;
    }
    std::vector<std::string> ProfileFiles() const {
        std::vector<std::string> files;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(save.NativeFile("Users"), ignored))
            files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        return files;
    }
    std::wstring IniPlayerName() const {
        std::wstring name;
        IniReadString(save.WideFile(kIniFileName), kIniSectionGame, kIniKeyPlayerName, name, L"");
        return name;
    }
    std::string Ini() const {
        std::ifstream in(save.NativeFile("game.ini"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::vector<std::function<void()>> drops_;
};

}  // namespace windowtest
