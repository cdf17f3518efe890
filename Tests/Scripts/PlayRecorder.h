// The input of a harness run written as play-script lines (docs/formats.md,
// "Play scripts"), frame by frame, so that the replay gives the game the
// same frames: the replay hands each input line a frame of its own, and a
// "wait" of k frame times k empty frames. The harness makes the frames
// alike: while it records, each of its frames carries at most one input
// (a move, a press or a release), at whole interface points.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace scripttest {

class CPlayRecorder {
public:
    explicit CPlayRecorder(double frameTime) : frameTime_(frameTime) {}

    // The frame's input, at most one of them.
    void Move(int x, int y) { Input("move " + std::to_string(x) + " " + std::to_string(y)); }
    void Button(bool down, bool right) { Input(std::string(down ? "press" : "release") + (right ? " right" : "")); }
    // A frame that carried no input.
    void Idle() { ++idle_; }

    // The lines so far; idle frames after the last input are left out.
    const std::vector<std::string>& Lines() const { return lines_; }

    // "wait" for `frames` frame times: a time a little under the frames'
    // sum, as the replay counts a wait met once the frames reach it within
    // 1e-9 s, and one frame less than that would not.
    static std::string WaitLine(int frames, double frameTime) {
        const double seconds = std::floor(frames * frameTime * 1e4) / 1e4;
        char text[48];
        std::snprintf(text, sizeof(text), "wait %.4f", seconds);
        std::string line = text;
        while (line.back() == '0') line.pop_back();
        if (line.back() == '.') line.pop_back();
        return line;
    }

private:
    void Input(std::string line) {
        if (idle_ > 0) lines_.push_back(WaitLine(idle_, frameTime_));
        idle_ = 0;
        lines_.push_back(std::move(line));
    }

    double frameTime_;
    int idle_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace scripttest
