#pragma once

// What the tests of the example programs share: reading the sources they
// print, running an example in a scratch folder with its shader file, and
// taking the picture its window shows.
#include "tests/support/TgaImage.h"

#include <string>

// The whole content of a file; empty when it cannot be read.
std::string readText(const std::string& fileName);

// The body of the first fenced block of `language` after the first line that
// is exactly `heading`, without its fences; empty when there is none.
std::string fencedBlock(const std::string& markdown, const std::string& heading,
                        const std::string& language);

// Copies `file` of the example folder `exampleDir` into `dir` (where the
// example runs, since it reads its shader file from the working directory).
void copyInto(const std::string& exampleDir, const std::string& file, const std::string& dir);

#ifndef _WIN32
// The picture the X window titled `title` shows, rows from the bottom up like
// the framework's TGA files; 0 × 0 when there is no such window.
TgaImage shownPicture(const std::string& title);
#endif
