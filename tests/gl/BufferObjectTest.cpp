/*
 * Drives a buffer owner on a live OpenGL context and compares its public fields with what the
 * driver answers. The object remembers the target of its latest bind, and the data calls work on
 * that target, so the usual order is create, bind, transfer data, destroy. The tests cover that
 * path, the errors raised when the bind is left out, and the release of the name by destroy() or
 * the destructor. Attribute pointers are checked by reading the settings back from a vertex array.
 */
#include "glframework/gl/BufferObject.h"

#include "tests/support/GlErrorDrain.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

using namespace glframework;

namespace {

using BufferObjectTest = GlErrorDrain;

const std::array<unsigned char, 8> pattern = {1, 2, 3, 4, 5, 6, 7, 8};

// OpenGL makes a generated name into a buffer object only at its first bind. That is why create()
// answers false here although id is already non-zero, and why glIsBuffer turns true later while ok
// keeps its earlier answer.
TEST_F(BufferObjectTest, OkIsFalseForANameThatWasNeverBound) {
    BufferObject buffer;
    EXPECT_FALSE(buffer.create());
    EXPECT_FALSE(buffer.ok);
    EXPECT_NE(0u, buffer.id);
    EXPECT_EQ(0u, buffer.target);
    buffer.bind(GL_ARRAY_BUFFER);
    EXPECT_EQ(GL_TRUE, glIsBuffer(buffer.id));
    EXPECT_FALSE(buffer.ok) << "a later bind does not update ok";
}

TEST_F(BufferObjectTest, DataOperationsRoundTripThroughTheDriver) {
    BufferObject buffer;
    buffer.create();
    buffer.bind(GL_ARRAY_BUFFER);
    buffer.setData(sizeof pattern, pattern.data(), GL_STATIC_DRAW);
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(8, size);

    const unsigned char patch[2] = {0xAA, 0xBB};
    // Offset 3 and size 2 replace the fourth and fifth bytes, 4 and 5, and leave their neighbours
    // alone.
    buffer.setSubData(3, 2, patch);
    std::array<unsigned char, 8> back{};
    buffer.getSubData(0, 8, back.data());
    EXPECT_EQ((std::array<unsigned char, 8>{1, 2, 3, 0xAA, 0xBB, 6, 7, 8}), back);

    auto* mapped = static_cast<unsigned char*>(buffer.map(GL_READ_WRITE));
    ASSERT_NE(nullptr, mapped);
    EXPECT_EQ(0xAA, mapped[3]);
    mapped[0] = 0x55;
    // The mapping must end before the next read, because OpenGL refuses getSubData on a buffer
    // that is mapped this way.
    EXPECT_TRUE(buffer.unmap());
    buffer.getSubData(0, 1, back.data());
    EXPECT_EQ(0x55, back[0]);

    buffer.unbind();
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(0, bound);
    EXPECT_EQ(static_cast<GLenum>(GL_ARRAY_BUFFER), buffer.target) << "unbind keeps the target";
}

// Without a bind the remembered target is still 0, which is no buffer target. Each error is read
// before the next call, so every operation is shown to raise its own.
TEST_F(BufferObjectTest, DataOperationsBeforeAnyBindAreRejectedWithInvalidEnum) {
    BufferObject buffer;
    buffer.create();
    unsigned char byte = 0;
    buffer.setData(1, &byte, GL_STATIC_DRAW);
    EXPECT_STREQ("GL_INVALID_ENUM", glErrorName());
    buffer.setSubData(0, 1, &byte);
    EXPECT_STREQ("GL_INVALID_ENUM", glErrorName());
    buffer.getSubData(0, 1, &byte);
    EXPECT_STREQ("GL_INVALID_ENUM", glErrorName());
    EXPECT_EQ(nullptr, buffer.map(GL_READ_ONLY));
    EXPECT_STREQ("GL_INVALID_ENUM", glErrorName());
    EXPECT_FALSE(buffer.unmap());
    EXPECT_STREQ("GL_INVALID_ENUM", glErrorName());
    buffer.unbind();
    EXPECT_STREQ("GL_INVALID_ENUM", glErrorName());
}

TEST_F(BufferObjectTest, IndexedBindsReplaceTheRememberedTarget) {
    BufferObject buffer;
    buffer.create();
    buffer.bind(GL_ARRAY_BUFFER);
    // An indexed bind also sets the generic binding of the same target, so setData below reaches
    // this buffer without a separate bind().
    buffer.bindBase(GL_ATOMIC_COUNTER_BUFFER, 0);
    EXPECT_EQ(static_cast<GLenum>(GL_ATOMIC_COUNTER_BUFFER), buffer.target);
    const unsigned counters[4] = {0, 0, 0, 0};
    buffer.setData(sizeof counters, counters, GL_DYNAMIC_DRAW);
    GLint generic = 0;
    glGetIntegerv(GL_ATOMIC_COUNTER_BUFFER_BINDING, &generic);
    EXPECT_EQ(static_cast<GLint>(buffer.id), generic);

    // The range covers the whole 16-byte store made by setData above; binding to another target
    // does not change the contents.
    buffer.bindRange(GL_UNIFORM_BUFFER, 1, 0, 16);
    EXPECT_EQ(static_cast<GLenum>(GL_UNIFORM_BUFFER), buffer.target);
    GLint indexed = 0;
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 1, &indexed);
    EXPECT_EQ(static_cast<GLint>(buffer.id), indexed);
    const unsigned value = 0xDEADBEEF;
    // Bytes 4 to 7 lie inside the 16-byte store, in the place of the second counter.
    buffer.setSubData(4, 4, &value);
    unsigned back = 0;
    buffer.getSubData(4, 4, &back);
    EXPECT_EQ(value, back);
}

TEST_F(BufferObjectTest, DestroyTwiceDeletesTheNameOnce) {
    BufferObject buffer;
    buffer.create();
    buffer.bind(GL_ARRAY_BUFFER);
    // destroy() sets id to 0, so the name is kept here to ask the driver about it afterwards.
    const GLuint name = buffer.id;
    buffer.destroy();
    EXPECT_EQ(GL_FALSE, glIsBuffer(name));
    EXPECT_EQ(0u, buffer.id);
    EXPECT_EQ(0u, buffer.target);
    EXPECT_FALSE(buffer.ok);
    // The second call finds id already 0 and has no name left to delete.
    buffer.destroy();
    EXPECT_EQ(0u, buffer.id);
}

TEST_F(BufferObjectTest, DestructorDeletesTheName) {
    // Declared outside the inner block so that the name outlives the object and can be checked
    // after its destructor has run.
    GLuint name = 0;
    {
        BufferObject buffer;
        buffer.create();
        buffer.bind(GL_ARRAY_BUFFER);
        name = buffer.id;
        ASSERT_EQ(GL_TRUE, glIsBuffer(name));
    }
    EXPECT_EQ(GL_FALSE, glIsBuffer(name));
}

TEST_F(BufferObjectTest, SetAttribPointerPassesArgumentsInTheGlOrder) {
    GLuint vao = 0;
    // A core context has no default vertex array, so one must be bound before attribute settings
    // can be made.
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    BufferObject buffer;
    buffer.create();
    buffer.bind(GL_ARRAY_BUFFER);
    buffer.setData(64, nullptr, GL_STATIC_DRAW);
    // Stride and offset come before the type here, unlike in glVertexAttribPointer. The values all
    // differ, so a swapped pair shows up in the queries below.
    BufferObject::setAttribPointer(2, 3, 56, 12, GL_UNSIGNED_BYTE, true);

    GLint value = 0;
    const std::array<std::pair<GLenum, GLint>, 5> expected = {{
        {GL_VERTEX_ATTRIB_ARRAY_SIZE, 3},
        {GL_VERTEX_ATTRIB_ARRAY_STRIDE, 56},
        {GL_VERTEX_ATTRIB_ARRAY_TYPE, GL_UNSIGNED_BYTE},
        {GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, GL_TRUE},
        {GL_VERTEX_ATTRIB_ARRAY_ENABLED, GL_TRUE},
    }};
    for (const auto& [parameter, want] : expected) {
        glGetVertexAttribiv(2, parameter, &value);
        EXPECT_EQ(want, value) << "parameter 0x" << std::hex << parameter;
    }
    void* offset = nullptr;
    glGetVertexAttribPointerv(2, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
    // With a buffer bound, the attribute pointer is a byte offset into it, so the driver hands
    // back 12 as an address.
    EXPECT_EQ(12u, reinterpret_cast<std::uintptr_t>(offset));
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
}

TEST_F(BufferObjectTest, BufferObjectsAreSupported) {
    EXPECT_TRUE(BufferObject::isSupported());
}

} // namespace
