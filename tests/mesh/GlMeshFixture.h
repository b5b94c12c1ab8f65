#pragma once

// GL helpers for the mesh tests: reading buffers back and drawing into a small
// offscreen framebuffer with a trivial program compiled here.

#include "glframework/gl/GlHeaders.h"

#include <gtest/gtest.h>

#include <vector>

// The whole store of buffer `id`, read through GL_COPY_READ_BUFFER so that no
// binding the mesh relies on is touched.
std::vector<unsigned char> readWholeBuffer(GLuint id);

// A 64 x 64 RGBA colour target and a program that draws location 0's x and y
// as clip coordinates in white. Depth testing is off while a test runs.
class OffscreenTarget : public testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override;
    void TearDown() override;

    void clear();
    // One byte per pixel, row by row from the bottom: 1 where the pixel is lit.
    std::vector<unsigned char> coverage();
    // Samples that pass while `draw` runs (an occlusion query).
    template <class Draw> GLuint samplesPassed(Draw draw) {
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_SAMPLES_PASSED, query);
        draw();
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint samples = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
        glDeleteQueries(1, &query);
        return samples;
    }

private:
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    GLuint program_ = 0;
    GLint viewport_[4] = {};
    GLboolean depthTest_ = GL_FALSE;
};
