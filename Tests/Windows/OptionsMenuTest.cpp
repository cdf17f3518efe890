// The options window: what Apply hands to the game flow, the full-screen and
// wide boxes for the selected mode, the resolution arrows, the volume
// preview undone by Cancel and Credits, and the way back to where it was
// opened from.
#include "WindowTestSupport.h"

#include "QRNGame/GUICheckBox.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GUISlider.h"
#include "Shell/AppGlobals.h"

using windowtest::WindowTest;

namespace {

qrncore::SDisplayMode Mode(int width, int height, std::vector<int> rates = {60}) {
    return {width, height, std::move(rates)};
}

class OptionsMenu : public WindowTest {
public:
    void SetUp() override {
        WindowTest::SetUp();
        // A 1280 x 1024 desktop whose work area leaves room for a 1024 x 768
        // window and no wider one.
        g_modeList.Modes = {Mode(800, 600), Mode(1024, 768, {60, 75}), Mode(1280, 720), Mode(1280, 1024)};
        g_desktopWidth = 1280;
        g_desktopHeight = 1024;
        g_workArea = qrncore::SRect{0, 0, 1280, 1000};
        g_bestFullscreenMode = {1024, 768, 75, 0};
        g_videoParams.FullScreen = 1;
        g_videoParams.Width = 1024;
        g_videoParams.Height = 768;
        g_videoParams.RefreshRate = 75;
        g_videoParams.Wide = 0;
        g_currentUser.Name = L"Greta";
        g_currentUser.Width = 1024;
        g_currentUser.Height = 768;
        ASSERT_TRUE(g_userList->SaveCurrent(g_currentUser));
        Make(g_badWindowModeMenu, "BadWindowMode.xml");
        Make(g_optionsMenu, "OptionsMenu.xml");
    }

    COptionsMenu& Options() { return *g_optionsMenu; }
    qrngame::CGUICheckBox& Box(const wchar_t* name) {
        return *dynamic_cast<qrngame::CGUICheckBox*>(Options().GetChild(name));
    }
    qrngame::CGUISlider& Slider(const wchar_t* name) {
        return *dynamic_cast<qrngame::CGUISlider*>(Options().GetChild(name));
    }
    std::wstring Shown() { return dynamic_cast<qrngame::CGUILabel*>(Options().GetChild(L"LSet"))->GetText(); }
    void Open(EGameState returnState = kGameStateMainMenu) {
        g_returnGameState = returnState;
        g_gameState = kGameStateOptions;
        Options().OpenWindow(returnState == kGameStatePauseMenu ? 1 : 0);
        Settle(Options());
    }
    // Runs a command and lets the close end; the requested state.
    EGameState Close(const wchar_t* command) {
        Run(command);
        Settle(Options());
        return g_requestedGameState;
    }
    float SavedVolume(const wchar_t* key) {
        return IniReadFloat(save.WideFile(kIniFileName), kIniSectionGame, key, -1.0f);
    }
};

}  // namespace

TEST_F(OptionsMenu, ApplyHandsTheVideoChoiceToTheGameFlow) {
    // Full screen is the desktop's size, whatever resolution is chosen.
    g_videoParams.Width = 1280;
    g_videoParams.Height = 1024;
    struct Case {
        const char* what;
        EGameState returnState;
        std::function<void(OptionsMenu&)> change;
        EGameState requested;
    };
    const Case cases[] = {
        {"nothing", kGameStateMainMenu, [](OptionsMenu&) {}, kGameStateMainMenu},
        {"nothing, from the game", kGameStatePauseMenu, [](OptionsMenu&) {}, kGameStatePauseMenu},
        {"wide only", kGameStateMainMenu, [](OptionsMenu& t) { t.Box(L"CheckWide").SetCheck(1); },
         kGameStateStartWideChange},
        {"another resolution in full screen, and wide: the wide alone counts", kGameStateMainMenu,
         [](OptionsMenu& t) {
             t.Run(L"OptionsBCLeft");
             t.Box(L"CheckWide").SetCheck(1);
         },
         kGameStateStartWideChange},
        {"windowed", kGameStateMainMenu, [](OptionsMenu& t) { t.Box(L"CheckFull").SetCheck(0); },
         kGameStateStartFullChange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.returnState);
        c.change(*this);
        EXPECT_EQ(Close(L"OptionsBCApply"), c.requested);
    }
    // The last one: a window of 1024 x 768 at the mode's highest rate.
    EXPECT_EQ(g_pendingVideoParams.FullScreen, 0);
    EXPECT_EQ(g_pendingVideoParams.Width, 1024);
    EXPECT_EQ(g_pendingVideoParams.RefreshRate, 75);
    Open();
    Run(L"OptionsBCLeft");
    Box(L"CheckFull").SetCheck(0);
    Close(L"OptionsBCApply");
    EXPECT_EQ(g_pendingVideoParams.Width, 800);
    EXPECT_EQ(g_pendingVideoParams.Height, 600);
}

TEST_F(OptionsMenu, FullScreenAndWideFollowTheSelectedMode) {
    Open();
    EXPECT_EQ(Shown(), L"1024 X 768");
    // Full screen at another shape than the desktop's: wide can be chosen.
    EXPECT_EQ(Box(L"CheckFull").GetEnable(), 1);
    EXPECT_EQ(Box(L"CheckWide").GetEnable(), 1);
    EXPECT_EQ(Box(L"CheckWide").GetCheck(), 0);
    // The desktop's own shape: wide is ticked and fixed.
    Run(L"OptionsBCRight");
    Run(L"OptionsBCRight");
    EXPECT_EQ(Shown(), L"1280 X 1024");
    EXPECT_EQ(Box(L"CheckWide").GetCheck(), 1);
    EXPECT_EQ(Box(L"CheckWide").GetEnable(), 0);
    // Too big for a window: full screen is forced, and a click on the box
    // tells why.
    EXPECT_EQ(Box(L"CheckFull").GetCheck(), 1);
    EXPECT_EQ(Box(L"CheckFull").GetEnable(), 0);
    ClickOn(Options(), L"CheckFull");
    EXPECT_EQ(g_badWindowModeMenu->GetVisible(), 1);
    // Right at the last mode changes nothing.
    Run(L"OptionsBCRight");
    EXPECT_EQ(Shown(), L"1280 X 1024");
    Settle(*g_badWindowModeMenu);
    ClickOn(*g_badWindowModeMenu, L"BOk");
    for (int i = 0; i < 60; ++i) Frame(Options());
    EXPECT_EQ(g_badWindowModeMenu->GetVisible(), 0);

    // Back to a size that fits: the player's own full-screen choice returns;
    // windowed, wide is ticked and fixed.
    Run(L"OptionsBCLeft");
    Run(L"OptionsBCLeft");
    Run(L"OptionsBCLeft");
    EXPECT_EQ(Shown(), L"800 X 600");
    Run(L"OptionsBCLeft");  // Left at the first mode changes nothing
    EXPECT_EQ(Shown(), L"800 X 600");
    EXPECT_EQ(Box(L"CheckFull").GetEnable(), 1);
    ClickOn(Options(), L"CheckFull");
    EXPECT_EQ(Box(L"CheckFull").GetCheck(), 0);
    EXPECT_EQ(Box(L"CheckWide").GetCheck(), 1);
    EXPECT_EQ(Box(L"CheckWide").GetEnable(), 0);
    Frame(Options());
    EXPECT_FLOAT_EQ(Box(L"CheckWide").GetAlpha(), 0.5f);
}

TEST_F(OptionsMenu, CancelAndCreditsPutTheProfilesVolumesBackBeforeSaving) {
    g_currentUser.MusikVolume = 0.8f;
    g_musikVolume = 0.8f;
    for (const auto& [command, requested] : {std::pair{L"OptionsBCCancel", kGameStateMainMenu},
                                              std::pair{L"OptionsBCCredits", kGameStateCredits}}) {
        SCOPED_TRACE(qrncore::WideToUtf8(command));
        Open();
        EXPECT_FLOAT_EQ(Slider(L"SlayderMusik").GetValue(), 0.8f);
        Slider(L"SlayderMusik").SetValue(0.2f);
        Frame(Options());
        // A preview: heard at once.
        EXPECT_FLOAT_EQ(g_musikVolume, 0.2f);
        EXPECT_FLOAT_EQ(core.GetSound()->GetGroupVolume(qrngame::SOUND_GROUP_MUSIC), 0.2f);
        EXPECT_EQ(Close(command), requested);
        EXPECT_FLOAT_EQ(g_musikVolume, 0.8f);
        EXPECT_FLOAT_EQ(core.GetSound()->GetGroupVolume(qrngame::SOUND_GROUP_MUSIC), 0.8f);
        // The settings file never holds the preview.
        EXPECT_FLOAT_EQ(SavedVolume(kIniKeyMusikVolume), 0.8f);
    }
    // Esc is Cancel too.
    Open();
    Slider(L"SlayderSound").SetValue(0.3f);
    Frame(Options());
    Key(qrncore::VK_ESCAPE);
    Frame(Options());
    Settle(Options());
    EXPECT_FLOAT_EQ(g_soundVolume, 1.0f);

    // Apply keeps it, in the profile and the settings file.
    Open();
    Slider(L"SlayderMusik").SetValue(0.4f);
    Box(L"CheckCursor").SetCheck(1);
    Frame(Options());
    EXPECT_EQ(g_currentUser.UseWindowsCursor, 1);
    Close(L"OptionsBCApply");
    EXPECT_FLOAT_EQ(SavedVolume(kIniKeyMusikVolume), 0.4f);
    EXPECT_FLOAT_EQ(SavedVolume(kIniKeyEffectVolume), 1.0f);
    SUserInfo stored;
    ASSERT_GE(g_userList->FindByName(L"Greta", stored), 0);
    EXPECT_FLOAT_EQ(stored.MusikVolume, 0.4f);
    EXPECT_EQ(stored.UseWindowsCursor, 1);
}

TEST_F(OptionsMenu, WithoutDisplayModesTheScreenStaysAsItIs) {
    g_modeList.Modes.clear();
    testsupport::LogCatcher log;
    Open();
    EXPECT_EQ(Shown(), L"");
    Run(L"OptionsBCLeft");
    Run(L"OptionsBCRight");
    EXPECT_EQ(Shown(), L"");
    EXPECT_EQ(Options().GetSelectedIndex(), 0);
    const qrncore::SDevInitParams live = g_videoParams;
    EXPECT_EQ(Close(L"OptionsBCApply"), kGameStateMainMenu);
    EXPECT_EQ(g_pendingVideoParams.Width, live.Width);
    EXPECT_EQ(g_pendingVideoParams.FullScreen, live.FullScreen);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"no display modes"), 1);
}

TEST_F(OptionsMenu, FromTheGameItDropsInAndLeavesTowardThePauseMenu) {
    Open(kGameStatePauseMenu);
    EXPECT_EQ(Options().IsFromGame(), 1);
    g_gameState = kGameStateOptions;
    Options().OpenWindow(1);
    EXPECT_EQ(Options().GetAnimState(), 2);
    EXPECT_EQ(Options().GetMotion(), EWindowMotion::Drop);
    Settle(Options());
    Run(L"OptionsBCCancel");
    EXPECT_EQ(Options().GetAnimState(), -2);
    EXPECT_EQ(Options().GetMotion(), EWindowMotion::Pause);
    Settle(Options());
    EXPECT_EQ(g_requestedGameState, kGameStatePauseMenu);
    EXPECT_FLOAT_EQ(Options().GetScaleX(), 0.5f);
}
