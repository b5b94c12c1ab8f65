#include "glframework/util/FrameTimeSummary.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace glframework {

FrameTimeSummary summarizeFrameTimes(std::vector<double> seconds) {
    FrameTimeSummary summary;
    const std::size_t n = seconds.size();
    if (n == 0) {
        return summary;
    }
    std::sort(seconds.begin(), seconds.end());
    summary.frames = n;
    summary.minimum = seconds.front();
    summary.maximum = seconds.back();
    summary.median = n % 2 == 1 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
    // Nearest rank: the ceil(0.95 n)-th smallest, counted from 1. The product
    // is formed in integers so that 0.95 * 20 cannot round up to rank 20.
    const std::size_t rank = (95 * n + 99) / 100;
    summary.percentile95 = seconds[rank - 1];
    const double total = std::accumulate(seconds.begin(), seconds.end(), 0.0);
    summary.framesPerSecond = total > 0 ? static_cast<double>(n) / total : 0;
    return summary;
}

} // namespace glframework
