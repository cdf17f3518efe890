// Events of the platform as the window system receives them, whether they
// come from SDL or are injected by a test into the headless backend.
#pragma once

#include <string>

namespace qrncore {

enum class EPlatformEvent {
    Key,             // a = virtual key, b = scan code, down
    Button,          // a = button (0 left, 1 right, 2 middle), down
    MouseMove,       // a, b = window client pixels
    MouseWheel,      // a = notches
    MouseInside,     // down = the cursor entered (true) or left the window
    CloseRequest,    // the user asked to close the window
    FocusGained,
    FocusLost,
    Minimized,
    Restored,
    DesktopChanged,  // display size or arrangement changed
    Expose,          // the window must be redrawn
    Quit,            // the application is asked to end
    WindowLost,      // the window or the display went away (destroyed from outside)
    Text,            // text = typed characters, UTF-8 ("\b" Backspace, "\r" Enter, with key repeat)
};

struct SPlatformEvent {
    EPlatformEvent kind = EPlatformEvent::Expose;
    int a = 0;
    int b = 0;
    bool down = false;
    std::string text = {};
};

}  // namespace qrncore
