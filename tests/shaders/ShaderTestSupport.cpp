#include "tests/shaders/ShaderTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

const char* const goodVertexSource = "#version 420 core\n"
                                     "layout(location = 0) in vec3 position;\n"
                                     "uniform mat4 mv;\n"
                                     "void main() { gl_Position = mv * vec4(position, 1.0); }\n";

const char* const goodFragmentSource = "#version 420 core\n"
                                       "uniform vec4 tint;\n"
                                       "out vec4 color;\n"
                                       "void main() { color = tint; }\n";

const char* const brokenVertexSource = "#version 420 core\n"
                                       "void main() { gl_Position = vec4(1.0) +; }\n";

std::string compositeOf(const std::string& vertex, const std::string& fragment) {
    return "--vertex\n" + vertex + "--fragment\n" + fragment;
}

ScratchDir::ScratchDir() {
    std::random_device random;
    dir =
        (std::filesystem::temp_directory_path() / ("glsl-program-test-" + std::to_string(random())))
            .string();
    std::filesystem::create_directory(dir);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

std::string ScratchDir::write(const std::string& name, const std::string& bytes) const {
    const std::string file = dir + "/" + name;
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << "could not write " << file;
    return file;
}
