// The window registry: one row per window of the interface, in the order
// the game flow creates and loads them. A row names the window's global, its
// operations (WindowSlots.h), its form file and flags, whether
// the game can do without it, what is logged, and its places in the orders
// of re-initialisation after a display change and of release at the end;
// those two orders are derived from the rows. Adding a window is one row
// and its class.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "Shell/WindowSlots.h"

struct SWindowInfo {
    const wchar_t* global = nullptr;     // the window's global, for lookups
    SWindowOps ops{};                    // how it is made, loaded, re-initialised, deleted
    const wchar_t* formFile = nullptr;  // in "Data\Interface\"
    unsigned long flags = 0;            // handed to the form's Load
    // The game can do without it: a failed form deletes it quietly, and a
    // failed re-initialisation does not end the game.
    bool optional = false;
    const wchar_t* loadFailure = nullptr;  // logged as an error when its form fails
    const wchar_t* okText = nullptr;       // logged as information once it loaded
    void (*afterLoad)() = nullptr;         // run after a successful load, before the step
    bool stepAfter = true;                 // a loading-screen step follows it
    const wchar_t* reInitFailure = nullptr;  // logged as an error when its ReInit fails
    int reInitAt = 0;                        // its place in the re-initialisation order
    int releaseAt = 0;                       // its place in the release order
};

// The game's windows in loading order.
std::span<const SWindowInfo> GameWindows();

// The rows sorted by their re-initialisation or release places (rows with
// the same place keep their loading order).
std::vector<const SWindowInfo*> ReInitOrder(std::span<const SWindowInfo> windows);
std::vector<const SWindowInfo*> ReleaseOrder(std::span<const SWindowInfo> windows);

// Creates and loads every window in order. `step` is the loading screen's
// step (false: the window was closed, loading stops at once, unlogged).
// 0 when a required window failed (logged with its text) or a step said
// stop; 1 after the last step.
int LoadWindows(std::span<const SWindowInfo> windows, const std::function<bool()>& step);
// Creates every window that has a class, without loading forms (tests of
// the state machine run the windows this way).
void ConstructWindows(std::span<const SWindowInfo> windows);
// Re-initialises the existing windows in their order; every failure is
// logged and the rest still run. 0 when a required window failed.
int ReInitWindows(std::span<const SWindowInfo> windows);
// Deletes the windows in their release order and nulls their globals.
void ReleaseWindows(std::span<const SWindowInfo> windows);
