#include "glframework/shaders/GlslProgram.h"
#include "glframework/shaders/composite/CompositeFormatWarnings.h"
#include "glframework/shaders/composite/CompositeSections.h"
#include "glframework/shaders/detail/NullArgument.h"
#include "glframework/util/DataBuffer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace glframework {

namespace {

// The five stages in compile order, indexed like CompositeStage.
struct StageInfo {
    GLenum type;
    const char* logLine;
    GLuint GlslProgram::*field;
};

const StageInfo stageTable[kCompositeStageCount] = {
    {GL_VERTEX_SHADER, "Loading vertex shader.\n", &GlslProgram::vertexShader},
    {GL_FRAGMENT_SHADER, "Loading fragment shader.\n", &GlslProgram::fragmentShader},
    {GL_GEOMETRY_SHADER, "Loading geometry shader.\n", &GlslProgram::geometryShader},
    // "tesselation" is the spelling the log has always used; log readers match it.
    {GL_TESS_CONTROL_SHADER, "Loading tesselation control shader.\n",
     &GlslProgram::tessControlShader},
    {GL_TESS_EVALUATION_SHADER, "Loading tesselation evaluation shader.\n",
     &GlslProgram::tessEvalShader},
};

const StageInfo* stageOfType(GLenum type) {
    for (const StageInfo& stage : stageTable) {
        if (stage.type == type) {
            return &stage;
        }
    }
    return nullptr;
}

// Detaches and deletes every shader of `type` attached to `program` but
// `kept`, and deletes `predecessor`, the name the stage's field held before,
// when it was not among them. The attached ones are the predecessor and any
// shader left attached by failed reloads of the stage (flagged for deletion
// already); a predecessor whose compile failed, or one left from a program
// that loadSeparate replaced, is attached to nothing, and detaching it would
// raise an error that fails the stage now being loaded.
void detachStage(GLuint program, GLenum type, GLuint kept, GLuint predecessor) {
    GLint count = 0;
    glGetProgramiv(program, GL_ATTACHED_SHADERS, &count);
    std::vector<GLuint> attached(static_cast<size_t>(std::max(count, 0)));
    glGetAttachedShaders(program, count, nullptr, attached.data());
    bool predecessorAttached = false;
    for (GLuint shader : attached) {
        GLint shaderType = 0;
        glGetShaderiv(shader, GL_SHADER_TYPE, &shaderType);
        if (shader == kept || static_cast<GLenum>(shaderType) != type) {
            continue;
        }
        predecessorAttached = predecessorAttached || shader == predecessor;
        glDeleteShader(shader); // only flagged while attached: it goes when detached
        glDetachShader(program, shader);
    }
    if (!predecessorAttached) {
        glDeleteShader(predecessor); // name 0 is ignored
    }
}

// A buffer from a file is usable for loading only when it holds a byte.
bool holdsBytes(const DataBuffer& buffer) {
    return buffer.isOk() && buffer.getLength() >= 1;
}

// After a loader's error line: what the name was, when it was not a regular
// file and so was never opened ("f is a FIFO, not a regular file").
void appendReadRefusal(std::string& log, const DataBuffer& buffer) {
    if (!buffer.getReadRefusal().empty()) {
        log += buffer.getReadRefusal() + "\n";
    }
}

// Moves the buffer's read position to its end. DataBuffer has no seek, and
// the splitter finds lines without the line reader, so the remaining bytes
// are consumed in chunks.
void skipToEnd(DataBuffer& buffer) {
    unsigned char chunk[4096];
    while (buffer.read(chunk, sizeof chunk) > 0) {
    }
}

constexpr const char* kNoStage = "no shader stage found";

// Makes the format's warning that the text has no stage the load's error, or
// adds that error where the warning is not among the diagnostics (a file
// whose markers have empty sections holds stages that give no section).
void noStageIsTheError(std::vector<ShaderDiagnostic>& diagnostics, const std::string& file) {
    for (ShaderDiagnostic& d : diagnostics) {
        if (d.stage == CompositeStage::none && d.line == 0 && d.message == kNoStage) {
            d.severity = DiagnosticSeverity::error;
            return;
        }
    }
    diagnostics.push_back({file, 0, 0, CompositeStage::none, DiagnosticSeverity::error, kNoStage});
}

} // namespace

bool GlslProgram::loadComposite(const std::string& fileName) {
    DataBuffer buffer(fileName);
    if (!holdsBytes(buffer)) {
        // The caller's name, untranslated, so the message matches what they wrote.
        log += "Error loading shader from " + fileName + "\n";
        appendReadRefusal(log, buffer);
        const std::string& refusal = buffer.getReadRefusal();
        diagnosticList = {{fileName, 0, 0, CompositeStage::none, DiagnosticSeverity::error,
                           refusal.empty() ? "the file is missing, unreadable or empty" : refusal}};
        return false;
    }
    return loadCompositeBuffer(buffer);
}

bool GlslProgram::loadCompositeSource(const std::string& source) {
    // The buffer spans the characters only, not the terminating zero: sources
    // reach OpenGL with explicit lengths, so the last stage needs no zero byte.
    // The buffer only reads, so the const_cast changes nothing.
    DataBuffer buffer(const_cast<char*>(source.data()), static_cast<int>(source.size()));
    return loadCompositeBuffer(buffer);
}

bool GlslProgram::loadCompositeBuffer(DataBuffer& buffer) {
    // An error left pending by earlier work is not blamed on this load.
    glGetError();
    log += "Started loading composite shader from " + buffer.getFileName() + "\n";

    const int begin = buffer.getPos();
    const int end = buffer.getLength();
    const unsigned char* data = static_cast<const unsigned char*>(buffer.getPtr(0));
    const CompositeSections sections =
        data ? splitCompositeSections(data, begin, end) : CompositeSections{};
    skipToEnd(buffer);
    const std::string& file = buffer.getFileName();
    diagnosticList = compositeFormatWarnings(data, begin, data ? end : begin, file);

    for (int stage = 0; stage < kCompositeStageCount; ++stage) {
        const SectionRange& range = sections[stage];
        if (range.isEmpty()) {
            continue;
        }
        // A view into the caller's bytes: nothing is copied.
        DataBuffer section(const_cast<unsigned char*>(data) + range.start, range.end - range.start);
        const DriverLogSource source{file, static_cast<CompositeStage>(stage),
                                     compositeLineAt(data, range.start)};
        const std::string what =
            std::string("compiling the ") + compositeStageKeywords[stage] + " shader";
        if (!diagnose(source, what.c_str(),
                      [&] { return loadShader(&section, stageTable[stage].type); })) {
            return false; // later stages are not created, nothing is linked
        }
    }
    if (std::all_of(sections.begin(), sections.end(),
                    [](const SectionRange& range) { return range.isEmpty(); })) {
        // The log keeps its shape (the link of a program that was never
        // created, and the OpenGL error name that raises), but the reason the
        // user is told is the file's own: the format's "no shader stage found"
        // becomes the error, instead of an OpenGL error that explains nothing.
        const bool succeeded = link();
        noStageIsTheError(diagnosticList, file);
        return succeeded;
    }
    return diagnose(DriverLogSource{file, CompositeStage::none, 0}, "linking the program",
                    [&] { return link(); });
}

template <typename Step>
bool GlslProgram::diagnose(const DriverLogSource& source, const char* what, Step step) {
    const size_t logBefore = log.size();
    const unsigned errorsBefore = glErrorsCaught;
    const size_t diagnosticsBefore = diagnosticList.size();
    const bool succeeded = step();
    for (ShaderDiagnostic& d : mapDriverLog(log.substr(logBefore), source)) {
        diagnosticList.push_back(std::move(d));
    }
    const bool explained =
        std::any_of(diagnosticList.begin() + static_cast<std::ptrdiff_t>(diagnosticsBefore),
                    diagnosticList.end(), [](const ShaderDiagnostic& d) {
                        return d.severity == DiagnosticSeverity::error;
                    });
    if (!succeeded && !explained) {
        std::string message =
            glErrorsCaught != errorsBefore
                ? "OpenGL error " + glError + " while " + what
                : std::string(what) + " failed; the driver's message is in the log";
        diagnosticList.push_back(
            {source.file, 0, 0, source.stage, DiagnosticSeverity::error, std::move(message)});
    }
    return succeeded;
}

bool GlslProgram::loadShader(DataBuffer* source, GLenum type) {
    if (program == 0) {
        program = glCreateProgram();
    }
    if (!checkGlError()) {
        return false;
    }
    const GLuint shader = glCreateShader(type);
    const StageInfo* stage = stageOfType(type);
    if (stage == nullptr) {
        // OpenGL refused the type: its error stays pending for the next check.
        log += "Unknown shader type.\n";
        return false;
    }
    log += stage->logLine;
    GLuint& field = this->*(stage->field);
    const GLuint predecessor = field;
    field = shader;
    if (!compileShader(shader, source)) {
        // The working predecessor stays attached, so a relink builds the same
        // program as before; flagged for deletion, it goes with the program.
        // A predecessor that was never attached is deleted now.
        glDeleteShader(predecessor);
        return false; // the failed name stays in its field; clear releases it
    }
    glAttachShader(program, shader);
    // Only now is the stage replaced: two shaders of one stage attached together
    // would not link, and the old ones would leak.
    detachStage(program, type, shader, predecessor);
    needsLink = true;
    return true;
}

bool GlslProgram::loadShaderFile(const char* fileName, GLenum type) {
    if (detail::refuseNull(fileName, log, "loadShaderFile", "file name")) {
        return false;
    }
    DataBuffer buffer(fileName);
    if (!holdsBytes(buffer)) {
        log += std::string("Error loading shader from ") + fileName + "\n";
        appendReadRefusal(log, buffer);
        return false;
    }
    return loadShader(&buffer, type);
}

bool GlslProgram::loadShaders(const char* vertexFileName, const char* fragmentFileName) {
    ok = false;
    const bool vertexNull =
        detail::refuseNull(vertexFileName, log, "loadShaders", "vertex file name");
    const bool fragmentNull =
        detail::refuseNull(fragmentFileName, log, "loadShaders", "fragment file name");
    if (vertexNull || fragmentNull) {
        return false;
    }
    DataBuffer vertex(vertexFileName);
    DataBuffer* vertexSource = holdsBytes(vertex) ? &vertex : nullptr;
    if (!vertexSource) {
        log += std::string("Error loading vertex shader ") + vertexFileName + "\n";
        appendReadRefusal(log, vertex);
    }
    DataBuffer fragment(fragmentFileName);
    DataBuffer* fragmentSource = holdsBytes(fragment) ? &fragment : nullptr;
    if (!fragmentSource) {
        log += std::string("Error loading fragment shader ") + fragmentFileName + "\n";
        appendReadRefusal(log, fragment);
    }
    const bool built = loadShaderBuffers(vertexSource, fragmentSource);
    // A missing file fails the build on either side, even when the other
    // stage alone would link: the caller asked for both, so the program is
    // not usable either.
    ok = built && vertexSource && fragmentSource;
    return ok;
}

bool GlslProgram::loadShaderBuffers(DataBuffer* vertexSource, DataBuffer* fragmentSource) {
    ok = false;
    // These two lines have no full stop, unlike loadShader's own "Loading vertex
    // shader." that follows each of them: the log shows both on purpose, and its
    // readers match the lines exactly as they are.
    if (vertexSource) {
        log += "Loading vertex shader\n";
        if (!loadShader(vertexSource, GL_VERTEX_SHADER)) {
            return false;
        }
    }
    if (fragmentSource) {
        log += "Loading fragment shader\n";
        if (!loadShader(fragmentSource, GL_FRAGMENT_SHADER)) {
            return false;
        }
    }
    return link();
}

bool GlslProgram::loadSeparate(GLenum type, DataBuffer* source) {
    if (source == nullptr || !holdsBytes(*source)) {
        log += "Error loading separate shader\n";
        return false;
    }
    // glCreateShaderProgramv takes zero-terminated strings only, so this path
    // alone copies the source.
    const int length = source->getLength();
    std::unique_ptr<char[]> text(new (std::nothrow) char[length + 1]);
    if (!text) {
        log += "Error loading separate shader\n";
        return false;
    }
    std::memcpy(text.get(), source->getPtr(0), static_cast<size_t>(length));
    text[length] = '\0';
    const GLchar* strings[] = {text.get()};
    const GLuint made = glCreateShaderProgramv(type, 1, strings);
    // The object owns one program: the one it replaces is released, not leaked.
    glDeleteProgram(program);
    program = made;
    separate = true;
    needsLink = false;
    appendProgramLog(program);
    // A program whose stage failed to compile or link is still a name, but not
    // a usable program: only its link status tells.
    ok = made != 0 && isLinked();
    return ok;
}

bool GlslProgram::loadSeparateFile(GLenum type, const std::string& fileName) {
    DataBuffer buffer(fileName);
    const bool made = loadSeparate(type, &buffer);
    appendReadRefusal(log, buffer);
    return made;
}

} // namespace glframework
