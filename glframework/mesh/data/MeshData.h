#pragma once

// The arrays a shape generator fills before they go to the GPU.

#include "glframework/mesh/data/MeshVertex.h"

#include <cstddef>
#include <memory>
#include <new>

namespace glframework {

/// The most bytes the vertex and index arrays of one generated shape may take
/// together: 1 GiB. A larger request is refused before anything is allocated,
/// so no generator depends on how an allocator reports exhaustion (some abort
/// the process instead of failing).
inline constexpr std::size_t kMaxShapeBytes = std::size_t(1) << 30;

/// A fixed number of records in one block allocated without exceptions. The
/// records are left uninitialised (MeshVertex and MeshFace have no
/// constructor), so a generator writes each one exactly once. Movable, not
/// copyable.
template <typename T> class MeshArray {
public:
    MeshArray() = default;
    /// `count` records, or an empty array when the block cannot be allocated.
    explicit MeshArray(std::size_t count)
        : items(new(std::nothrow) T[count]), count(items ? count : 0) {}

    /// The first record; null for an empty array that was never allocated.
    T* data() { return items.get(); }
    /// The first record, read-only; null for an empty array.
    const T* data() const { return items.get(); }
    /// The number of records.
    std::size_t size() const { return count; }
    /// True when the array holds no record.
    bool empty() const { return count == 0; }
    /// Record i, unchecked: i must be below size().
    T& operator[](std::size_t i) { return items[i]; }
    /// Record i, read-only and unchecked.
    const T& operator[](std::size_t i) const { return items[i]; }
    /// The first record, for range-for loops.
    T* begin() { return items.get(); }
    /// One past the last record.
    T* end() { return items.get() + count; }
    /// The first record, read-only.
    const T* begin() const { return items.get(); }
    /// One past the last record, read-only.
    const T* end() const { return items.get() + count; }

private:
    std::unique_ptr<T[]> items;
    std::size_t count = 0;
};

/// Vertex and face arrays of one shape, sized exactly once by the generator.
/// The Mesh constructor copies them to GPU memory; the generator then lets them
/// go. A generator that refuses its arguments returns both arrays empty
/// (`empty()` true); no shape it accepts has zero vertices.
struct MeshData {
    MeshArray<MeshVertex> vertices; ///< Every vertex of the shape.
    MeshArray<MeshFace> faces;      ///< Every triangle, indexing into vertices.

    /// True for a refused shape: no vertices (and no faces).
    bool empty() const { return vertices.empty(); }
    /// The vertex count as the Mesh constructor takes it.
    int numVertices() const { return static_cast<int>(vertices.size()); }
    /// The triangle count as the Mesh constructor takes it.
    int numTriangles() const { return static_cast<int>(faces.size()); }
};

} // namespace glframework
