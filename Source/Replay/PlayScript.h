// Play scripts: a UTF-8 text of timed input and waits, one command a line,
// "#" starting a comment (outside quotes). The whole script is read and
// checked before the game starts; the first bad line refuses it with the
// file, the line and the reason. docs/formats.md ("Play scripts") is the
// author's reference.
#pragma once

#include <string>
#include <vector>

// If: the next command (written on the same line) runs only when the
// condition holds as the if is reached; else it is passed over.
enum class EPlayCommand { Frame, Speed, Move, Click, Press, Release, Key, Text, WaitTime, WaitFor, If, Shot, Quit };

enum class EPlayCondition {
    State,   // the game state's number
    Step,    // the story's current step
    Back,    // the running episode's current back
    Mode,    // the running episode's display mode
    Window,  // a window by its form's name, shown and not animating
    Log,     // a log line containing the text since the wait began
};

struct SPlayCommand {
    EPlayCommand kind = EPlayCommand::Quit;
    int line = 0;
    // Move, Click: the interface point (1024 x 768 space).
    float x = 0.0f;
    float y = 0.0f;
    // Click, Press, Release: the right button.
    bool right = false;
    // Key: the virtual key and the keyboard scan code, both as the platform
    // layer reports a real key.
    int key = 0;
    int scanCode = 0;
    // Frame: the frame time; WaitTime: the game time; WaitFor: the timeout.
    double seconds = 0.0;
    // Speed: fast (frames as quickly as they are made) or real.
    bool fast = true;
    EPlayCondition condition = EPlayCondition::State;
    // State, Mode: the number.
    int number = 0;
    // Step, Back, Window: the name; Log: the text; Shot: the picture's name.
    std::wstring name;
    // Text: the characters typed, UTF-8.
    std::string text;
};

struct SPlayScript {
    std::wstring file;
    std::vector<SPlayCommand> commands;
};

inline constexpr double kDefaultFrameTime = 1.0 / 60.0;
inline constexpr double kDefaultWaitTimeout = 60.0;
// The frame loop never hands a frame more than this.
inline constexpr double kLargestFrameTime = 0.05;

// Reads a script's text. False with `error` ("file:line: reason") at the
// first bad line; `script` then holds the lines before it.
bool ParsePlayScript(const std::string& utf8, const std::wstring& file, SPlayScript& script, std::wstring& error);
// Reads the file and parses it; an unreadable file is an error of line 0
// ("file: cannot be read").
bool LoadPlayScript(const std::wstring& path, SPlayScript& script, std::wstring& error);

// The condition as a script writes it ("back Back_4", "log \"Saved\"").
std::wstring DescribeCondition(const SPlayCommand& command);
