#pragma once

// Shape checks shared by the tests of every generator: winding against the
// normals and closedness of the surface.

#include "glframework/mesh/data/MeshData.h"

#include <gtest/gtest.h>

#include <vector>

// Which way the corners of a triangle run, seen from the side its vertex
// normals point to.
enum class Winding { CounterClockwise, Clockwise };

// Welded corner ids: vertices whose positions lie within `epsilon` of each other
// (seam duplicates, pole rows, box corners) share one id.
std::vector<int> weldPositions(const glframework::MeshData& mesh, float epsilon);

// A triangle is degenerate when two of its welded corners coincide; both checks
// skip exactly those triangles (the sphere's pole caps) and nothing else.
bool isDegenerate(const glframework::MeshFace& face, const std::vector<int>& ids);

// Every non-degenerate triangle's right-hand face normal (p1 - p0) x (p2 - p0)
// points to the side of each corner's vertex normal (counter-clockwise) or away
// from it (clockwise).
testing::AssertionResult windsAs(const glframework::MeshData& mesh, Winding winding,
                                 float epsilon = 1e-4f);

// After welding, every directed edge of a non-degenerate triangle appears exactly
// once and its reverse exactly once: the surface is closed and consistently
// oriented.
testing::AssertionResult isClosed(const glframework::MeshData& mesh, float epsilon = 1e-4f);

// For a seam grid of (rows + 1) x (columns + 1) vertices: the last column repeats
// the first, and the last row the first, in position and normal (within
// epsilon), with texture coordinate s (t) 1 instead of 0.
testing::AssertionResult seamRepeats(const glframework::MeshData& mesh, int rows, int columns,
                                     float epsilon = 1e-4f);

// No NaN or infinity in any field of any vertex.
testing::AssertionResult allFinite(const glframework::MeshData& mesh);
