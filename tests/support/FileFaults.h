#pragma once

// Faults of the file system, made on purpose for the tests of every writer.

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
// Why the tests of a full disk skip on Windows.
inline const char* const noFileSizeLimit =
    "Windows has no file size limit of a process to play a full disk with";
#else
// For its lifetime, this process may not write a file past `bytes`, as after
// `ulimit -f` in a shell: SIGXFSZ, which the kernel sends for such a write,
// gets its default action, which ends the process. So a writer under test
// proves that it turns the signal into a failed write (EFBIG) itself, as it
// must in a real program; one that does not ends the test binary.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_DFL);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = SIG_DFL;
};
#endif

// The names in a directory, sorted, so a test sees any temporary left behind.
inline std::vector<std::string> entriesOf(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
