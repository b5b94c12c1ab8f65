// The POSIX side of ChildProcess: fork and exec, a pipe read with poll,
// waitpid, and the X tools (xdotool, X client messages and images) for windows.
#include "tests/support/ChildProcess.h"
#include "tests/support/ProcessClock.h"
#include "tests/support/XDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

using namespace process_clock;

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::string& workingDirectory, bool captureErrors) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // The child's environment is made here, before the fork: between fork and
    // exec a multi-threaded program (the GL driver's threads) may call only
    // async-signal-safe functions, which setenv is not. Without an X display,
    // programs under test run on the headless back end.
    std::vector<std::string> environment;
    const std::string headless = "GLFRAMEWORK_HEADLESS=";
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (haveXDisplay() || std::string(*entry).rfind(headless, 0) != 0) {
            environment.emplace_back(*entry);
        }
    }
    if (!haveXDisplay()) {
        environment.push_back(headless + "1");
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    int fds[2];
    if (arguments.empty() || pipe(fds) != 0) {
        return;
    }
    pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        if (captureErrors) {
            dup2(fds[1], STDERR_FILENO);
        }
        close(fds[0]);
        close(fds[1]);
        if (chdir(workingDirectory.c_str()) == 0) {
            execve(argv[0], argv.data(), envp.data());
        }
        _exit(127);
    }
    close(fds[1]);
    output = fds[0];
}

ChildProcess::~ChildProcess() {
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (output >= 0) {
        close(output);
    }
}

bool ChildProcess::fill(int timeoutMs) {
    if (ended || output < 0) {
        return false;
    }
    pollfd p{output, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) {
        return false;
    }
    char chunk[4096];
    ssize_t n = read(output, chunk, sizeof chunk);
    if (n <= 0) {
        ended = true;
        return false;
    }
    pending.append(chunk, static_cast<size_t>(n));
    return true;
}

int ChildProcess::waitExit(int timeoutMs) {
    if (pid <= 0) {
        return -1;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    do {
        // Keep the pipe drained, so a child that is still printing is never
        // blocked on a full pipe while it should be exiting.
        fill(0);
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (millisecondsLeft(deadline) > 0);
    return -1;
}

std::string findWindow(const std::string& title) {
    // Polled rather than `search --sync`, which waits forever for a child
    // that died before opening its window.
    std::string command =
        "xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null | head -n 1";
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    do {
        FILE* p = popen(command.c_str(), "r");
        if (!p) {
            return {};
        }
        char id[64] = "";
        if (!std::fgets(id, sizeof id, p)) {
            id[0] = 0;
        }
        pclose(p);
        std::string s(id);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) {
            s.pop_back();
        }
        if (!s.empty()) {
            return s;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (millisecondsLeft(deadline) > 0);
    return {};
}

bool xdotool(const std::string& arguments) {
    return std::system(("xdotool " + arguments).c_str()) == 0;
}

bool closeWindow(const std::string& windowId) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::strtoul(windowId.c_str(), nullptr, 10);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return sent != 0;
}

WindowPixels readWindowPixels(const std::string& windowId) {
    WindowPixels result;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return result;
    }
    const Window window = std::strtoul(windowId.c_str(), nullptr, 10);
    XWindowAttributes attributes;
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window, &attributes)) {
        image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes,
                          ZPixmap);
    }
    if (image) {
        result.width = attributes.width;
        result.height = attributes.height;
        for (int y = 0; y < result.height; ++y) {
            for (int x = 0; x < result.width; ++x) {
                result.pixels.push_back(XGetPixel(image, x, y) & 0xffffff);
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return result;
}

bool windowSize(const std::string& windowId, int& width, int& height) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return false;
    }
    // A window that is gone answers with an X error, whose default handler
    // would end the test program.
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes attributes{};
    const bool found = XGetWindowAttributes(display, std::strtoul(windowId.c_str(), nullptr, 10),
                                            &attributes) != 0;
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    width = attributes.width;
    height = attributes.height;
    return found;
}
