#pragma once

#include "tests/support/TgaImage.h"

#include <string>

// Reads an 8-bit RGB PNG file with libpng's reader into `image`, rows from the
// bottom up like the framework's TGA files, so the two compare directly. False
// for a file libpng cannot read.
bool readPng(const std::string& fileName, TgaImage& image);
