// The game flow's entry points as the application shell drives them:
// loading before the first frame (Init, StartGame), each frame's update and
// render, the close request, focus changes, re-initialisation after a
// display change, and release at the end. The game states, the menus and
// the loaders are added by the game-state machine; until then the flow has
// a loading state, one running state and the quit state, which keep the
// frame loop and its shutdown honest.
#pragma once

// Game states the shell itself relies on.
constexpr int kGameStateMainMenu = 0;
constexpr int kGameStateQuit = 9;
constexpr int kGameStateLoading = 100;

// The applied state (update and render dispatch on it) and the requested
// one, which becomes applied once per rendered frame.
extern int g_gameState;
extern int g_requestedGameState;
// 0 none; 1 quit now (window closed); 2 ask with the exit dialog.
extern int g_quitRequest;

class CGame {
public:
    CGame();
    virtual ~CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    // Before the first frame: the loading state. 1 on success.
    int Init();
    // Loads the game behind the loading screen; 0 ends the program.
    int StartGame();
    // 0 once the quit state is applied: the frame loop ends.
    int Update(float dt);
    // Draws the applied state, then applies the requested one. Always 1.
    int Render();
    // Saves what must survive and lets go of the flow's objects. Always 1.
    int Release();
    // The user closed the window: records the quit request. Always false.
    bool OnClose();
    void Activate();
    void Deactivate();
    // Re-initialises device resources after a display change; 0 on failure.
    int ReInit();

    // The requested change of state becomes the applied one.
    void ApplyStateChange();
};
