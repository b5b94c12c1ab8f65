#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A program run as a child process for process-level tests: its standard
// output (and, when asked, its standard error) through a pipe, in a working
// directory of the caller's choice, on the caller's DISPLAY (on Windows, in
// the caller's session; with DISPLAY unset, with GLFRAMEWORK_HEADLESS=1: on
// the headless back end). The destructor
// kills a child that is still running, so a failing test leaves none behind.
class ChildProcess {
public:
    // Starts arguments[0] with the given arguments in `workingDirectory`.
    ChildProcess(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                 bool captureErrors = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of output without its line end; false when none arrived
    // within `timeoutMs` or the output ended.
    bool readLine(std::string& line, int timeoutMs);
    // Everything printed until the output ends or `timeoutMs` passes.
    std::string readAll(int timeoutMs);
    // The exit code once the child has exited; -1 when it is still running
    // after `timeoutMs` (it keeps running until the destructor kills it) or
    // was ended by a signal.
    int waitExit(int timeoutMs);

    pid_t pid = -1;

private:
    int output = -1;         // the read end of the output pipe, a C runtime descriptor
    void* process = nullptr; // Windows: the process handle (POSIX needs only pid)
    std::string pending;
    bool ended = false;

    bool fill(int timeoutMs);
};

// What a child printed (output and errors together) and its exit code.
struct ProcessResult {
    int exitCode;
    std::string output;
};

// Runs the program to its end (killed after `timeoutMs`, exit code -1).
ProcessResult runProcess(const std::vector<std::string>& arguments,
                         const std::string& workingDirectory, int timeoutMs = 30000);

// The identifier of the visible window whose title is exactly `title`,
// waiting up to 20 seconds for it to appear; empty when it does not. Only one
// such program may run at a time (tests that use xdotool are RUN_SERIAL).
std::string findWindow(const std::string& title);

#ifndef _WIN32
// Runs xdotool with the given arguments (one shell word string); true when it
// succeeded. Not on Windows, whose programs cannot start it.
bool xdotool(const std::string& arguments);

// The pixels of a window as the X server shows them, rows from the top, each
// 0xRRGGBB.
struct WindowPixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned long> pixels;
};

// Reads the window with the given identifier (as findWindow returns it);
// width and height 0 when it cannot. Not on Windows (an X image).
WindowPixels readWindowPixels(const std::string& windowId);
#endif

// Asks the window to close the way a window manager's close button does
// (a WM_DELETE_WINDOW message). xdotool's windowclose destroys the window
// under the client instead, which freeglut reports as an X error and exit
// code 1; and on a virtual display without a window manager nothing else
// sends this message.
bool closeWindow(const std::string& windowId);

// The client size of the window, in pixels; false when there is no such window.
bool windowSize(const std::string& windowId, int& width, int& height);
