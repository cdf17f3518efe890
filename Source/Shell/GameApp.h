// The application object: initialises every engine service in a fixed
// order, runs the frame loop (paced by the frame timer), handles the
// window's messages (activation, minimising, desktop changes, close and
// destroy), carries out display changes the game flow asks for, and
// releases everything in a fixed order at the end.
#pragma once

#include <functional>
#include <string>

#include "QRNCore/Timer.h"
#include "QRNCore/WindowSystem.h"

class CGame;
namespace qrncore {
class CSingleInstance;
}
namespace qrngame {
class CGUILabel;
}

class GameApp;

// What the process entry hands the frame loop besides the globals.
struct SFrameHooks {
    // Called at the start of every turn of the loop (tests inject events and
    // move the headless clock here).
    std::function<void(GameApp&)> onTurn;
    // True once the process was asked to end (SIGINT, SIGTERM): the loop
    // then closes the window as if the user had.
    std::function<bool()> quitRequested;
    // Raise requests of later starts arrive here.
    qrncore::CSingleInstance* instance = nullptr;
    // A play script drives the game: it goes on while the window has lost
    // the focus or is minimised, where a player's game pauses.
    bool playsWhileInactive = false;
};

class GameApp : public qrncore::CTimer {
public:
    GameApp();
    ~GameApp() override;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Start-up steps 1 to 13; 1 on success, 0 at the first failing step.
    int Init(const std::wstring& iniName);
    // Creates and initialises the game flow; 1 on success.
    int InitGame();
    // Starts the game flow and runs the frame loop until the program ends.
    // 0 when the game flow could not start.
    int Run();
    void ReleaseGame();
    // ReleaseApp, then stops the frame timer.
    void Destroy();
    void ReleaseApp();
    // The window is being destroyed: the game flow and the services go.
    void ReleaseNoWindow();

    int IsActive() const { return active == 1 && minimized == 0 ? 1 : 0; }
    // The loop runs frames: the program is active, or a play script drives it.
    bool RunsFrames() const { return IsActive() == 1 || hooks.playsWhileInactive; }
    // Each returns 0 to end the loop.
    int UpdateFrame(float dt);
    int RenderFrame(float dt);

    void ShowFps(int count);
    void RenderFps();
    void ReInitFps();

    void OnActivate();
    int Activate();
    int Deactivate();
    // Puts the display right after activation, a desktop change or a device
    // reset; 0 when it could not.
    int CorrectDisplay();

    // The window procedure: true lets the default handling run.
    bool WindowProc(qrncore::CWindowSystem& window, qrncore::EWindowMessage message, int param);

    // The frames-per-second label (null while absent).
    qrngame::CGUILabel* fpsLabel = nullptr;
    // The label is drawn and refreshed only while this is 1.
    unsigned char showFps = 0;
    // The loop waits for the frame timer only while this is 1.
    unsigned char waitFrameTimer = 1;
    // When above 0 every frame is handed this time instead of the time the
    // clock measured (replayed play runs at a fixed frame time).
    float fixedFrameTime = 0.0f;
    CGame* game = nullptr;
    // The window is active as the system reports it.
    int active = 1;
    int minimized = 0;
    // The effective activity last acted upon.
    int lastActive = 1;
    // The frame time handed to the last update (clamped), and the last
    // frames-per-second count shown.
    float frameTime = 0.0f;
    int fpsCount = 0;

    SFrameHooks hooks;

private:
    int InitTextManager();
    int InitWindow();
    int InitRender();
    int InitInput();
    int InitSound();
    int InitVideo();
    int LoadFpsLabel();
    void DeleteFpsLabel();
    void DebugKeys();
    // Before every turn's pump: raise requests and a quit asked by a signal.
    void ServiceRequests();
    // Carries out g_displayChangeRequest; false when the loop must end.
    bool CarryOutDisplayChange();
    // The device must be reset (a lost device came back).
    void ResetDevice();
    void ShowSystemCursor();
    // Logs why the program ends, once.
    void LogQuitReason(const wchar_t* reason);

    bool releasingNoWindow_ = false;
    int scriptSawActive_ = 1;  // the focus a play script last heard of
    int framesRun_ = 0;
    int turnsToRaisePoll_ = 0;
    bool quitSignalHandled_ = false;
    bool quitReasonLogged_ = false;
};

extern GameApp* g_gameApp;
