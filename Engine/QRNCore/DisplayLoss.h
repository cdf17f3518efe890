// What runs when the connection to the display is lost for good: the
// window system can no longer be used, so the program only saves what it
// must and ends (with status 0: an orderly end, not a crash).
#pragma once

namespace qrncore {

// The handler is called once, on the thread that found the loss, and the
// process ends when it returns.
void SetDisplayLostHandler(void (*handler)());
void RunDisplayLostHandler();

}  // namespace qrncore
