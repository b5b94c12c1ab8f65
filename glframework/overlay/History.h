#pragma once

#include <cstddef>
#include <vector>

namespace glframework {

/// The last `capacity` values of a series, for plots that scroll: pushing onto
/// a full history drops its oldest value. Plain C++, no GL.
class History {
public:
    /// A history that keeps up to `capacity` values (at least one).
    explicit History(std::size_t capacity);

    /// Appends `value`, dropping the oldest one when the history is full.
    void push(float value);

    /// The number of values kept, from 0 up to capacity().
    std::size_t size() const;
    /// The most values kept, as given to the constructor (at least one).
    std::size_t capacity() const { return values.size(); }
    /// The number of values pushed since construction, dropped ones included.
    std::size_t pushed() const { return total; }
    /// The i-th value kept, 0 the oldest and size() - 1 the newest; i must be
    /// below size().
    float operator[](std::size_t i) const;
    /// The newest value; 0 when the history is empty.
    float newest() const;
    /// The largest value kept; 0 when the history is empty.
    float largest() const;
    /// The mean of the values kept; 0 when the history is empty.
    float mean() const;

private:
    std::vector<float> values; // a ring: value number n goes to n % capacity()
    std::size_t total = 0;
};

} // namespace glframework
