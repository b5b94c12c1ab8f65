#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer with the broken invariant named, so the finding explains
// itself next to the saved input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
