/*
 * Judges generated meshes by their geometry: winding, closedness, repeated seams and finite
 * values. Each check returns an assertion result that describes the first mismatch it finds.
 * Winding and closedness first weld vertices at the same place into shared ids, because seams
 * store points twice, and then skip triangles that collapse to an edge or a point. The seam check
 * works on plain grid indices instead, since the duplicates are what it looks for. Nothing is kept
 * between calls.
 */
#include "tests/mesh/MeshChecks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <utility>

using namespace glframework;

// Returns one id per vertex, equal for vertices at the same place. Vertices are visited in order
// of x; each takes the id of the first earlier one within epsilon, or else a new id. Matches can
// chain: with epsilon 1, points at x = 0, 0.8 and 1.6 all share an id. Epsilon therefore has to be
// far below the shortest real edge.
std::vector<int> weldPositions(const MeshData& mesh, float epsilon) {
    const MeshArray<MeshVertex>& v = mesh.vertices;
    std::vector<int> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return v[a].position.x < v[b].position.x; });
    std::vector<int> ids(v.size(), -1);
    int next = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Vec3& p = v[order[k]].position;
        // Only neighbours within epsilon along x can be within epsilon at all.
        for (std::size_t back = k; back-- > 0;) {
            const Vec3& q = v[order[back]].position;
            // Going back, the distance in x only grows, so the search can stop here. Without this,
            // each vertex would be compared with all earlier ones.
            if (p.x - q.x > epsilon) {
                break;
            }
            if ((p - q).length() <= epsilon) {
                ids[order[k]] = ids[order[back]];
                break;
            }
        }
        if (ids[order[k]] < 0) {
            ids[order[k]] = next++;
        }
    }
    return ids;
}

// True when two corners were welded together. Three separate corners on one line do not count;
// windsAs then reports that triangle, because its face normal is zero.
bool isDegenerate(const MeshFace& face, const std::vector<int>& ids) {
    const int a = ids[face.index[0]];
    const int b = ids[face.index[1]];
    const int c = ids[face.index[2]];
    return a == b || b == c || c == a;
}

testing::AssertionResult windsAs(const MeshData& mesh, Winding winding, float epsilon) {
    const std::vector<int> ids = weldPositions(mesh, epsilon);
    // Counter-clockwise triangles have cross(p1 - p0, p2 - p0) on the side of the vertex normals.
    // For clockwise ones the sign is turned, so one test serves both.
    const float sign = winding == Winding::CounterClockwise ? 1.0f : -1.0f;
    for (int f = 0; f < mesh.numTriangles(); ++f) {
        const MeshFace& face = mesh.faces[f];
        if (isDegenerate(face, ids)) {
            continue;
        }
        const Vec3& p0 = mesh.vertices[face.index[0]].position;
        const Vec3 n = cross(mesh.vertices[face.index[1]].position - p0,
                             mesh.vertices[face.index[2]].position - p0);
        for (std::uint32_t corner : face.index) {
            const Vec3& vn = mesh.vertices[corner].normal;
            const float d = sign * dot(n, vn);
            // Written as a negation so that NaN fails along with zero and negative values.
            if (!(d > 0.0f)) {
                return testing::AssertionFailure()
                       << "triangle " << f << " corner " << corner << ": face normal (" << n.x
                       << ", " << n.y << ", " << n.z << ") vs vertex normal (" << vn.x << ", "
                       << vn.y << ", " << vn.z << "), signed dot " << d;
            }
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult isClosed(const MeshData& mesh, float epsilon) {
    const std::vector<int> ids = weldPositions(mesh, epsilon);
    // Counts how often each edge is used in each direction. In a closed surface with consistent
    // winding, neighbours cross their common edge in opposite directions: triangles (0, 1, 2) and
    // (2, 1, 3) use 1 -> 2 and 2 -> 1 once each.
    std::map<std::pair<int, int>, int> directed;
    int kept = 0;
    for (const MeshFace& face : mesh.faces) {
        if (isDegenerate(face, ids)) {
            continue;
        }
        ++kept;
        for (int c = 0; c < 3; ++c) {
            ++directed[{ids[face.index[c]], ids[face.index[(c + 1) % 3]]}];
        }
    }
    // Without triangles there are no edges to object to, and the loop below would report success.
    if (kept == 0) {
        return testing::AssertionFailure() << "no triangle of non-zero area";
    }
    for (const auto& [edge, count] : directed) {
        // find adds no entry, whereas the index operator would grow the map during the walk.
        const auto reverse = directed.find({edge.second, edge.first});
        const int reverseCount = reverse == directed.end() ? 0 : reverse->second;
        // A missing reverse means a hole; a count of 2 means a flipped neighbour or more than two
        // triangles on the edge.
        if (count != 1 || reverseCount != 1) {
            return testing::AssertionFailure()
                   << "welded edge " << edge.first << " -> " << edge.second << " used " << count
                   << " time(s), its reverse " << reverseCount << " time(s)";
        }
    }
    return testing::AssertionSuccess();
}

namespace {

// A NaN distance compares false, so broken vertices count as different.
bool near(const Vec3& a, const Vec3& b, float epsilon) {
    return (a - b).length() <= epsilon;
}

testing::AssertionResult seamMismatch(const char* what, int from, int to) {
    return testing::AssertionFailure()
           << what << ": vertex " << to << " does not repeat vertex " << from;
}

} // namespace

testing::AssertionResult seamRepeats(const MeshData& mesh, int rows, int columns, float epsilon) {
    const int stride = columns + 1;
    // The vertex in row i and column j is at i·stride + j; the count has to be right before
    // anything is indexed that way.
    if (mesh.numVertices() != (rows + 1) * stride) {
        return testing::AssertionFailure() << mesh.numVertices() << " vertices, not a " << rows + 1
                                           << " x " << stride << " grid";
    }
    for (int i = 0; i <= rows; ++i) {
        const MeshVertex& first = mesh.vertices[i * stride];
        const MeshVertex& last = mesh.vertices[i * stride + columns];
        if (!near(first.position, last.position, epsilon) ||
            !near(first.normal, last.normal, epsilon)) {
            return seamMismatch("last column", i * stride, i * stride + columns);
        }
        // The start has to be exactly 0, while the end may be off by rounding in the steps. Both
        // ends belong to one row, so their other coordinate has to match exactly.
        if (first.texCoord.x != 0.0f || std::fabs(last.texCoord.x - 1.0f) > 1e-6f ||
            first.texCoord.y != last.texCoord.y) {
            return testing::AssertionFailure()
                   << "row " << i << ": s " << first.texCoord.x << " and " << last.texCoord.x;
        }
    }
    // The same for the first and last row, with the roles of s and t exchanged.
    for (int j = 0; j <= columns; ++j) {
        const MeshVertex& first = mesh.vertices[j];
        const MeshVertex& last = mesh.vertices[rows * stride + j];
        if (!near(first.position, last.position, epsilon) ||
            !near(first.normal, last.normal, epsilon)) {
            return seamMismatch("last row", j, rows * stride + j);
        }
        if (first.texCoord.y != 0.0f || std::fabs(last.texCoord.y - 1.0f) > 1e-6f ||
            first.texCoord.x != last.texCoord.x) {
            return testing::AssertionFailure()
                   << "column " << j << ": t " << first.texCoord.y << " and " << last.texCoord.y;
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult allFinite(const MeshData& mesh) {
    for (int i = 0; i < mesh.numVertices(); ++i) {
        // Views a vertex as a plain run of floats, so a new member is covered without a change
        // here. This needs MeshVertex to hold floats alone and to be trivially copyable.
        float f[sizeof(MeshVertex) / sizeof(float)];
        std::memcpy(f, &mesh.vertices[i], sizeof f);
        for (std::size_t c = 0; c < sizeof f / sizeof(float); ++c) {
            if (!std::isfinite(f[c])) {
                return testing::AssertionFailure()
                       << "vertex " << i << " float " << c << " is " << f[c];
            }
        }
    }
    return testing::AssertionSuccess();
}
