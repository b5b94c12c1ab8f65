#pragma once

#include <cstddef>
#include <vector>

namespace glframework {

/// What a run's frame times come to. Times are in seconds.
struct FrameTimeSummary {
    /// How many frame times were summarised.
    std::size_t frames = 0;
    /// The shortest time.
    double minimum = 0;
    /// The middle time; for an even count, the mean of the two middle ones.
    double median = 0;
    /// The 95th percentile by the nearest-rank rule: the smallest time that at
    /// least 95 % of the frames do not exceed.
    double percentile95 = 0;
    /// The longest time.
    double maximum = 0;
    /// Frames divided by the sum of their times; 0 when that sum is 0.
    double framesPerSecond = 0;
};

/// Summarises frame times in seconds, given in any order. No frames give a
/// summary of zeros.
FrameTimeSummary summarizeFrameTimes(std::vector<double> seconds);

} // namespace glframework
