#include "glframework/overlay/History.h"

#include <algorithm>

namespace glframework {

History::History(std::size_t capacity) : values(std::max<std::size_t>(capacity, 1), 0.0f) {}

void History::push(float value) {
    values[next] = value;
    next = (next + 1) % values.size();
    count = std::min(count + 1, values.size());
    ++total;
}

float History::operator[](std::size_t i) const {
    // The oldest value sits where the next one goes once the ring is full.
    const std::size_t oldest = count < values.size() ? 0 : next;
    return values[(oldest + i) % values.size()];
}

float History::newest() const {
    return count == 0 ? 0.0f : (*this)[count - 1];
}

float History::largest() const {
    float result = 0;
    for (std::size_t i = 0; i < count; ++i) {
        result = i == 0 ? (*this)[i] : std::max(result, (*this)[i]);
    }
    return result;
}

float History::mean() const {
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += (*this)[i];
    }
    return count == 0 ? 0.0f : float(sum / double(count));
}

} // namespace glframework
