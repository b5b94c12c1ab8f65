#pragma once

// Shader objects compiled from plain sources and linked on request, for
// checks that GlslProgram's composite loaders do not make: a stage alone, a
// compute stage, stages from several files. Needs a current OpenGL context.

#include "glframework/gl/GlHeaders.h"

#include <string>
#include <vector>

class StageCompiler {
public:
    StageCompiler() = default;
    // Deletes every shader object it compiled.
    ~StageCompiler();
    StageCompiler(const StageCompiler&) = delete;
    StageCompiler& operator=(const StageCompiler&) = delete;

    // Compiles `length` bytes at `text` as one shader of `type` and keeps it
    // for link. Appends the driver's info log to `log` (warnings too); true
    // when it compiled. An OpenGL error fails it, its name in `glError`.
    bool compile(GLenum type, const char* text, int length, std::string& log, std::string& glError);

    // Links every shader compiled so far into one program, which is deleted
    // again; appends the program's info log to `log`. True when it linked.
    bool link(std::string& log, std::string& glError);

private:
    std::vector<GLuint> shaders;
};

// Whether the current context compiles compute shaders: OpenGL 4.3 or
// ARB_compute_shader. `version` becomes the context's "MAJOR.MINOR".
bool contextCompilesCompute(std::string& version);
