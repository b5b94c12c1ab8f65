#pragma once

// The array-filling half of the shape generators, free of GL: each function
// returns the exact vertex and face arrays that the matching make* function of
// Shapes.h uploads. All arithmetic is in 32-bit floats.
//
// Refusal: a filler returns an empty MeshData (MeshData::empty(), no vertices
// and no faces) when a count is below 1, when the vertex count or three times
// the triangle count does not fit an int, when the two arrays would take more
// than kMaxShapeBytes (1 GiB) together, when the memory for them cannot be had,
// or (parametricSurfaceData) when the function is null. Nothing is thrown.

#include "glframework/math/Mat4.h"
#include "glframework/mesh/data/MeshData.h"

namespace glframework {

/// A surface given by its point for a parameter pair (u, v). A plain function
/// pointer, so it carries no user data.
using SurfaceFunction = Vec3 (*)(const Vec2& uv);

/// Torus around the z axis: a tube of tubeRadius around the circle of ringRadius.
/// (rings + 1) x (sides + 1) vertices on the seam grid (ShapeGrid.h), vertex
/// (j, k) for ring j and side k; 2 * rings * sides triangles. As φ (ring) grows
/// the point runs from +x towards -y, clockwise seen from +z; ψ = 0 (side 0) is
/// the outer equator and ψ = π/2 the top. texCoord = (k / sides, j / rings).
/// normal: unit, from the tube's centre circle to the point; tangent: unit
/// derivative by φ; binormal = normal x tangent. Where the tube reaches the axis
/// (tubeRadius >= ringRadius) the derivative by φ vanishes; the tangent there is
/// (-sin φ, -cos φ, 0), the limit of the derivative's direction from outside, so
/// the frame stays finite.
/// Winding: seen from outside the tube every triangle runs CLOCKWISE (its
/// right-hand face normal points into the tube). Nothing enables face culling;
/// shaders that light both sides work either way.
MeshData torusData(float tubeRadius, float ringRadius, int rings, int sides);

/// Sphere of rows at polar angle θ from +z (i = 0 .. stacks, θ = i·π/stacks) and
/// columns at azimuth φ (j = 0 .. slices - 1). The columns wrap by index (no seam
/// vertices); the surface is closed at both poles by a row of `slices` vertices on
/// the pole itself (row 0 at +z, row `stacks` at -z), so there are
/// (stacks + 1) * slices vertices and 2 * stacks * slices triangles, vertex (i, j)
/// at index i * slices + j. Next to each pole one triangle of every cell has two
/// corners on the pole and zero area. texCoord = (i / stacks, j / slices): s runs
/// from pole to pole, t around. normal: outward unit vector; tangent: the unit
/// direction of increasing θ (towards -z), which is the direction of increasing s
/// and stays defined on the poles, where each column keeps its own meridian;
/// binormal = normal x tangent, the unit direction of increasing φ.
/// Winding: seen from outside every triangle of non-zero area runs
/// counter-clockwise.
MeshData sphereData(const Vec3& centre, float radius, int stacks, int slices);

/// One parallelogram: vertices corner (texCoord (0, 0)), corner + edgeV (0, 1),
/// corner + edgeU + edgeV (1, 1), corner + edgeU (1, 0); triangles (0, 1, 2),
/// (0, 2, 3). Every vertex has normal = unit (edgeU x edgeV), tangent = unit
/// edgeU, binormal = unit edgeV; for a parallelogram that is not a rectangle the
/// tangent and binormal are not perpendicular. Degenerate edges: a zero edge, or
/// parallel edges for the normal, fall back to the frame of a quad in the xy
/// plane, each vector on its own (normal (0, 0, 1), tangent (1, 0, 0), binormal
/// (0, 1, 0)), so no NaN reaches a shader.
/// Winding: seen from the side the normal points to, both triangles run
/// CLOCKWISE.
MeshData quadData(const Vec3& corner, const Vec3& edgeU, const Vec3& edgeV);

/// Axis-aligned box from corner (the minimum corner for a positive size) over
/// size: 24 vertices (four per face, faces +z, -z, -x, +x, +y, -y) and 12
/// triangles (4f, 4f + 1, 4f + 2), (4f + 2, 4f + 3, 4f). Each face has a constant
/// unit normal, tangent and binormal; texture coordinates are in the box's own
/// length units, so a repeating texture tiles once per unit. invertNormals turns
/// only the normals inward, never the winding, tangents or binormals. A non-null
/// transform M moves every position by M x (position, 1) (no division by w) and
/// every frame vector by normalMatrix(M), without normalising them again (a
/// uniform scale by 2 halves them).
/// Winding: with a positive size, seen from outside every triangle runs
/// counter-clockwise. A transform that mirrors (negative determinant) moves the
/// positions but keeps the index order, so every triangle then runs clockwise seen
/// from outside, against its (outward) normal; cull or light both sides for it.
/// Handedness: the frames of faces -z, +x and +y are left-handed (tangent x
/// binormal = -normal), those of +z, -x and -y right-handed. Shaders that rebuild
/// one vector from the other two must take the sign per face.
MeshData boxData(const Vec3& corner, const Vec3& size, const Mat4* transform, bool invertNormals);

/// Point of the trefoil knot at curve parameter t: it winds twice around the z
/// axis while its distance from the axis and its height oscillate three times.
/// Closed over t in [0, 2π]; knotPoint(0) = (0, 2.6, 0).
Vec3 knotPoint(float t);

/// Point at tube angle a on the knot's tube of radius 0.6 around knotPoint(t).
/// Writes tangent = unit central difference of the curve (step 0.01); normal =
/// the unit direction from the curve to the point, turned by a within the frame
/// built against the z axis (a = 0 points along tangent x (tangent x z));
/// binormal = normal x tangent. None of them is normalised again.
Vec3 knotTubePoint(float t, float a, Vec3& normal, Vec3& tangent, Vec3& binormal);

/// The knot's tube on the seam grid (ShapeGrid.h): (rings + 1) x (sides + 1)
/// vertices, vertex (i, j) for curve step i and tube step j; 2 * rings * sides
/// triangles. position and frame from knotTubePoint(i·2π/rings, j·2π/sides);
/// texCoord = (j / sides, i / rings). The last row repeats the first (up to
/// rounding of the curve) with t = 1.
/// Winding: seen from outside the tube every triangle runs counter-clockwise once
/// the grid is fine enough to follow the curve. On coarse grids a few triangles
/// cut across a bend and face against the normals of their corners: at 3, 4,
/// 5, 7 and 8 rings for every side count, and with 3 sides at several ring
/// counts up to 17 (seen over 3..60 rings and 3..40 sides; none from 18 rings,
/// nor from 9 rings with 4 sides or more).
MeshData knotData(int rings, int sides);

/// Samples `function` on the seam grid (ShapeGrid.h): (nu + 1) x (nv + 1)
/// vertices, vertex (i, j) at uv = (uMin + i·du, vMin + j·dv) with
/// du = (uMax - uMin) / nu, dv = (vMax - vMin) / nv; the function is called once
/// per vertex, u in the outer loop, v in the inner. texCoord = uv; normal = 0, so
/// the Mesh constructor computes the normals from the triangles. tangent and
/// binormal: the unit directions of dP/du and dP/dv, the directions in which s and
/// t grow, estimated from the neighbouring samples (central differences inside,
/// one-sided on the border); where neighbouring samples coincide (a pole) the
/// vector is (0, 0, 0), as computeTangentSpace gives for a mapping that does not
/// vary.
/// Winding: every triangle runs counter-clockwise seen from the side dP/du x dP/dv
/// points to; a reversed range (uMax < uMin) reverses it together with the normals.
MeshData parametricSurfaceData(float uMin, float uMax, float vMin, float vMax, int nu, int nv,
                               SurfaceFunction function);

} // namespace glframework
