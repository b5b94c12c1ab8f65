#pragma once

// "--screenshot FILE", for a program built with the image module.

#include "glframework/image/ImageFile.h"

#include <CLI/CLI.hpp>

#include <string>

namespace glframework {

/// Declares "--screenshot FILE" on `parser`, stored in `fileName`: a name whose
/// extension imageFormatOf knows (.png or .tga), for the last frame of the run
/// (writeKeptFrame). `fileName` keeps its value when the option is absent.
/// Returns the option. Inline, so that neither module links the other: the
/// options module needs no libpng, the image module no CLI11; a program that
/// calls it links both.
inline CLI::Option* addScreenshot(CLI::App& parser, std::string& fileName) {
    return parser
        .add_option("--screenshot", fileName,
                    "when the run ends, write its last frame to FILE: PNG for a name ending in "
                    ".png, TGA for .tga")
        ->type_name("FILE")
        ->check([](const std::string& name) {
            return imageFormatOf(name) == ImageFormat::unknown
                       ? std::string("a file name ending in .png or .tga")
                       : std::string();
        });
}

} // namespace glframework
