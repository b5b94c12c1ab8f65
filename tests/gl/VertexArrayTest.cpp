/*
 * Checks the vertex array owner against the driver's own state: the current binding and whether a
 * name still exists. The tests bind before asking about a name, because glIsVertexArray is false
 * for a generated name that was never bound.
 */
#include "glframework/gl/VertexArray.h"

#include "tests/support/GlErrorDrain.h"

#include <gtest/gtest.h>

using namespace glframework;

namespace {

using VertexArrayTest = GlErrorDrain;

GLint boundVertexArray() {
    GLint bound = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    return bound;
}

TEST_F(VertexArrayTest, BindAndUnbindChangeTheDriversBinding) {
    VertexArray array;
    array.create();
    ASSERT_NE(0u, array.id);
    array.bind();
    EXPECT_EQ(static_cast<GLint>(array.id), boundVertexArray());
    EXPECT_EQ(GL_TRUE, glIsVertexArray(array.id));
    array.unbind();
    EXPECT_EQ(0, boundVertexArray());
}

TEST_F(VertexArrayTest, UnbindClearsABindingMadeElsewhere) {
    VertexArray mine;
    VertexArray other;
    other.create();
    other.bind();
    // This object never had a name, so its unbind must clear whatever is bound, not just its own
    // array.
    mine.unbind();
    EXPECT_EQ(0, boundVertexArray());
}

TEST_F(VertexArrayTest, BindOnAnEmptyObjectBindsVertexArrayZero) {
    VertexArray named;
    named.create();
    // Makes the binding non-zero first, so the zero found below comes from the empty object's
    // bind.
    named.bind();
    VertexArray empty;
    empty.bind();
    EXPECT_EQ(0, boundVertexArray());
}

TEST_F(VertexArrayTest, DestroyTwiceDeletesTheNameOnce) {
    VertexArray array;
    array.create();
    array.bind();
    const GLuint name = array.id;
    array.destroy();
    EXPECT_EQ(GL_FALSE, glIsVertexArray(name));
    EXPECT_EQ(0u, array.id);
    array.destroy();
    EXPECT_EQ(0u, array.id);
}

TEST_F(VertexArrayTest, DestructorDeletesTheName) {
    GLuint name = 0;
    {
        VertexArray array;
        array.create();
        array.bind();
        array.unbind();
        // Copied out because the object is gone when GL is asked.
        name = array.id;
    }
    EXPECT_EQ(GL_FALSE, glIsVertexArray(name));
}

} // namespace
