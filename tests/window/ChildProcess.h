#pragma once

#include <string>
#include <vector>

// A program started as a child process with its standard output on a pipe,
// for behaviour that ends the whole process (quit keys, closing the window)
// or can only happen once per process (toolkit initialisation).
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& arguments);
    // Ends the child if it still runs, so a failed test leaves no window behind.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of the child's output without its line end, or "" when
    // none arrives within `seconds` (or the output ends).
    std::string readLine(double seconds);
    // The exit code once the child ends within `seconds`; -1 when it is still
    // running then, -2 when it ended by a signal.
    int waitForExit(double seconds);

private:
    int pid = -1;
    int output = -1;
    std::string pending;
    bool ended = false;
};
