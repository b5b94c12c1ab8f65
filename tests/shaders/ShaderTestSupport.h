#pragma once

// Helpers for the GL tests of GlslProgram: shader sources that compile on any
// 4.2 core context.

#include <string>

// A vertex and a fragment shader that link together.
extern const char* const goodVertexSource;
extern const char* const goodFragmentSource;
// A vertex shader with a syntax error.
extern const char* const brokenVertexSource;

// "--vertex\n" + vertex + "--fragment\n" + fragment.
std::string compositeOf(const std::string& vertex, const std::string& fragment);
