#pragma once

#include "glframework/options/WindowGeometry.h"

#include <string>

namespace glframework {
class ProgramOptions;
}

// What the gallery's command line sets. The defaults are the gallery without
// options: a 640 x 320 window at (100, 100) that draws only when something
// changed, on the wall clock.
struct GalleryOptions {
    glframework::WindowRect window{100, 100, 640, 320}; // -geometry
    int frames = 0;                                     // --frames; 0: until quit
    double fixedStep = 0;                               // --fixed-step; 0: wall clock
    bool reload = false;                                // --reload
    // --overlay: the shape list (with the overlay module)
    bool overlay = false;
    // --screenshot: the last frame's file (with the image module); empty: none
    std::string screenshot;
    bool headless = false; // --headless
};

// Declares the gallery's own options on `commandLine`, whose parse then fills
// `values` (the window comes from the toolkit's -geometry: windowRect).
void declareGalleryOptions(glframework::ProgramOptions& commandLine, GalleryOptions& values);
