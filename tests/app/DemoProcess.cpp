/*
 * Runs the demo as a child process with its standard output on a pipe, and drives its window
 * through X. Bytes go from the pipe through fill into `pending`, from which readLine and readAll
 * take them; waitExit keeps draining the pipe while it waits for the child to end. The window
 * functions hold no process state and work from a window id.
 */
#include "tests/app/DemoProcess.h"

#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

DemoProcess::DemoProcess(const std::string& binary, const std::string& workingDirectory) {
    int fds[2];
    if (pipe(fds) != 0)
        return;
    pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        if (chdir(workingDirectory.c_str()) == 0)
            execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        // Reached only when chdir or execl fails. _exit keeps the child from running the parent's
        // exit handlers or flushing its copied stdio buffers.
        _exit(127);
    }
    // The parent must drop its write end, or read would never report the end of output after the
    // child exits.
    close(fds[1]);
    output = fds[0];
}

DemoProcess::~DemoProcess() {
    // waitExit sets pid to -1 once it has reaped the child, so a number the system may have reused
    // is not killed here.
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (output >= 0)
        close(output);
}

// False means either that nothing came in time or that the output is over; `ended` tells the two
// apart.
bool DemoProcess::fill(int timeoutMs) {
    if (ended || output < 0)
        return false;
    pollfd p{output, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0)
        return false;
    char chunk[4096];
    ssize_t n = read(output, chunk, sizeof chunk);
    if (n <= 0) {
        ended = true;
        return false;
    }
    pending.append(chunk, static_cast<size_t>(n));
    return true;
}

bool DemoProcess::readLine(std::string& line, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        size_t end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        // With no time left, one poll of 0 ms still picks up bytes already in the pipe. A last
        // line without a newline is not returned but stays in `pending` for readAll.
        if (!fill(left > 0 ? static_cast<int>(left) : 0))
            return false;
    }
}

std::string DemoProcess::readAll(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!ended) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        // A false fill with `ended` set is the normal end of output; without it, time ran out and
        // what has arrived so far is returned.
        if (left <= 0 || (!fill(static_cast<int>(left)) && !ended))
            break;
    }
    std::string all;
    all.swap(pending);
    return all;
}

int DemoProcess::waitExit(int timeoutMs) {
    if (pid <= 0)
        return -1;
    int status = 0;
    // Time is counted in sleeps of 20 ms: a timeout of 100 checks six times, at 0 to 100, and a
    // timeout of 0 checks once.
    for (int waited = 0; waited <= timeoutMs; waited += 20) {
        // Keep the pipe drained, so a demo that is still printing frames is
        // never blocked on a full pipe while it should be exiting.
        fill(0);
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            // A child ended by a signal gives -1, as a timeout does.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

std::string findDemoWindow() {
    FILE* p = popen("xdotool search --sync --onlyvisible --name '^ARB_shader_atomic_counters$' "
                    "2>/dev/null | head -n 1",
                    "r");
    if (!p)
        return {};
    char id[64] = "";
    if (!std::fgets(id, sizeof id, p))
        id[0] = 0;
    pclose(p);
    std::string s(id);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

bool xdotool(const std::string& arguments) {
    return std::system(("xdotool " + arguments).c_str()) == 0;
}

bool closeWindow(const std::string& windowId) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    // The id is read as decimal, the form in which xdotool prints it.
    event.xclient.window = std::strtoul(windowId.c_str(), nullptr, 10);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // This asks the program to close its window itself, so it can exit normally instead of having
    // its connection cut.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
    // Nonzero says that the event was sent, not that the program acted on it; waitExit shows that.
    return sent != 0;
}
