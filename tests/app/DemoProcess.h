#pragma once

#include <sys/types.h>

#include <string>

// The demo run as a child process: standard output through a pipe, working
// directory of the caller's choice, the caller's DISPLAY. The destructor kills
// a child that is still running, so a failing test leaves no demo behind.
class DemoProcess {
public:
    // Starts `binary` in `workingDirectory`.
    DemoProcess(const std::string& binary, const std::string& workingDirectory);
    ~DemoProcess();
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;

    // The next line of standard output without its line end; false when none
    // arrived within `timeoutMs` (0: only what has arrived) or the output ended.
    bool readLine(std::string& line, int timeoutMs);
    // Everything printed until the output ends or `timeoutMs` passes.
    std::string readAll(int timeoutMs);
    // The exit code once the child has exited; -1 when it is still running
    // after `timeoutMs` or was ended by a signal.
    int waitExit(int timeoutMs);

    pid_t pid = -1;

private:
    int output = -1;
    std::string pending;
    bool ended = false;

    bool fill(int timeoutMs);
};

// The identifier of the demo's window ("ARB_shader_atomic_counters"), waiting
// for it to appear; empty when it does not. Only one demo may run at a time
// (the xdotool tests are RUN_SERIAL).
std::string findDemoWindow();

// Runs xdotool with the given arguments; true when it succeeded.
bool xdotool(const std::string& arguments);

// Asks the window to close the way a window manager's close button does
// (a WM_DELETE_WINDOW message).
bool closeWindow(const std::string& windowId);
