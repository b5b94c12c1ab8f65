#pragma once

// Per-vertex surface frames for vertex data that lacks them. Both functions work
// in place on caller-owned records and allocate nothing.

#include "glframework/mesh/data/MeshVertex.h"

namespace glframework {

/// v / |v|, or `fallback` when |v| is 0. The length is taken on v rescaled by a
/// power of two, so vectors too large or too small for a float squared length
/// still give their true direction. The framework's shaders normalise the
/// normals and frames they read, so a zero vector would turn into NaN on the GPU;
/// callers that can meet a degenerate vector pick a finite fallback here.
Vec3 normalizeOr(const Vec3& v, const Vec3& fallback);

/// Adds the area-weighted face normal (p1 - p0) x (p2 - p0) of every triangle to
/// the normals of its three corners, then normalises every normal. The sums start
/// from the normals already in the array: a caller who wants pure face-derived
/// normals passes them zero. A vertex whose sum is zero (used by no triangle, or
/// only by zero-area ones) gets (0, 0, 1), a unit vector that keeps a shader's
/// normalize() finite, instead of the NaN of 0/0. Tangents and binormals are not
/// touched. The positions are rescaled for the products by one power of two for the
/// whole mesh, so meshes of any finite size get their true normals. Every index
/// must be smaller than numVertices.
void computeNormals(MeshVertex* vertices, const MeshFace* faces, int numVertices, int numTriangles);

/// Tangent and binormal of v0 from the triangle (v0, v1, v2): per position
/// component, the rates of change of that component along s and along t in the
/// plane through the three corners. Both are 0 when the texture mapping of the
/// triangle is degenerate: |ds1·dt2 - dt1·ds2| <= 1e-6 · |(ds1, dt1)| · |(ds2, dt2)|,
/// that is, the two texture-space edges are (nearly) parallel or one is zero. The
/// test is relative, so finely tiled textures (tiny texture steps) still get frames. The tangent is
/// negated when (tangent x binormal) points away from v0's normal. Neither vector is normalised; v1
/// and v2 are only read.
void computeTangentSpace(MeshVertex& v0, const MeshVertex& v1, const MeshVertex& v2);

} // namespace glframework
