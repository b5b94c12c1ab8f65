#pragma once

#include "glframework/options/RunOptions.h"

#include <string>

namespace glframework {
class ProgramOptions;
}

// What the window shows: the lit torus, or the heat view of fragment-shader
// runs per pixel.
enum class DemoView { lit, heat };

// What the demo's command line sets: the options every framework program has
// (--overlay is the counter panel) and the demo's own. The defaults are the
// demo without options: a 400 x 400 window at (200, 100), drawing until it is
// quit, on the wall clock.
struct DemoOptions : glframework::RunOptions {
    DemoOptions() { window = {200, 100, 400, 400}; }

    DemoView view = DemoView::lit; // --view
    bool verify = false;           // --verify
    std::string csvFile;           // --csv; empty: no record
};

// Declares the demo's own options on `commandLine`, whose parse then fills
// `values` (the window comes from the toolkit's -geometry: windowRect).
void declareDemoOptions(glframework::ProgramOptions& commandLine, DemoOptions& values);
