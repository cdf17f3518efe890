// What the main menu does with the small windows that open over it: Play
// opens the main/bonus chooser (or asks a first player's name), Extras opens
// the extras once the main game is completed and the bonus-disabled notice
// before; when the menu is shown right after the game was completed, the
// chooser and the game-won notice open; once per run, a silent sound output
// brings the no-sound notice; profile files that could not be played (set
// aside at load) are told of one by one by the profile notice. While one of them is visible it takes the menu's frame
// (the no-sound notice, which opens by itself, only once a frame has drawn
// something of it: before, the player's click is the buttons'), and they
// are drawn over the menu (the game-won notice only after the menu
// has shown for 4.5 s). Each window may be missing; the optional ones (the
// no-sound notice) are then simply left out.
#pragma once

namespace qrngame {
class CMouseCursor;
}

// "MainBCPlay" after the menu's state was cleared.
void MainMenuPlay();
// The menu has been shown (entering state 0 or the intro).
void MainMenuWindowsShown();
// True when a window over the menu took this frame.
bool UpdateMainMenuWindows(float dt, qrngame::CMouseCursor* cursor);
// `menuTime`: the menu's clock.
void RenderMainMenuWindows(float menuTime);
// Forgets that the no-sound check ran (a new run, or a test).
void ResetMainMenuWindows();

// The game-won notice is drawn once the menu's clock is past this.
constexpr float kWinNoticeDelay = 4.5f;
