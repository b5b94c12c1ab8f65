/*
 * Declares the gallery's command line through the framework's shared run and output options,
 * supplying only the help wording that differs.
 */
#include "examples/gallery/GalleryOptions.h"

#include "glframework/options/ProgramOptions.h"
#include "glframework/options/ProgramStart.h"

// Keep `values` alive until the parse, which fills it after this returns.
void declareGalleryOptions(glframework::ProgramOptions& commandLine, GalleryOptions& values) {
    // No options of its own: what every framework program has.
    addRunOptions(commandLine.parser(), values,
                  "draw N frames, print the seconds they took and quit");
    addOutputOptions(commandLine.parser(), values,
                     "draw a panel with every shape's vertex and triangle counts, the view, the "
                     "culling and the keys");
}
