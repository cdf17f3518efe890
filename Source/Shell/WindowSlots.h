// How the game flow handles a window of the interface held in a global: it
// creates it with the game core, loads its form, re-initialises it after a
// display change and deletes it at the end. Each row of the window registry
// (WindowTable.cpp) holds one SWindowOps.
#pragma once

#include <string>

#include "Shell/AppGlobals.h"

struct SWindowOps {
    // Creates the window into its global (deleting one that is there) with
    // the game core and no parent, without loading a form.
    void (*construct)() = nullptr;
    // Creates the window and loads the form file (a data path) with the
    // flags; false when the form failed (the window stays in its global for
    // the caller to drop or keep).
    bool (*create)(const std::wstring& formPath, unsigned long flags) = nullptr;
    // Deletes the window and nulls its global (nothing when absent).
    void (*destroy)() = nullptr;
    // Re-initialises the window's device resources: negative on failure, 0
    // or more on success; 0 too when the window does not exist.
    long (*reInit)() = nullptr;
    // Whether the window exists.
    bool (*exists)() = nullptr;
};

// The operations of a window class derived from the engine's GUI form,
// kept in the global `Global`: FormWindowOps<CEscMenu, g_escMenu>().
template <class TWindow, TWindow*& Global>
constexpr SWindowOps FormWindowOps() {
    SWindowOps ops;
    ops.construct = [] {
        // The old window goes first, so its commands are gone before the
        // new one registers its own.
        delete Global;
        Global = nullptr;
        Global = new TWindow(g_gameCore);
    };
    ops.create = [](const std::wstring& formPath, unsigned long flags) {
        delete Global;
        Global = nullptr;
        Global = new TWindow(g_gameCore);
        return Global->Load(formPath, flags) >= 0;
    };
    ops.destroy = [] {
        delete Global;
        Global = nullptr;
    };
    ops.reInit = []() -> long { return Global ? Global->ReInit() : 0; };
    ops.exists = [] { return Global != nullptr; };
    return ops;
}
