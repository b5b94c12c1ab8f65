#pragma once

#include "glframework/gl/GlHeaders.h"
#include "glframework/gl/QueryObject.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace glframework {

/// The GPU time of one frame's timed commands, in nanoseconds.
struct GpuFrameTime {
    std::int64_t frame;   ///< The frame number given to begin.
    GLuint64 nanoseconds; ///< GPU time between that frame's begin and end.
};

/// GPU time per frame from GL_TIME_ELAPSED queries kept in a ring, so that a
/// result is read only once the GPU has it and the CPU never waits for one:
///
///   GpuTimerRing timer;                  // four queries
///   timer.create();
///   // every frame:
///   timer.begin(frame); ...draw...; timer.end();
///   for (const GpuFrameTime& t : timer.collect()) { ... }
///
/// A frame's slot is used again `size()` frames later. When the GPU has not
/// finished the frame by then, its result is dropped instead of waited for,
/// and that frame never comes out of collect.
///
/// The results of the first `size()` frames begun are dropped too: Mesa's
/// llvmpipe reports its first timer result as the absolute GPU clock (about
/// 1600 s was seen) instead of the elapsed time, and a ring's worth of frames
/// keeps any such warm-up result out whatever slot it lands in.
class GpuTimerRing {
public:
    /// The fewest queries a ring holds: a GPU may run up to three frames
    /// behind the CPU before a result is needed again.
    static constexpr int kMinimumSize = 4;

    /// A ring of `size` queries (fewer than kMinimumSize count as kMinimumSize).
    /// Makes no GL call; create makes the queries.
    explicit GpuTimerRing(int size = kMinimumSize);
    GpuTimerRing(const GpuTimerRing&) = delete;
    GpuTimerRing& operator=(const GpuTimerRing&) = delete;

    /// Generates the query names in the current context. Returns false when
    /// the GL handed out none.
    bool create();
    /// Starts timing `frame` in the next slot of the ring. At most one frame
    /// is timed at a time: GL_TIME_ELAPSED queries do not nest.
    void begin(std::int64_t frame);
    /// Stops timing the frame of the last begin.
    void end();
    /// The times of ended frames whose results are ready, oldest first. Stops
    /// at the first result that is not ready, so frames come out in order, and
    /// never waits for the GPU.
    std::vector<GpuFrameTime> collect();
    /// The number of queries in the ring, the frames a result may lag.
    int size() const { return static_cast<int>(queries.size()); }
    /// Deletes the query names; pending results are forgotten.
    void destroy();

private:
    struct Pending {
        int slot;
        std::int64_t frame;
        bool warmUp; // one of the first size() frames: its result is dropped
    };

    std::vector<QueryObject> queries;
    std::deque<Pending> pending; // ended or running frames, in begin order
    std::int64_t begun = 0;      // frames begun since create
    bool running = false;
};

} // namespace glframework
