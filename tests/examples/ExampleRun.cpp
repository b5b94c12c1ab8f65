/*
 * Reads the texts the example tests compare, sets up the folder an example runs in, and turns its
 * window into a TgaImage. Failed reads and searches give an empty result instead of an error, so
 * callers must check for one before comparing. A failed copy throws
 * std::filesystem::filesystem_error.
 */
#include "tests/examples/ExampleRun.h"

#include "tests/support/ChildProcess.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::string readText(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string fencedBlock(const std::string& markdown, const std::string& heading,
                        const std::string& language) {
    const std::string fence = "```" + language + "\n";
    std::size_t at = markdown.find("\n" + heading + "\n");
    // The search for the fence does not stop at the next heading, so a section without such a
    // block yields one from a later section.
    at = at == std::string::npos ? at : markdown.find(fence, at);
    if (at == std::string::npos) {
        return {};
    }
    at += fence.size();
    // Starting at the newline that ends the opening fence lets an empty block match its closing
    // fence at once. The end + 1 below keeps the last line's newline in the body.
    const std::size_t end = markdown.find("\n```\n", at - 1);
    return end == std::string::npos ? std::string() : markdown.substr(at, end + 1 - at);
}

void copyInto(const std::string& exampleDir, const std::string& file, const std::string& dir) {
    std::filesystem::copy_file(std::filesystem::path(exampleDir) / file,
                               std::filesystem::path(dir) / file,
                               std::filesystem::copy_options::overwrite_existing);
}

#ifndef _WIN32
TgaImage shownPicture(const std::string& title) {
    TgaImage picture;
    const std::string window = findWindow(title);
    if (window.empty()) {
        return picture;
    }
    const WindowPixels shown = readWindowPixels(window);
    picture.width = shown.width;
    picture.height = shown.height;
    picture.rgb.resize(std::size_t(shown.width) * std::size_t(shown.height) * 3);
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            // Window rows run from the top down, so they are flipped: at height 320, y = 0 takes
            // row 319.
            const unsigned long pixel =
                shown.pixels[std::size_t(shown.height - 1 - y) * std::size_t(shown.width) +
                             std::size_t(x)];
            unsigned char* rgb =
                &picture.rgb[(std::size_t(y) * std::size_t(shown.width) + std::size_t(x)) * 3];
            // The casts keep the low eight bits: 0x4080FF becomes 64, 128, 255.
            rgb[0] = static_cast<unsigned char>(pixel >> 16);
            rgb[1] = static_cast<unsigned char>(pixel >> 8);
            rgb[2] = static_cast<unsigned char>(pixel);
        }
    }
    return picture;
}
#endif
