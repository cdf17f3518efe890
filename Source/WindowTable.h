// The windows of the interface in the orders the game flow handles them:
// loading (with the form file, flags, failure text and loading-screen step
// of each), re-initialising after a display change, and release. The
// drivers walk a table; a window joins the game by filling its entry's
// operations (see WindowSlots.h).
#pragma once

#include <functional>
#include <span>

#include "WindowSlots.h"

struct SWindowEntry {
    const wchar_t* global;   // the window's global: the key of the other orders
    const wchar_t* window;   // its class, for the log
    SWindowOps ops;          // empty: the window is not built yet (a slot)
    const wchar_t* formFile; // in "Data\Interface\"
    unsigned long flags;     // handed to the form's Load
    const wchar_t* failure;  // logged as an error when a required form fails
    bool dropOnFailure;      // optional: a failure deletes it quietly and goes on
    bool stepAfter;          // a loading-screen step follows it
    const wchar_t* okText;   // logged as information once it loaded (may be null)
    void (*afterLoad)();     // run after a successful load, before the step (may be null)
};

struct SWindowReInit {
    const wchar_t* global;
    const wchar_t* failure;  // logged as an error when its ReInit fails
};

// The game's windows in loading order.
std::span<const SWindowEntry> GameWindows();
// The order of re-initialisation after a display change.
std::span<const SWindowReInit> GameWindowReInitOrder();
// The order of release at the end.
std::span<const wchar_t* const> GameWindowReleaseOrder();

// Creates and loads every window in order. `step` is the loading screen's
// step (false: the window was closed, loading stops at once, unlogged).
// 0 when a required window failed (logged with its text) or a step said
// stop; 1 after the last step.
int LoadWindows(std::span<const SWindowEntry> windows, const std::function<bool()>& step);
// Re-initialises the existing windows in `order`; every failure is logged
// and the rest still run. 0 when a required window failed.
int ReInitWindows(std::span<const SWindowEntry> windows, std::span<const SWindowReInit> order);
// Deletes the windows in `order` and nulls their globals.
void ReleaseWindows(std::span<const SWindowEntry> windows, std::span<const wchar_t* const> order);
