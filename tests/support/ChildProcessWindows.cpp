// The Windows side of ChildProcess: CreateProcess with its standard output on
// an anonymous pipe, the pipe polled with PeekNamedPipe (Windows has no poll
// for pipes) and read in text mode, and windows found and closed through the
// system's own messages.
#include "tests/support/ChildProcess.h"
#include "tests/support/ProcessClock.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <thread>

using namespace process_clock;

namespace {

// One argument quoted the way the C runtime splits a command line again
// (CommandLineToArgvW's rules): backslashes are literal except before a quote.
std::string quoteArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
        return argument;
    }
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    // Before the closing quote, every backslash is doubled.
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

HANDLE pipeHandle(int descriptor) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::string& workingDirectory, bool captureErrors) {
    if (arguments.empty()) {
        return;
    }
    std::string commandLine;
    for (const std::string& argument : arguments) {
        commandLine += (commandLine.empty() ? "" : " ") + quoteArgument(argument);
    }
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
        return;
    }
    // Only the write end goes to the child; the read end stays ours alone, so
    // the pipe reports its end once the child (and its children) are gone.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = captureErrors ? writeEnd : GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION info{};
    const BOOL started =
        CreateProcessA(arguments[0].c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       workingDirectory.c_str(), &startup, &info);
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        return;
    }
    CloseHandle(info.hThread);
    process = info.hProcess;
    pid = static_cast<pid_t>(info.dwProcessId);
    // Text mode: a Windows program's standard output ends its lines with CR-LF,
    // and the C runtime reads each pair as one '\n', as the tests compare lines.
    output = _open_osfhandle(reinterpret_cast<intptr_t>(readEnd), _O_RDONLY | _O_TEXT);
}

ChildProcess::~ChildProcess() {
    if (process != nullptr) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, INFINITE);
        CloseHandle(process);
    }
    if (output >= 0) {
        _close(output);
    }
}

bool ChildProcess::fill(int timeoutMs) {
    if (ended || output < 0) {
        return false;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(pipeHandle(output), nullptr, 0, nullptr, &available, nullptr)) {
            // ERROR_BROKEN_PIPE: every writer has closed its end.
            ended = true;
            return false;
        }
        if (available > 0) {
            break;
        }
        if (millisecondsLeft(deadline) == 0) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    char chunk[4096];
    const int n = _read(output, chunk, sizeof chunk);
    if (n <= 0) {
        ended = true;
        return false;
    }
    pending.append(chunk, static_cast<size_t>(n));
    return true;
}

int ChildProcess::waitExit(int timeoutMs) {
    if (process == nullptr) {
        return -1;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        // Keep the pipe drained, so a child that is still printing is never
        // blocked on a full pipe while it should be exiting.
        fill(0);
        if (WaitForSingleObject(process, 20) == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(process, &code);
            CloseHandle(process);
            process = nullptr;
            pid = -1;
            return static_cast<int>(code);
        }
    } while (millisecondsLeft(deadline) > 0);
    return -1;
}

std::string findWindow(const std::string& title) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    do {
        HWND window = FindWindowA(nullptr, title.c_str());
        if (window != nullptr && IsWindowVisible(window)) {
            return std::to_string(reinterpret_cast<std::uintptr_t>(window));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (millisecondsLeft(deadline) > 0);
    return {};
}

bool closeWindow(const std::string& windowId) {
    if (windowId.empty()) {
        return false;
    }
    // WM_CLOSE is what the system sends for the close button.
    HWND window = reinterpret_cast<HWND>(std::stoull(windowId));
    return PostMessageA(window, WM_CLOSE, 0, 0) != 0;
}

bool windowSize(const std::string& windowId, int& width, int& height) {
    RECT client{};
    if (windowId.empty() ||
        !GetClientRect(reinterpret_cast<HWND>(std::stoull(windowId)), &client)) {
        return false;
    }
    width = client.right - client.left;
    height = client.bottom - client.top;
    return true;
}
