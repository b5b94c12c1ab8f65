#pragma once

#include "glframework/gl/GlHeaders.h"
#include "glframework/math/Mat3.h"
#include "glframework/math/Mat4.h"
#include "glframework/math/Vector.h"
#include "glframework/shaders/composite/ShaderDiagnostics.h"

#include <string>
#include <vector>

namespace glframework {

class DataBuffer;

/// One OpenGL program object and up to five shader objects, with an
/// append-only text log of everything that happened while they were built.
///
/// Failures are reported by the result (false or null) and explained only by
/// text appended to the log: every message of the program's own ends in "\n",
/// OpenGL error names are appended bare. Nothing is printed, nothing thrown.
/// A null C string where a name or source is expected is such a failure too:
/// one log line names the operation, and no OpenGL call is made.
///
/// Matrices are stored row-major; setUniformMat3/setUniformMat4 upload them
/// with the transpose flag GL_TRUE, so a shader sees the same matrices and
/// computes M*v exactly as the application's matrix code does.
///
/// Every operation calls OpenGL: use and destroy the object on the thread that
/// holds its context, while that context exists. Not copyable: a copy would
/// delete the same OpenGL objects twice.
class GlslProgram {
public:
    /// @name State
    /// Public as the class has always had it; change it only through the
    /// operations below.
    /// @{
    GLuint program = 0;           ///< The program object; 0 until a loader makes one.
    GLuint vertexShader = 0;      ///< The vertex shader object; 0 when none was loaded.
    GLuint fragmentShader = 0;    ///< The fragment shader object; 0 when none was loaded.
    GLuint geometryShader = 0;    ///< The geometry shader object; 0 when none was loaded.
    GLuint tessControlShader = 0; ///< The tessellation control shader object, or 0.
    GLuint tessEvalShader = 0;    ///< The tessellation evaluation shader object, or 0.
    bool ok = false;              ///< Linked (or made separable) and usable.
    bool needsLink = true;        ///< Stages or link-time bindings changed since the last link.
    std::string glError;          ///< Name of the last OpenGL error checkGlError caught.
    std::string log;              ///< The text log; read it with logText.
    bool separate = false;        ///< Made by loadSeparate.
    /// @}

    /// An empty program: no OpenGL object is made until a loader needs one.
    GlslProgram() = default;
    /// Deletes the program and shader objects (clear).
    ~GlslProgram();
    GlslProgram(const GlslProgram&) = delete;
    GlslProgram& operator=(const GlslProgram&) = delete;

    /// @name Lifecycle and log
    /// @{

    /// Deletes the program and every shader object, sets their names to 0 and
    /// clears `ok`; the log is kept. Safe to call again.
    void clear();
    /// Exchanges everything with `other`: the OpenGL names, the flags, the log
    /// and the diagnostics. Neither program is deleted, so a program built
    /// aside can take the place of one in use, and the old one goes with `other`.
    void swap(GlslProgram& other);
    /// Compiles `source` (its whole block, with an explicit length, so it needs
    /// no terminating zero) into `shader` and appends the shader's info log,
    /// warnings included. True when it compiled; false on a compile failure or
    /// an OpenGL error (whose name is appended).
    bool compileShader(GLuint shader, DataBuffer* source);
    /// Appends "Linking programs", links (asking for a retrievable binary where
    /// the driver offers program binaries), appends the program's info log and,
    /// on success, "Link successfull", then sets `ok` and clears `needsLink`.
    /// False on a link failure (`ok` keeps its value) or an OpenGL error.
    bool link();
    /// The program's GL_LINK_STATUS, queried now.
    bool isLinked();
    /// True when no OpenGL error is pending. Otherwise reads one error, stores
    /// its name in `glError`, appends the name bare to the log and returns false.
    bool checkGlError();
    /// Appends the shader's info log, when it has one.
    void appendShaderLog(GLuint shader);
    /// Appends the info log of the program `programName`, when it has one.
    void appendProgramLog(GLuint programName);
    /// A copy of the whole log: every message since the object was made.
    std::string logText() const;
    /// The diagnostics of the last composite load (loadComposite and its
    /// siblings), at lines of the composite file: the format's warnings first,
    /// then the driver's messages of each stage in compile order and of the link,
    /// and an error for a step that failed without a message of its own (an
    /// OpenGL error, or a log in a form not recognised); for a file that cannot
    /// be read or is empty, that one error. Empty before the first
    /// composite load; the other loaders leave it alone. The log is unchanged by it.
    const std::vector<ShaderDiagnostic>& diagnostics() const { return diagnosticList; }
    /// Makes the program current (glUseProgram); uniforms set by value go to it.
    void bind();
    /// Makes no program current (glUseProgram(0)).
    void unbind();
    /// @}

    /// @name Program binaries
    /// The file holds the driver's bytes only; the caller keeps the format and
    /// hands it back when loading. Failures add nothing to the log, except for a
    /// null file name.
    /// @{

    /// The linked program's binary in a new buffer the caller owns and deletes,
    /// its format in `*format`; null when there is no linked program, the driver
    /// offers no program binaries, or the memory cannot be allocated.
    DataBuffer* programBinary(GLenum* format);
    /// Writes programBinary to `fileName` (replacing it only after a complete
    /// write) and its format to `*format`; false when either step fails.
    bool saveProgramBinary(const char* fileName, GLenum* format);
    /// Hands the bytes of `buffer` from its read position to its end to the
    /// driver as a binary of `format`; true when the program is linked after it.
    /// False without a program object, without program binaries, or for a null
    /// or exhausted buffer.
    bool loadProgramBinary(DataBuffer* buffer, GLenum format);
    /// loadProgramBinary on the whole file `fileName`.
    bool loadProgramBinaryFile(const char* fileName, GLenum format);
    /// @}

    /// @name Loaders
    /// Each appends what it does to the log and returns true when the program
    /// it builds is usable.
    /// @{

    /// Builds the program from the composite shader file `fileName`: up to five
    /// stages in one file, split at marker lines ("--vertex", "--fragment",
    /// "--geometry", "--tesscontrol", "--tesseval"), compiled in that order and
    /// linked. False, with a log line naming the file, when it cannot be read
    /// or is empty. Sets diagnostics.
    bool loadComposite(const std::string& fileName);
    /// loadComposite on composite text held in memory (no file name).
    bool loadCompositeSource(const std::string& source);
    /// loadComposite on the bytes of `buffer` from its read position; the
    /// buffer is left at its end.
    bool loadCompositeBuffer(DataBuffer& buffer);
    /// Compiles `source` as a shader of `type` and attaches it, creating the
    /// program object first if there is none. A stage loaded again replaces its
    /// predecessor only once the new shader compiled; a failed compile keeps
    /// the working one attached. Does not link.
    bool loadShader(DataBuffer* source, GLenum type);
    /// loadShader on the whole file `fileName`; false, with a log line, when it
    /// cannot be read or is empty.
    bool loadShaderFile(const char* fileName, GLenum type);
    /// Builds a vertex and fragment program from two files, as
    /// loadShaderBuffers does; false when either file cannot be read, even if
    /// the other stage alone would link.
    bool loadShaders(const char* vertexFileName, const char* fragmentFileName);
    /// Loads the given stages (a null source is skipped), logging
    /// "Loading vertex shader" and "Loading fragment shader" before each, and links.
    bool loadShaderBuffers(DataBuffer* vertexSource, DataBuffer* fragmentSource);
    /// Replaces the program with a separable single-stage program of `type`
    /// made from `source` (glCreateShaderProgramv). True when it compiled and
    /// linked; once the source is read, the program it replaces is deleted
    /// whether or not the new one builds.
    bool loadSeparate(GLenum type, DataBuffer* source);
    /// loadSeparate on the whole file `fileName`.
    bool loadSeparateFile(GLenum type, const std::string& fileName);
    /// @}

    /// @name Uniforms by name
    /// False (and no further OpenGL call) when the name is not an active
    /// uniform. The location is looked up on every call; the value goes to the
    /// program current in the context, so bind first. OpenGL errors stay pending.
    /// @{

    /// A float uniform.
    bool setUniformFloat(const char* name, float value);
    /// An int or sampler uniform.
    bool setUniformInt(const char* name, int value);
    /// An unsigned int uniform.
    bool setUniformUInt(const char* name, unsigned int value);
    /// A vec2 uniform.
    bool setUniformVec2(const char* name, const Vec2& value);
    /// A vec3 uniform (through the ARB entry point where the driver has it).
    bool setUniformVec3(const char* name, const Vec3& value);
    /// A vec4 uniform (through the ARB entry point where the driver has it).
    bool setUniformVec4(const char* name, const Vec4& value);
    /// A mat3 uniform, uploaded row-major with GL_TRUE: the shader sees `value`.
    bool setUniformMat3(const char* name, const Mat3& value);
    /// A mat4 uniform, uploaded row-major with GL_TRUE: the shader sees `value`.
    bool setUniformMat4(const char* name, const Mat4& value);
    /// 16 floats in OpenGL's column order (the first four are the first column).
    bool setUniformMat4Floats(const char* name, const float* value);
    /// An int uniform, like setUniformInt.
    bool setUniformIntChecked(const char* name, int value);
    /// @}

    /// @name Uniforms by location
    /// No lookup. Location -1 is passed on and OpenGL ignores it, so these
    /// return true; only setUniformIntChecked tests it.
    /// @{

    /// A float uniform at `location`.
    bool setUniformFloat(GLint location, float value);
    /// An int or sampler uniform at `location`.
    bool setUniformInt(GLint location, int value);
    /// An unsigned int uniform at `location`.
    bool setUniformUInt(GLint location, unsigned int value);
    /// A vec2 uniform at `location`.
    bool setUniformVec2(GLint location, const Vec2& value);
    /// A vec3 uniform at `location`.
    bool setUniformVec3(GLint location, const Vec3& value);
    /// A vec4 uniform at `location`.
    bool setUniformVec4(GLint location, const Vec4& value);
    /// An int uniform at `location`; false, and no OpenGL call, for a negative location.
    bool setUniformIntChecked(GLint location, int value);
    /// @}

    /// The location of the uniform `name` in this program; -1 when it is not
    /// an active uniform.
    GLint uniformLocation(const char* name);
    /// The first four floats of the uniform's value; components the uniform
    /// does not have are 0, and (0, 0, 0, 0) when the name is not found.
    Vec4 uniformVec4(const char* name);

    /// @name Uniform blocks
    /// The integer queries return -1 when OpenGL rejects them: 0 is a real
    /// size and a real binding point.
    /// @{

    /// The index of the uniform block `name`; GL_INVALID_INDEX when there is none.
    GLuint uniformBlockIndex(const char* name);
    /// The block's data size in bytes (GL_UNIFORM_BLOCK_DATA_SIZE).
    GLint uniformBlockSize(GLuint blockIndex);
    /// The block's binding point (GL_UNIFORM_BLOCK_BINDING).
    GLint uniformBlockBinding(GLuint blockIndex);
    /// How many active uniforms the block has (GL_UNIFORM_BLOCK_ACTIVE_UNIFORMS).
    GLint uniformBlockActiveUniforms(GLuint blockIndex);
    /// The byte offset in its block and the array size of the uniform `name`,
    /// in `*offset` and `*size`; false, writing neither, when there is no such
    /// uniform.
    bool uniformBlockMember(const char* name, GLint* offset, GLint* size);
    /// Binds the block to uniform buffer binding point `bindingPoint`.
    void bindUniformBlock(GLuint blockIndex, GLuint bindingPoint);
    /// @}

    /// @name Fragment outputs and feedback varyings
    /// They take effect at the next link.
    /// @{

    /// Binds the fragment output `name` to colour number `colorNumber`.
    bool bindFragOutput(const char* name, GLuint colorNumber);
    /// Binds the fragment output `name` to colour number `colorNumber` and
    /// blending index `index` (dual-source blending).
    bool bindFragOutputIndexed(const char* name, GLuint colorNumber, GLuint index);
    /// Declares the transform feedback varyings: names separated by runs of
    /// space, comma or semicolon; no limit on their length or number.
    void setFeedbackVaryings(const char* names, GLenum bufferMode);
    /// @}

    /// @name Vertex attributes
    /// The pointer reads from the buffer bound to GL_ARRAY_BUFFER now, and the
    /// bound vertex array records it.
    /// @{

    /// The location of the vertex attribute `name`; -1 when it is not active.
    GLint attribLocation(const char* name);
    /// Points the attribute `name` at the bound buffer and enables it; false
    /// when it is not an active attribute. Note the argument order: stride and
    /// offset come before the component type and the normalized flag.
    bool setAttribPtr(const char* name, GLint numComponents, GLsizei stride, const void* offset,
                      GLenum type, bool normalized);
    /// The same for the attribute at `location`; false for a negative location.
    bool setAttribPtr(GLint location, GLint numComponents, GLsizei stride, const void* offset,
                      GLenum type, bool normalized);
    /// @}

    /// @name Stage queries
    /// The geometry queries return -1 when OpenGL rejects them,
    /// tessControlOutputVertices returns 0 then. A rejected query leaves its
    /// OpenGL error pending.
    /// @{

    /// The geometry stage's max_vertices (GL_GEOMETRY_VERTICES_OUT).
    GLint geometryVerticesOut();
    /// The geometry stage's input primitive, for example GL_TRIANGLES.
    GLint geometryInputType();
    /// The geometry stage's output primitive, for example GL_LINE_STRIP.
    GLint geometryOutputType();
    /// The tessellation control stage's output patch size (its "vertices = n").
    GLint tessControlOutputVertices();
    /// @}

private:
    /// The text that `step` appends to the log, read as the driver's messages of
    /// `source`; an error diagnostic when the step fails without one.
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
