#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
public:
    TempDir() {
        std::random_device random;
        do {
            dir = std::filesystem::temp_directory_path() /
                  ("glframework_test_" + std::to_string(random()) + std::to_string(random()));
        } while (!std::filesystem::create_directory(dir));
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The full name of an entry inside the directory.
    std::string path(const std::string& name) const { return (dir / name).string(); }

    // Writes bytes to the named file and returns its full name.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::string full = path(name);
        std::ofstream(full, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return full;
    }

    // The whole content of a file, byte for byte.
    static std::string read(const std::string& fullName) {
        std::ifstream in(fullName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path dir;
};
