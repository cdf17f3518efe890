// Plays a parsed play script into the running game, one turn of the frame
// loop at a time: input is injected through the window system as if the
// platform had sent it (positions mapped onto window pixels through the
// cursor's own mapping), each edge in a frame of its own; waits count game
// time, the fixed frame time of every frame run; a wait whose condition is
// not met in time says so and quits in order. The script's end and "quit"
// close the window as a player would, so progress is saved.
//
// Without a player nothing of this runs: it adds no game behaviour.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "Replay/PlayScript.h"

class GameApp;
namespace qrncore {
struct SPlatformEvent;
}

// The exit codes of a replayed run.
inline constexpr int kReplayFinished = 0;
inline constexpr int kReplayRefused = 2;
inline constexpr int kReplayWaitFailed = 3;
inline constexpr int kReplayGameEnded = 4;

class CReplayPlayer {
public:
    // `shotsFolder`: where "shot" writes its pictures in a window; empty: the
    // save folder's "Shots".
    CReplayPlayer(SPlayScript script, std::wstring shotsFolder);
    ~CReplayPlayer();
    CReplayPlayer(const CReplayPlayer&) = delete;
    CReplayPlayer& operator=(const CReplayPlayer&) = delete;

    // At the start of every turn of the frame loop.
    void Turn(GameApp& app);
    // The frame time the next frames are handed.
    double FrameTime() const { return frameTime_; }
    // The exit code once the game has ended with `runStatus`: a failed
    // start keeps its own, else 3 after a failed wait, 4 when lines were
    // left, 0 when the script played to its end.
    int ExitCode(int runStatus) const;
    // The failed wait's message (empty while none failed).
    const std::wstring& Failure() const { return failure_; }

private:
    // False while the command still needs frames.
    bool Step(GameApp& app, const SPlayCommand& command);
    bool Wait(const SPlayCommand& command);
    bool IsMet(const SPlayCommand& command);
    // What holds instead, for a failed wait's message.
    std::wstring Situation() const;
    // Hands the event to the window system as the platform would.
    void Inject(const qrncore::SPlatformEvent& event);
    void Mouse(const SPlayCommand& command, int edge);
    void Shot(const SPlayCommand& command);
    // Whether a command that needs more frames may end in the next turn.
    bool MayEndNextTurn(const SPlayCommand& command) const;
    // Asks the render system to keep the frame about to run when a shot
    // may come in the next turn before any command from `from` on needs a
    // frame: a window reads back only the frames shots take.
    void KeepFrameForShot(size_t from);
    void QuitInOrder();

    SPlayScript script_;
    std::wstring shotsFolder_;
    size_t next_ = 0;
    // How far the current command has gone (click: move, press, release).
    int stage_ = 0;
    // Input went into the frame about to run.
    bool injected_ = false;
    double frameTime_ = kDefaultFrameTime;
    double gameTime_ = 0.0;
    double waitStart_ = -1.0;
    bool started_ = false;
    bool headless_ = true;
    bool finished_ = false;
    bool quitting_ = false;
    std::wstring failure_;

    // Log lines are seen on any thread.
    struct SLogWatch {
        std::mutex mutex;
        std::wstring needle;
        bool seen = false;
    };
    std::shared_ptr<SLogWatch> logWatch_;
    int logListener_ = -1;
};
