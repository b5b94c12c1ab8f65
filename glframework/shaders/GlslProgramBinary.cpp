#include "glframework/shaders/GlslProgram.h"
#include "glframework/shaders/detail/NullArgument.h"
#include "glframework/util/DataBuffer.h"

#include <memory>
#include <new>

namespace glframework {

// The program-binary operations report failure by their result only; they add
// nothing to the log, except for a null file name, a fault of the caller's.

DataBuffer* GlslProgram::programBinary(GLenum* format) {
    if (program == 0 || !isLinked() || !GLEW_ARB_get_program_binary) {
        return nullptr;
    }
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length < 1) {
        return nullptr;
    }
    std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[length]);
    if (!block) {
        return nullptr;
    }
    glGetProgramBinary(program, length, nullptr, format, block.get());
    // The returned buffer owns its block, so releasing the buffer releases both.
    return new (std::nothrow) DataBuffer(std::move(block), length);
}

bool GlslProgram::saveProgramBinary(const char* fileName, GLenum* format) {
    if (detail::refuseNull(fileName, log, "saveProgramBinary", "file name")) {
        return false;
    }
    std::unique_ptr<DataBuffer> binary(programBinary(format));
    return binary && binary->saveToFile(fileName);
}

bool GlslProgram::loadProgramBinary(DataBuffer* buffer, GLenum format) {
    // Only the bytes from the read position on are handed over (all of them for
    // an unread buffer), so a partly read buffer cannot make OpenGL read past
    // its block.
    if (program == 0 || !GLEW_ARB_get_program_binary || buffer == nullptr ||
        buffer->getLength() - buffer->getPos() < 1) {
        return false;
    }
    glProgramBinary(program, format, buffer->getCurPtr(), buffer->getLength() - buffer->getPos());
    return isLinked();
}

bool GlslProgram::loadProgramBinaryFile(const char* fileName, GLenum format) {
    if (detail::refuseNull(fileName, log, "loadProgramBinaryFile", "file name")) {
        return false;
    }
    if (!GLEW_ARB_get_program_binary) {
        return false;
    }
    DataBuffer buffer(fileName);
    return loadProgramBinary(&buffer, format);
}

} // namespace glframework
