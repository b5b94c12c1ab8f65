#pragma once

// Helpers for the GL tests of GlslProgram: shader sources that compile on any
// 4.2 core context, and a scratch directory for shader and binary files.

#include <string>

// A vertex and a fragment shader that link together.
extern const char* const goodVertexSource;
extern const char* const goodFragmentSource;
// A vertex shader with a syntax error.
extern const char* const brokenVertexSource;

// "--vertex\n" + vertex + "--fragment\n" + fragment.
std::string compositeOf(const std::string& vertex, const std::string& fragment);

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return dir; }
    // Writes bytes to name inside the directory and returns the file's path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string dir;
};
