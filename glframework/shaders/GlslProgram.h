#pragma once

#include "glframework/gl/GlHeaders.h"
#include "glframework/math/Mat3.h"
#include "glframework/math/Mat4.h"
#include "glframework/math/Vector.h"
#include "glframework/shaders/ShaderDiagnostics.h"

#include <string>
#include <vector>

namespace glframework {

class DataBuffer;

// One OpenGL program object and up to five shader objects, with an
// append-only text log of everything that happened while they were built.
//
// Failures are reported by the result (false or null) and explained only by
// text appended to the log: every message of the program's own ends in "\n",
// OpenGL error names are appended bare. Nothing is printed, nothing thrown.
// A null C string where a name or source is expected is such a failure too:
// one log line names the operation, and no OpenGL call is made.
//
// Matrices are stored row-major; setUniformMat3/setUniformMat4 upload them
// with the transpose flag GL_TRUE, so a shader sees the same matrices and
// computes M*v exactly as the application's matrix code does.
//
// Every operation calls OpenGL: use and destroy the object on the thread that
// holds its context, while that context exists. Not copyable: a copy would
// delete the same OpenGL objects twice.
class GlslProgram {
public:
    GLuint program = 0; // 0 = none yet
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
    GLuint geometryShader = 0;
    GLuint tessControlShader = 0;
    GLuint tessEvalShader = 0;
    bool ok = false;       // linked (or made separable) and usable
    bool needsLink = true; // stages or link-time bindings changed since the last link
    std::string glError;   // name of the last OpenGL error caught by checkGlError
    std::string log;
    bool separate = false; // made by loadSeparate

    GlslProgram() = default;
    ~GlslProgram();
    GlslProgram(const GlslProgram&) = delete;
    GlslProgram& operator=(const GlslProgram&) = delete;

    // Lifecycle and log (GlslProgram.cpp).
    void clear();
    /// Exchanges everything with `other`: the OpenGL names, the flags, the log
    /// and the diagnostics. Neither program is deleted, so a program built
    /// aside can take the place of one in use, and the old one goes with `other`.
    void swap(GlslProgram& other);
    bool compileShader(GLuint shader, DataBuffer* source);
    bool link();
    bool isLinked();
    bool checkGlError();
    void appendShaderLog(GLuint shader);
    void appendProgramLog(GLuint programName);
    std::string logText() const;
    /// The diagnostics of the last composite load (loadComposite and its
    /// siblings), at lines of the composite file: the format's warnings first,
    /// then the driver's messages of each stage in compile order and of the link,
    /// and an error for a step that failed without a message of its own (an
    /// OpenGL error, or a log in a form not recognised); for a file that cannot
    /// be read or is empty, that one error. Empty before the first
    /// composite load; the other loaders leave it alone. The log is unchanged by it.
    const std::vector<ShaderDiagnostic>& diagnostics() const { return diagnosticList; }
    void bind();
    void unbind();

    // Program binaries (GlslProgramBinary.cpp). The file holds the driver's
    // bytes only; the caller keeps the format and hands it back when loading.
    DataBuffer* programBinary(GLenum* format); // caller owns the result
    bool saveProgramBinary(const char* fileName, GLenum* format);
    bool loadProgramBinary(DataBuffer* buffer, GLenum format);
    bool loadProgramBinaryFile(const char* fileName, GLenum format);

    // Loaders (GlslProgramLoaders.cpp).
    bool loadComposite(const std::string& fileName);
    bool loadCompositeSource(const std::string& source);
    bool loadCompositeBuffer(DataBuffer& buffer);
    bool loadShader(DataBuffer* source, GLenum type);
    bool loadShaderFile(const char* fileName, GLenum type);
    bool loadShaders(const char* vertexFileName, const char* fragmentFileName);
    bool loadShaderBuffers(DataBuffer* vertexSource, DataBuffer* fragmentSource);
    bool loadSeparate(GLenum type, DataBuffer* source);
    bool loadSeparateFile(GLenum type, const std::string& fileName);

    // Uniforms by name: false (and no further OpenGL call) when the name is not
    // an active uniform. The location is looked up on every call; the value
    // goes to the program current in the context, so bind first.
    bool setUniformFloat(const char* name, float value);
    bool setUniformInt(const char* name, int value);
    bool setUniformUInt(const char* name, unsigned int value);
    bool setUniformVec2(const char* name, const Vec2& value);
    bool setUniformVec3(const char* name, const Vec3& value);
    bool setUniformVec4(const char* name, const Vec4& value);
    bool setUniformMat3(const char* name, const Mat3& value);
    bool setUniformMat4(const char* name, const Mat4& value);
    // 16 floats in OpenGL's column order (the first four are the first column).
    bool setUniformMat4Floats(const char* name, const float* value);
    bool setUniformIntChecked(const char* name, int value);

    // Uniforms by location: no lookup. Location -1 is passed on and OpenGL
    // ignores it, so these return true; only setUniformIntChecked tests it.
    bool setUniformFloat(GLint location, float value);
    bool setUniformInt(GLint location, int value);
    bool setUniformUInt(GLint location, unsigned int value);
    bool setUniformVec2(GLint location, const Vec2& value);
    bool setUniformVec3(GLint location, const Vec3& value);
    bool setUniformVec4(GLint location, const Vec4& value);
    bool setUniformIntChecked(GLint location, int value);

    GLint uniformLocation(const char* name);
    // The first four floats of the uniform's value; components the uniform
    // does not have are 0, and (0, 0, 0, 0) when the name is not found.
    Vec4 uniformVec4(const char* name);

    // Uniform blocks. The integer queries return -1 when OpenGL rejects them.
    GLuint uniformBlockIndex(const char* name);
    GLint uniformBlockSize(GLuint blockIndex);
    GLint uniformBlockBinding(GLuint blockIndex);
    GLint uniformBlockActiveUniforms(GLuint blockIndex);
    bool uniformBlockMember(const char* name, GLint* offset, GLint* size);
    void bindUniformBlock(GLuint blockIndex, GLuint bindingPoint);

    // Fragment outputs and feedback varyings take effect at the next link.
    bool bindFragOutput(const char* name, GLuint colorNumber);
    bool bindFragOutputIndexed(const char* name, GLuint colorNumber, GLuint index);
    // Names separated by runs of space, comma or semicolon; no length limit.
    void setFeedbackVaryings(const char* names, GLenum bufferMode);

    // Vertex attributes: the pointer reads from the buffer bound to
    // GL_ARRAY_BUFFER now, and the bound vertex array records it.
    GLint attribLocation(const char* name);
    bool setAttribPtr(const char* name, GLint numComponents, GLsizei stride, const void* offset,
                      GLenum type, bool normalized);
    bool setAttribPtr(GLint location, GLint numComponents, GLsizei stride, const void* offset,
                      GLenum type, bool normalized);

    // Stage queries. The geometry queries return -1 when OpenGL rejects them,
    // tessControlOutputVertices returns 0 then.
    GLint geometryVerticesOut();
    GLint geometryInputType();
    GLint geometryOutputType();
    GLint tessControlOutputVertices();

private:
    // The text that `step` appends to the log, read as the driver's messages of
    // `source`; an error diagnostic when the step fails without one.
    template <typename Step>
    bool diagnose(const DriverLogSource& source, const char* what, Step step);
    void appendInfoLog(GLuint object, PFNGLGETSHADERIVPROC getParameter,
                       PFNGLGETSHADERINFOLOGPROC getInfoLog);
    GLint programParameter(GLenum name, GLint rejected);
    GLint uniformBlockParameter(GLuint blockIndex, GLenum name);

    std::vector<ShaderDiagnostic> diagnosticList;
    unsigned glErrorsCaught = 0; // OpenGL errors checkGlError has caught, ever
};

} // namespace glframework
