#pragma once

// Shape generators: each builds its arrays with the matching function of
// ShapeData.h (where the counts, seams, winding and frames of every shape are
// described), constructs a Mesh from them on the heap and releases the arrays.
// The caller owns the returned mesh. All need a current OpenGL context, as every
// Mesh does. Each returns null, and creates no GL object, where its filler
// refuses the arguments (see ShapeData.h: counts below 1, counts that do not
// fit an int, more than kMaxShapeBytes of arrays) or memory runs out; nothing is
// thrown.

#include "glframework/mesh/Mesh.h"
#include "glframework/mesh/data/ShapeData.h"

namespace glframework {

/// Torus around the z axis; see torusData. The demo's torus is makeTorus(2, 4, 30, 30).
Mesh* makeTorus(float tubeRadius, float ringRadius, int rings, int sides);
/// Closed sphere; see sphereData.
Mesh* makeSphere(const Vec3& centre, float radius, int stacks, int slices);
/// One parallelogram; see quadData.
Mesh* makeQuad(const Vec3& corner, const Vec3& edgeU, const Vec3& edgeV);
/// Axis-aligned box, optionally moved by transform (may be null); see boxData.
Mesh* makeBox(const Vec3& corner, const Vec3& size, const Mat4* transform, bool invertNormals);
/// Tube around the trefoil knot; see knotData. The two leading values stand where
/// makeTorus takes its radii and are ignored: the knot's curve and tube radius
/// are fixed.
Mesh* makeKnot(float, float, int rings, int sides);
/// Grid sampled from function over [uMin, uMax] x [vMin, vMax]; normals computed
/// by the Mesh constructor; see parametricSurfaceData.
Mesh* makeParametricSurface(float uMin, float uMax, float vMin, float vMax, int nu, int nv,
                            SurfaceFunction function);

} // namespace glframework
