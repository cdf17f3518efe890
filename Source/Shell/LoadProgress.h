// The loading screen: while the game data loads it shows the logo sequence,
// then the start screen with a loading bar paced by the load-timing tracker.
// Every long loader calls Step between items: the step keeps the window
// alive, draws a frame and tells whether loading may go on. After loading
// the game flow keeps drawing it in its own frames until both the logos and
// the bar are done.
#pragma once

#include "QRNCore/Timer.h"

#include <functional>
#include <memory>
#include <string>

class CLogo;
class CProgressTracker;

namespace qrngame {
class CGameCore;
class CStaticObject3D;
}  // namespace qrngame

// What the loading screen needs from the application shell. Every hook may
// be left empty; the screen then does without it.
struct SLoadProgressShell {
    // The application object exists and is active (empty: the window's own
    // activity).
    std::function<bool()> isAppActive;
    // The cursor for the loading screen: system cursor, "cur_def", visible,
    // position updated.
    std::function<void()> prepareCursor;
    // The cursor's per-frame update with the time step.
    std::function<void(float)> updateCursor;
    // Sets the camera up again for the current display (view and projection).
    std::function<void()> setupCamera;
    // While the device waits for a reset: checks whether the display was
    // rotated against the remembered desktop size (logging the sizes) and
    // if so swaps the remembered size and corrects the display. 0: not
    // rotated; 1: corrected; -1: the correction failed (the size is swapped
    // back and the screen tries again 100 ms later).
    std::function<int()> correctRotatedDisplay;
    // Draws the wide-screen frame over a frame of the screen's own.
    std::function<void()> drawWideBack;
};

class CLoadProgress {
public:
    // The start-screen objects, in drawing order.
    enum EStartScreenObject {
        kBack,         // "startscreen_back"
        kLogo,         // "S_logoCE"
        kBarUnder,     // "S_loader_podlojka"
        kBarMask,      // "Alpha_loader_shkala": depth-only mask over the bar
        kBar,          // "S_loader_shkala"
        kObjectCount
    };
    static constexpr const wchar_t* kModelFile = L"AMBR_startscreen.QRNM";
    static constexpr const wchar_t* kLogoFolder = L"DataLoc\\Logo";

    explicit CLoadProgress(qrngame::CGameCore* core);
    ~CLoadProgress();
    CLoadProgress(const CLoadProgress&) = delete;
    CLoadProgress& operator=(const CLoadProgress&) = delete;

    void SetShell(SLoadProgressShell shell) { shell_ = std::move(shell); }

    // Creates the logo (from ConfigApp's logo values and kLogoFolder) and
    // the tracker (reading the timings of g_saveDir, else g_workDir), and
    // loads the start screen. 0 (logged) when a start-screen object fails.
    int Init();
    // One step of the screen; `inFrame` 1 inside the game flow's own frame,
    // 0 from a loader. 0 only once the window was closed during loading.
    int Step(int inFrame);
    // The game's frame time for the next in-frame step: inside the frame
    // loop the screen moves by the time the rest of the game moves by (a
    // play script's waits count that time, whatever the frame rate).
    void SetFrameTime(float dt) { frameTime_ = dt; }
    // 0 loading; 1 done (the bar is full and the logos ended); 2 done, the
    // loading having finished before the logos ended.
    int GetState() const;
    // Advances the logos with no elapsed time and no input update (the
    // update of the game flow's loading state).
    void PollLogo();
    // End of loading: saves and drops the tracker; the bar stands at full.
    void Finish();
    // Releases the start-screen objects and the logo.
    void Release();

    // A close request during loading: every later step returns 0.
    void SetAbort() { abort_ = 1; }
    bool IsAbort() const { return abort_ != 0; }
    // The "Loading" sound loop starts at the next step (set by the sound
    // loader once sounds are in).
    void SetStartSound() { startSound_ = 1; }

    float GetProgress() const { return progress_; }
    float GetProgressAtLogoEnd() const { return progressAtLogoEnd_; }
    bool IsLogoDone() const { return logoDone_ != 0; }
    bool IsFull() const { return full_ != 0; }
    const CLogo* GetLogo() const { return logo_.get(); }
    const CProgressTracker* GetTracker() const { return tracker_.get(); }
    // Null until loaded.
    const qrngame::CStaticObject3D* GetStartScreenObject(int which) const;
    // The bar mask's width share: 1 covers the whole bar, 0 shows it all.
    static float BarMaskScale(float progress, float progressAtLogoEnd);

private:
    bool IsAppActive() const;
    void KeepWindowAlive();
    void UpdateBar();
    void DrawStartScreen();

    qrngame::CGameCore* core_;
    SLoadProgressShell shell_;
    float progress_ = 0.0f;
    float progressAtLogoEnd_ = 0.0f;
    int logoDone_ = 0;
    int full_ = 0;
    int loaded_[kObjectCount] = {};
    std::unique_ptr<qrngame::CStaticObject3D> objects_[kObjectCount];
    std::unique_ptr<CProgressTracker> tracker_;
    std::unique_ptr<CLogo> logo_;
    qrncore::CTimer timer_;  // the screen's own frame clock, for the loaders' steps
    float frameTime_ = -1.0f;  // the game's frame time for the next in-frame step; < 0 none
    int startSound_ = 0;
    int abort_ = 0;
};
