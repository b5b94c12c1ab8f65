#pragma once

// Noticing that a file changed, by polling its modification time and size
// from the caller's own loop: no thread, no operating-system notification.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace glframework {

/// Watches one file by its modification time and size. The caller polls it
/// with a clock of its own (seconds, any origin, never going back), for example
/// from an idle handler; a poll looks at the file at most once per interval.
///
/// A change is reported once, and only when it is stable: the file exists, is
/// not empty, and shows the same new time and size at two looks in a row. A
/// file that an editor is still writing (empty, missing for a moment, or
/// changing between looks) is reported after the writing stops.
class FileWatch {
public:
    /// Watches `path`; its state now is the one later changes are measured
    /// against. `interval` is the least time between two looks, in seconds.
    explicit FileWatch(std::string path, double interval = 0.25);

    /// True once per stable change, from the look that confirms it; false
    /// otherwise (also when this poll comes before the interval is over).
    bool poll(double now);

    /// The file's name as given.
    const std::string& path() const { return watched; }

    /// Why the watched name could not be read as a file at the last look (the
    /// constructor's or a poll's), as a message: "NAME is a directory, not a
    /// regular file" (likewise a FIFO, a socket, a character device, a block
    /// device, a dangling symbolic link), the name printable (printableName).
    /// Empty while the name is a regular file or missing (an editor may be
    /// saving it).
    const std::string& readRefusal() const { return refusal; }

private:
    struct Stamp {
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool exists = false;

        bool operator==(const Stamp& o) const {
            return exists == o.exists && size == o.size && time == o.time;
        }
    };

    Stamp look();

    std::string watched;
    double interval;
    std::optional<double> lastLook; // none before the first poll
    Stamp accepted;                 // what the last reported change (or the start) saw
    std::optional<Stamp> candidate; // a new state seen once, waiting to be seen again
    std::string refusal;            // what the last look found instead of a regular file
};

} // namespace glframework
