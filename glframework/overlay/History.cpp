/*
 * Keeps a series in a fixed ring, where `total`, the count of all pushes, gives the next slot, the
 * fill and the oldest value. Readers go through size() and operator[], so unfilled slots never
 * count.
 */
#include "glframework/overlay/History.h"

#include <algorithm>

namespace glframework {

History::History(std::size_t capacity) : values(std::max<std::size_t>(capacity, 1), 0.0f) {}

void History::push(float value) {
    values[total % values.size()] = value;
    ++total;
}

std::size_t History::size() const {
    return std::min(total, values.size());
}

float History::operator[](std::size_t i) const {
    // Once the ring is full, the oldest value sits where the next one goes.
    const std::size_t oldest = total < values.size() ? 0 : total % values.size();
    // With capacity 3 and 4 pushes, `oldest` is 1, so i = 2 reads slot 0, the newest.
    return values[(oldest + i) % values.size()];
}

float History::newest() const {
    return total == 0 ? 0.0f : (*this)[size() - 1];
}

float History::largest() const {
    float result = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        // Starting from the first value lets an all-negative history report its true maximum, not
        // 0.
        result = i == 0 ? (*this)[i] : std::max(result, (*this)[i]);
    }
    return result;
}

float History::mean() const {
    double sum = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        sum += (*this)[i];
    }
    return total == 0 ? 0.0f : float(sum / double(size()));
}

} // namespace glframework
