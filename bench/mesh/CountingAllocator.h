#pragma once

// Heap accounting of the benchmark binary: the global operator new and delete are
// replaced (CountingAllocator.cpp) so a benchmark can read the peak of the bytes
// allocated through them during one call. The GL driver allocates with malloc
// directly and is not seen here.

#include <cstddef>

// Bytes currently allocated through operator new.
std::size_t liveHeapBytes();
// Highest liveHeapBytes() since the last resetHeapPeak().
std::size_t peakHeapBytes();
// Starts a new peak at the current live count.
void resetHeapPeak();
