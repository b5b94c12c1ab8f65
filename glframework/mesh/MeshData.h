#pragma once

// The arrays a shape generator fills before they go to the GPU.

#include <cstddef>
#include <memory>
#include <new>

#include "glframework/mesh/MeshVertex.h"

namespace glframework {

/// The most bytes the vertex and index arrays of one generated shape may take
/// together: 1 GiB. A larger request is refused before anything is allocated,
/// so no generator depends on how an allocator reports exhaustion (some abort
/// the process instead of failing).
inline constexpr std::size_t maxShapeBytes = std::size_t(1) << 30;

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
    const T* data() const { return items.get(); }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T& operator[](std::size_t i) { return items[i]; }
    const T& operator[](std::size_t i) const { return items[i]; }
    T* begin() { return items.get(); }
    T* end() { return items.get() + count; }
    const T* begin() const { return items.get(); }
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
    MeshArray<MeshVertex> vertices;
    MeshArray<MeshFace> faces;

    /// True for a refused shape: no vertices (and no faces).
    bool empty() const { return vertices.empty(); }
    int numVertices() const { return static_cast<int>(vertices.size()); }
    int numTriangles() const { return static_cast<int>(faces.size()); }
};

} // namespace glframework
