// Not a fuzz target: a deliberate signed overflow, run by scripts/fuzz before the
// real targets to prove that a sanitizer report ends a fuzz run with a failure.
// Built with the same flags as every target, so if recovery from undefined
// behaviour were ever switched back on, this run would pass and the fuzz stage
// would fail instead of letting real findings through as mere log lines.
#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    volatile int value = INT_MAX;
    if (size > 0 && data[0] == 'X') {
        value = value + 1;
    }
    return value == 0 ? 1 : 0;
}
