#include "glframework/gl/GpuTimerRing.h"

#include <algorithm>

namespace glframework {

GpuTimerRing::GpuTimerRing(int size)
    : queries(static_cast<std::size_t>(std::max(size, kMinimumSize))) {}

bool GpuTimerRing::create() {
    bool created = true;
    for (QueryObject& query : queries) {
        created = query.create() && created;
    }
    pending.clear();
    begun = 0;
    running = false;
    return created;
}

void GpuTimerRing::begin(std::int64_t frame) {
    const int slot = static_cast<int>(begun % size());
    // The ring comes round to the oldest pending frame first; if its result is
    // still not ready, it is dropped rather than waited for.
    if (!pending.empty() && pending.front().slot == slot) {
        pending.pop_front();
    }
    pending.push_back({slot, frame, begun < size()});
    ++begun;
    running = true;
    queries[static_cast<std::size_t>(slot)].begin(GL_TIME_ELAPSED);
}

void GpuTimerRing::end() {
    if (!running) {
        return;
    }
    queries[static_cast<std::size_t>(pending.back().slot)].end();
    running = false;
}

std::vector<GpuFrameTime> GpuTimerRing::collect() {
    std::vector<GpuFrameTime> times;
    // The running frame (the last one, when begin had no end yet) has no result.
    const std::size_t ended = pending.size() - (running ? 1 : 0);
    std::size_t taken = 0;
    while (taken < ended) {
        const Pending& oldest = pending[taken];
        const QueryObject& query = queries[static_cast<std::size_t>(oldest.slot)];
        if (!query.isResultAvailable()) {
            break;
        }
        if (!oldest.warmUp) {
            times.push_back({oldest.frame, query.result()});
        }
        ++taken;
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(taken));
    return times;
}

void GpuTimerRing::destroy() {
    for (QueryObject& query : queries) {
        query.destroy();
    }
    pending.clear();
    running = false;
}

} // namespace glframework
