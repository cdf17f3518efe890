// The player's way through the profile windows, the options and the credits
// in the whole program, run headless: a first start makes a profile from
// Play and enters play, and a second start finds it, refuses a duplicate and a name with a
// leading dot, previews and cancels a volume, applies one, lets a new
// resolution run out unanswered, and pages round the credits. The main
// menu's buttons' requests are made as its commands make them.
#include "FlowRunSupport.h"

#include "Common/AppSetting.h"
#include "Interface/Windows.h"
#include "QRNGame/GUICheckBox.h"
#include "QRNGame/GUIEditBox.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GUIListBox.h"
#include "QRNGame/GUISlider.h"
#include "QRNGame/ScriptFunctions.h"
#include "QRNGame/TextManager.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Shell/AppGlobals.h"
#include "Shell/VideoSettings.h"

using flowtest::FlowRun;

namespace {

class PlayerFlow : public flowtest::StepRun {
public:
    // Steps run one after another, each on the turns until it says it is
    // done; after the last one the window is closed.
    double extraTimePerTurn = 0.0;

    void SetUp() override {
        everyTurn = [this] { g_gameCore->AdvanceTime(extraTimePerTurn); };
    }
    static bool Idle(const CBaseWindow* window) { return window && window->GetAnimState() == 0; }
    static bool At(EGameState state, const CBaseWindow* window) { return g_gameState == state && Idle(window); }
    static void Command(const wchar_t* name) { EXPECT_TRUE(g_gameCore->GetScript()->RunCommand(name)); }
    static void Type(const std::string& utf8) {
        qrncore::SPlatformEvent event;
        event.kind = qrncore::EPlatformEvent::Text;
        event.text = utf8;
        g_windowSys->InjectEvent(event);
    }
    // Typed text reaches the edit box a frame or two later.
    static bool Typed() { return !g_userNameMenu->GetEdit()->GetText().empty(); }
    static qrngame::CGUISlider& MusicSlider() {
        return *dynamic_cast<qrngame::CGUISlider*>(g_optionsMenu->GetChild(L"SlayderMusik"));
    }
    std::string IniText() const {
        std::ifstream in(SaveFolder() / "game.ini", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

}  // namespace

TEST_F(PlayerFlow, ProfilesOptionsAndCreditsAcrossTwoStarts) {
    // First start: Play without a profile asks for a name.
    steps = {
        [] { return g_gameState == kGameStateMainMenu && (g_requestedGameState = kGameStateUserNameFromPlay); },
        [] { return At(kGameStateUserNameFromPlay, g_userNameMenu) && (Type("Greta"), true); },
        [] { return Typed() && (Command(L"UserNBCOk"), true); },
        [] { return g_gameState == kGameStateInGame; },
    };
    ASSERT_EQ(RunSteps(5000), 0);
    EXPECT_EQ(next, steps.size() + 1) << "stopped at step " << next;
    EXPECT_EQ(log.Count(L"The story could not start"), 0);
    EXPECT_TRUE(fs::is_regular_file(SaveFolder() / "Users" / "Greta.dat"));

    // Second start: the player is found again.
    std::string iniBefore;
    qrncore::SDevInitParams videoBefore;
    std::wstring refusal;
    steps = {
        [] {
            if (g_gameState != kGameStateMainMenu) return false;
            EXPECT_EQ(g_currentUser.Name, L"Greta");
            g_requestedGameState = kGameStateUserList;
            return true;
        },
        [] {
            if (!At(kGameStateUserList, g_userMenu)) return false;
            EXPECT_EQ(g_userMenu->GetList()->GetCount(), 1);
            EXPECT_EQ(g_userMenu->GetList()->GetItemText(0), L"Greta");
            Command(L"UserBCCreate");
            return true;
        },
        [] { return At(kGameStateUserNameFromList, g_userNameMenu) && (Type("greta "), true); },
        [] { return Typed() && (Command(L"UserNBCOk"), true); },
        [] { return At(kGameStateUserExists, g_userExistMenu) && (Command(L"UserEBCOk"), true); },
        [] { return At(kGameStateUserList, g_userMenu) && (Command(L"UserBCCreate"), true); },
        [] { return At(kGameStateUserNameFromList, g_userNameMenu) && (Type(".x"), true); },
        [] { return Typed() && (Command(L"UserNBCOk"), true); },
        [&] {
            refusal = g_userNameMenu->GetErrorLabel()->GetText();
            EXPECT_EQ(g_gameState, kGameStateUserNameFromList);
            Command(L"UserNBCCancel");
            return true;
        },
        [] { return At(kGameStateUserList, g_userMenu) && (Command(L"UserBCOk"), true); },
        // Options: a volume previewed and cancelled leaves the settings file alone.
        [&] {
            if (g_gameState != kGameStateMainMenu) return false;
            iniBefore = IniText();
            g_returnGameState = kGameStateMainMenu;
            g_requestedGameState = kGameStateOptions;
            return true;
        },
        [] { return At(kGameStateOptions, g_optionsMenu) && (MusicSlider().SetValue(0.2f), true); },
        [] {
            EXPECT_FLOAT_EQ(g_musikVolume, 0.2f);
            Command(L"OptionsBCCancel");
            return true;
        },
        [&] {
            if (g_gameState != kGameStateMainMenu) return false;
            EXPECT_EQ(IniText(), iniBefore);
            g_requestedGameState = kGameStateOptions;
            return true;
        },
        // Again, applied: kept in the profile.
        [] { return At(kGameStateOptions, g_optionsMenu) && (MusicSlider().SetValue(0.3f), true); },
        [] { return Command(L"OptionsBCApply"), true; },
        [&] {
            if (g_gameState != kGameStateMainMenu) return false;
            SUserInfo stored;
            EXPECT_GE(g_userList->FindByName(L"Greta", stored), 0);
            EXPECT_FLOAT_EQ(stored.MusikVolume, 0.3f);
            videoBefore = g_videoParams;
            g_requestedGameState = kGameStateOptions;
            return true;
        },
        // Another resolution in a window (full screen is the desktop's
        // size whatever is chosen), and no answer to the question.
        [] {
            if (!At(kGameStateOptions, g_optionsMenu)) return false;
            Command(g_optionsMenu->GetSelectedIndex() > 0 ? L"OptionsBCLeft" : L"OptionsBCRight");
            auto* full = dynamic_cast<qrngame::CGUICheckBox*>(g_optionsMenu->GetChild(L"CheckFull"));
            EXPECT_NE(full, nullptr);
            if (full) full->SetCheck(0);
            Command(L"OptionsBCApply");
            return true;
        },
        [&] {
            if (!At(kGameStateKeepVideoMode, g_saveOptionsMenu)) return false;
            EXPECT_NE(g_videoParams.Width * 10000 + g_videoParams.Height, videoBefore.Width * 10000 + videoBefore.Height);
            extraTimePerTurn = 0.1;
            return true;
        },
        [&] {
            if (g_gameState != kGameStateMainMenu) return false;
            extraTimePerTurn = 0.0;
            EXPECT_EQ(g_videoParams.Width, videoBefore.Width);
            EXPECT_EQ(g_videoParams.Height, videoBefore.Height);
            g_requestedGameState = kGameStateOptions;
            return true;
        },
        // The credits, paged round.
        [] { return At(kGameStateOptions, g_optionsMenu) && (Command(L"OptionsBCCredits"), true); },
        [] {
            if (!At(kGameStateCredits, g_creditsMenu)) return false;
            const size_t pages = g_creditsMenu->GetBook().pages.size();
            EXPECT_EQ(pages, 3u);
            for (size_t i = 0; i < pages; ++i) g_creditsMenu->NextPage();
            EXPECT_EQ(g_creditsMenu->GetPage(), 0);
            Command(L"CreditsBCOk");
            return true;
        },
        [] { return g_gameState == kGameStateMainMenu; },
    };
    ASSERT_EQ(RunSteps(5000), 0);
    EXPECT_EQ(next, steps.size() + 1) << "stopped at step " << next;
    EXPECT_EQ(refusal, L"A name cannot start with a dot.");
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error), 0) << qrncore::WideToUtf8(log.ProblemTexts().front());
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(SaveFolder() / "Users")) files.push_back(entry.path().filename());
    EXPECT_EQ(files, std::vector<std::string>{"Greta.dat"});
}
