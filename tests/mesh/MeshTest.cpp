// The Mesh through the real GPU path: uploads read back, the recorded vertex
// layout, the first-normal test and drawing.

#include "glframework/mesh/Mesh.h"

#include "glframework/mesh/Shapes.h"
#include "glframework/mesh/data/MeshNormals.h"
#include "tests/mesh/GlMeshFixture.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/MathExpect.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

using namespace glframework;

namespace {

// The -1 start value survives a query that GL rejects, and no object name or binding equals it, so
// a failed query cannot pass for an expected 0.
GLint integer(GLenum name) {
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

// Compares the raw bytes of a buffer read back with a CPU array, so even a float differing in its
// last bit fails. The first difference is reported with its record: for 56-byte vertices, byte 130
// lies in record 130 / 56 = 2.
template <class T>
testing::AssertionResult holdsBytesOf(const std::vector<unsigned char>& bytes,
                                      const MeshArray<T>& array) {
    const std::size_t size = array.size() * sizeof(T);
    // Sizes are compared first because the loop below indexes both arrays up to `size`.
    if (bytes.size() != size) {
        return testing::AssertionFailure()
               << "buffer holds " << bytes.size() << " bytes, not " << size;
    }
    const unsigned char* expected = reinterpret_cast<const unsigned char*>(array.data());
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != expected[i]) {
            return testing::AssertionFailure()
                   << "byte " << i << " (record " << i / sizeof(T) << ") is " << int(bytes[i])
                   << ", not " << int(expected[i]);
        }
    }
    return testing::AssertionSuccess();
}

Vec3 bowl(const Vec2& uv) {
    return Vec3(uv.x, uv.y, uv.x * uv.x + uv.y * uv.y);
}

// The parametric generator leaves its normals zero and the Mesh constructor fills them in. The
// expected data therefore has to go through the same computeNormals call, with the same ranges and
// step counts as the upload case, or the byte comparison fails.
MeshData parametricWithNormals() {
    MeshData data = parametricSurfaceData(-1, 1, -1, 1, 5, 4, bowl);
    computeNormals(data.vertices.data(), data.faces.data(), data.numVertices(),
                   data.numTriangles());
    return data;
}

// Each generator against the arrays of its GL-free half; the knot's leading
// values are nonsense on purpose, since they are ignored.
struct UploadCase {
    const char* name;
    // Returns a mesh the caller owns; the tests put it straight into a unique_ptr. The lambdas
    // capture nothing, which is what lets them convert to plain function pointers.
    Mesh* (*make)();
    MeshData (*expected)();
};

// Both lambdas of an entry need the same shape arguments, since the second one defines what the
// first must upload. A change to one side has to be repeated on the other.
const UploadCase kUploads[] = {
    {"torus", [] { return makeTorus(2, 4, 30, 30); }, [] { return torusData(2, 4, 30, 30); }},
    {"sphere", [] { return makeSphere(Vec3(1, 0, 0), 2, 5, 7); },
     [] { return sphereData(Vec3(1, 0, 0), 2, 5, 7); }},
    {"quad", [] { return makeQuad(Vec3(0.0f), Vec3(2, 0, 0), Vec3(0, 3, 0)); },
     [] { return quadData(Vec3(0.0f), Vec3(2, 0, 0), Vec3(0, 3, 0)); }},
    {"box", [] { return makeBox(Vec3(0.0f), Vec3(1, 2, 3), nullptr, true); },
     [] { return boxData(Vec3(0.0f), Vec3(1, 2, 3), nullptr, true); }},
    {"knot", [] { return makeKnot(-1e9f, 42.0f, 60, 20); }, [] { return knotData(60, 20); }},
    {"parametric surface, normals computed on construction",
     [] { return makeParametricSurface(-1, 1, -1, 1, 5, 4, bowl); }, parametricWithNormals},
};

TEST(MeshUpload, GeneratorsUploadExactlyTheirArrays) {
    for (const UploadCase& c : kUploads) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Mesh> mesh(c.make());
        const MeshData expected = c.expected();
        EXPECT_EQ(mesh->numVertices, expected.numVertices());
        EXPECT_EQ(mesh->numTriangles, expected.numTriangles());
        EXPECT_EQ(mesh->name, "");
        EXPECT_TRUE(holdsBytesOf(readWholeBuffer(mesh->vertexBuffer.id), expected.vertices));
        EXPECT_TRUE(holdsBytesOf(readWholeBuffer(mesh->indexBuffer.id), expected.faces));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// The 30 x 30 torus repeats its seam row and column: 31 * 31 = 961 vertices of 56 bytes give
// 53816. Its 2 * 30 * 30 = 1800 triangles of three 4-byte indices give 21600.
TEST(MeshUpload, DemoTorusBufferSizes) {
    const std::unique_ptr<Mesh> torus(makeTorus(2, 4, 30, 30));
    EXPECT_EQ(readWholeBuffer(torus->vertexBuffer.id).size(), 53816u);
    EXPECT_EQ(readWholeBuffer(torus->indexBuffer.id).size(), 21600u);
}

struct Attribute {
    GLuint location;
    GLint components;
    // Byte offset inside one vertex record. Each offset is the previous one plus its components
    // times 4: 0, 12, 20, 32, 44, and 44 + 12 = 56 is the stride.
    std::uintptr_t offset;
};

TEST(MeshLayout, VertexArrayRecordsFiveAttributesAndTheIndexBuffer) {
    const std::unique_ptr<Mesh> mesh(makeTorus(2, 4, 6, 5));
    // These two queries come before the test binds anything, so they see the state the constructor
    // left: no vertex array bound, but the vertex buffer still bound to GL_ARRAY_BUFFER.
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING), 0);
    EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(mesh->vertexBuffer.id));

    // The index buffer binding and the attribute settings belong to the vertex array object, so
    // they can be read only while it is bound. The GL_ARRAY_BUFFER binding above is context state
    // and needs no such bind.
    glBindVertexArray(mesh->vertexArray.id);
    EXPECT_EQ(integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), static_cast<GLint>(mesh->indexBuffer.id));
    const Attribute attributes[] = {{0, 3, 0}, {1, 2, 12}, {2, 3, 20}, {3, 3, 32}, {4, 3, 44}};
    for (const Attribute& a : attributes) {
        SCOPED_TRACE(a.location);
        GLint value = -1;
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &value);
        EXPECT_EQ(value, a.components);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &value);
        EXPECT_EQ(value, 56);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &value);
        EXPECT_EQ(value, GL_FLOAT);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &value);
        EXPECT_EQ(value, GL_FALSE);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value);
        EXPECT_EQ(value, GL_TRUE);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &value);
        EXPECT_EQ(value, static_cast<GLint>(mesh->vertexBuffer.id));
        void* pointer = nullptr;
        // With a buffer attached, GL hands back the attribute's byte offset in the form of a
        // pointer; it is converted to an integer and never dereferenced.
        glGetVertexAttribPointerv(a.location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pointer), a.offset);
    }
    // Location 5 is the first one past the five attributes, so a sixth enabled by mistake shows up
    // here.
    GLint unused = -1;
    glGetVertexAttribiv(5, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &unused);
    EXPECT_EQ(unused, GL_FALSE);
    // Unbinds the array so that later tests do not start with this mesh's state.
    glBindVertexArray(0);
}

// A quad of four vertices: the first normal is (x, 0, 0), the others zero.
struct FirstNormalCase {
    float x;
    // Whether the constructor is expected to replace the normals. The cases place the limit on the
    // first normal's length between 0.03 and 0.04.
    bool computed;
};

TEST(MeshNormals, OnlyTheFirstNormalDecidesWhetherNormalsAreComputed) {
    for (const FirstNormalCase& c : {FirstNormalCase{0.0f, true}, FirstNormalCase{0.03f, true},
                                     FirstNormalCase{0.04f, false}}) {
        SCOPED_TRACE(c.x);
        MeshData quad = quadData(Vec3(0.0f), Vec3(1, 0, 0), Vec3(0, 1, 0));
        for (MeshVertex& v : quad.vertices) {
            v.normal = Vec3(0.0f);
        }
        quad.vertices[0].normal = Vec3(c.x, 0, 0);
        // The constructor may write computed normals into the array it is given, so `quad` serves
        // below as the result and not just as input.
        const Mesh mesh(quad.vertices.data(), quad.faces.data(), 4, 2);
        // The caller's array holds what the GPU got.
        EXPECT_TRUE(holdsBytesOf(readWholeBuffer(mesh.vertexBuffer.id), quad.vertices));
        if (c.computed) {
            // The quad winds clockwise: both face normals are (0, 0, -1). Vertex
            // 0 is a corner of both, and its supplied normal takes part in the sum.
            EXPECT_MATH_NEAR(quad.vertices[0].normal, normalize(Vec3(c.x, 0, -2)), 1e-6f);
            // Vertex 1 started with a zero normal, so its sum holds face normals alone and comes
            // out as exactly their direction. Vertex 0 with x = 0.03 sums to (0.03, 0, -2), about
            // (0.015, 0, -1) once normalized.
            EXPECT_MATH_NEAR(quad.vertices[1].normal, Vec3(0, 0, -1), 1e-6f);
        } else {
            // 0.04 is written out because it is the one uncomputed case in the list; another such
            // case would need c.x here.
            EXPECT_MATH_NEAR(quad.vertices[0].normal, Vec3(0.04f, 0, 0), 0.0f);
            // Vertex 1 keeps its zero normal: a usable normal on vertex 0 switches the computation
            // off for the whole mesh.
            EXPECT_MATH_NEAR(quad.vertices[1].normal, Vec3(0.0f), 0.0f);
        }
    }
}

// With a count of 0 the null arrays must not be read, not even for the first-normal test. Older
// errors are drained first so that the final glGetError speaks for this mesh alone.
TEST(MeshEmpty, NoVerticesUploadsEmptyBuffersWithoutError) {
    drainGlErrors();
    const Mesh empty(nullptr, nullptr, 0, 0);
    EXPECT_NE(empty.vertexArray.id, 0u);
    EXPECT_TRUE(readWholeBuffer(empty.vertexBuffer.id).empty());
    EXPECT_TRUE(readWholeBuffer(empty.indexBuffer.id).empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

class MeshDrawing : public OffscreenTarget {};

// Pixel centres at (i + 0.5) / 32 - 1: the quad over [-0.5, 0.5]² covers
// columns and rows 16 to 47.
TEST_F(MeshDrawing, QuadCoversItsRectangleAndLeavesVertexArrayZeroBound) {
    const std::unique_ptr<Mesh> quad(makeQuad(Vec3(-0.5f, -0.5f, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)));
    // A different vertex array is bound before drawing. Otherwise a binding of 0 afterwards could
    // simply be the one that was there before draw().
    VertexArray other;
    other.create();
    other.bind();
    quad->draw();
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING), 0);
    const std::vector<unsigned char> lit = coverage();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Column 15 has its centre at 15.5 / 32 - 1 = -0.516, outside the quad, and column 16
            // at -0.484, inside. No centre falls on an edge, so rasterization tie rules play no
            // part.
            const bool inside = x >= 16 && x < 48 && y >= 16 && y < 48;
            ASSERT_EQ(lit[y * kSize + x], inside ? 1 : 0) << "pixel " << x << ", " << y;
        }
    }
}

TEST_F(MeshDrawing, InstancedDrawOfOneEqualsPlainDraw) {
    const std::unique_ptr<Mesh> sphere(makeSphere(Vec3(0.1f, -0.2f, 0), 0.6f, 9, 13));
    sphere->draw();
    const std::vector<unsigned char> plain = coverage();
    // Without this clear the plain draw's pixels would remain, and the comparison would pass even
    // if drawInstanced drew nothing.
    clear();
    sphere->drawInstanced(1);
    EXPECT_EQ(coverage(), plain);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING), 0);
}

// Without depth testing every instance's fragments pass, so three instances at
// the same place pass three times the samples of one draw.
TEST_F(MeshDrawing, InstancedDrawRunsEveryInstance) {
    const std::unique_ptr<Mesh> box(makeBox(Vec3(-0.5f), Vec3(1.0f), nullptr, false));
    const GLuint once = samplesPassed([&] { box->draw(); });
    // Guards the next check: if one draw passed no samples, 3 * 0 would match an instanced draw
    // that does nothing either.
    EXPECT_GT(once, 0u);
    EXPECT_EQ(samplesPassed([&] { box->drawInstanced(3); }), 3 * once);
}

TEST_F(MeshDrawing, MeshWithoutTrianglesDrawsNothing) {
    // The quad spans -1 to 1 in x and y, so a triangle drawn despite the count of 0 would pass
    // samples. The face array is filled, which makes the count passed to Mesh the deciding value.
    MeshData quad = quadData(Vec3(-1.0f), Vec3(2, 0, 0), Vec3(0, 2, 0));
    Mesh mesh(quad.vertices.data(), quad.faces.data(), 4, 0);
    EXPECT_EQ(samplesPassed([&] { mesh.draw(); }), 0u);
    Mesh empty(nullptr, nullptr, 0, 0);
    EXPECT_EQ(samplesPassed([&] { empty.draw(); }), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// One refused call per generator that takes counts: null, and nothing left for
// GL to report.
TEST(MeshUpload, RefusedCountsGiveNoMesh) {
    // The counts fail for different reasons: zero or negative steps, a vertex count past int
    // (100001 * 100001 is about 10^10), or arrays over the byte cap.
    const struct {
        const char* name;
        Mesh* (*make)();
    } refused[] = {
        {"torus 100000 x 100000", [] { return makeTorus(1, 2, 100000, 100000); }},
        {"torus, negative rings", [] { return makeTorus(1, 2, -1, 8); }},
        {"sphere INT_MAX stacks", [] { return makeSphere(Vec3(0.0f), 1, INT_MAX, 3); }},
        {"sphere, no slices", [] { return makeSphere(Vec3(0.0f), 1, 3, 0); }},
        {"knot past the byte cap", [] { return makeKnot(0, 0, 5000, 5000); }},
        {"surface, no v steps", [] { return makeParametricSurface(0, 1, 0, 1, 3, 0, bowl); }},
        {"surface INT_MAX u steps",
         [] { return makeParametricSurface(0, 1, 0, 1, INT_MAX, 2, bowl); }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Mesh> mesh(c.make());
        // Refusal means a null pointer, not a Mesh with empty buffers, so callers of the
        // generators have to test the result before using it.
        EXPECT_EQ(mesh, nullptr);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

} // namespace
