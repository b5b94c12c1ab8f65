#pragma once

#include "glframework/options/WindowGeometry.h"

#include <string>

namespace glframework {
class ProgramOptions;
}

// What the window shows: the lit torus, or the heat view of fragment-shader
// runs per pixel.
enum class DemoView { lit, heat };

// What the demo's command line sets. The defaults are the demo without
// options: a 400 x 400 window at (200, 100), drawing until it is quit, on the
// wall clock.
struct DemoOptions {
    glframework::WindowRect window{200, 100, 400, 400}; // -geometry
    int frames = 0;                                     // --frames; 0: until quit
    double fixedStep = 0;                               // --fixed-step; 0: wall clock
    bool reload = false;                                // --reload
    DemoView view = DemoView::lit;                      // --view
    bool verify = false;                                // --verify
    std::string csvFile;                                // --csv; empty: no record
    // --overlay: the counter panel (with the overlay module)
    bool overlay = false;
    // --screenshot: the last frame's file (with the image module); empty: none
    std::string screenshot;
    bool headless = false; // --headless
};

// Declares the demo's own options on `commandLine`, whose parse then fills
// `values` (the window comes from the toolkit's -geometry: windowRect).
void declareDemoOptions(glframework::ProgramOptions& commandLine, DemoOptions& values);
