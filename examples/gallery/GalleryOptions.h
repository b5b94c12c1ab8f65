#pragma once

#include "glframework/options/RunOptions.h"

namespace glframework {
class ProgramOptions;
}

// What the gallery's command line sets: the options every framework program
// has (--overlay is the shape list), and none of its own. The defaults are the
// gallery without options: a 640 x 320 window at (100, 100) that draws only
// when something changed, on the wall clock.
struct GalleryOptions : glframework::RunOptions {
    GalleryOptions() { window = {100, 100, 640, 320}; }
};

// Declares the gallery's own options on `commandLine`, whose parse then fills
// `values` (the window comes from the toolkit's -geometry: windowRect).
void declareGalleryOptions(glframework::ProgramOptions& commandLine, GalleryOptions& values);
