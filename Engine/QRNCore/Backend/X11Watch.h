// Keeps an X11 error from ending the program. Xlib's default handlers print
// and exit at the first error, so a window destroyed by another program (a
// window manager's kill, "xdotool windowclose") or a display that goes away
// would end the game at once, without a save. With these handlers an error
// about the game's window marks the window as lost (the SDL backend then
// reports it as an event, and the game quits in order), other errors are
// logged, and a lost display connection runs the handler the game set
// (which saves) before the process ends with status 0.
#pragma once

namespace qrncore {

// Installs the error handlers (once) and watches the window `window` on the
// display `display` (an X11 Display* and Window).
void WatchX11Window(void* display, unsigned long window);
// The same for an SDL window, when SDL runs on X11 (nothing otherwise).
void WatchSdlWindowOnX11(void* sdlWindow);
// The watched window is being closed by the program itself.
void ForgetX11Window();
// True once after the watched window was found gone.
bool TakeX11WindowLost();

}  // namespace qrncore
