// An X server of the test's own (Xvfb) with a screen of a chosen size, for
// the program to open its window on: the shared display of a test run has
// one size, and a screen of another is what these tests are about. Stopped
// when the object goes.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace endtoend {

class CXServer {
public:
    // Starts Xvfb with one screen of width x height at 24 bits; Display()
    // is empty when it could not be started (no Xvfb on the machine).
    CXServer(int width, int height) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const std::string fd = std::to_string(ready[1]);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            // The server says its display number on the pipe once it listens.
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        if (pid_ < 0) {
            ::close(ready[0]);
            return;
        }
        std::string number;
        char c = 0;
        while (::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(ready[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~CXServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    CXServer(const CXServer&) = delete;
    CXServer& operator=(const CXServer&) = delete;

    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace endtoend
