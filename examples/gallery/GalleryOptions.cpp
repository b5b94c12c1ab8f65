#include "examples/gallery/GalleryOptions.h"

#include "glframework/options/LeftOutOption.h"
#include "glframework/options/ProgramOptions.h"
#include "glframework/options/ProgramStart.h"

void declareGalleryOptions(glframework::ProgramOptions& commandLine, GalleryOptions& values) {
    // What every framework program has, and --mesh.
    addRunOptions(commandLine.parser(), values,
                  "draw N frames, print the seconds they took and quit");
#if GLFRAMEWORK_HAS_IMPORT
    commandLine.parser()
        .add_option("--mesh", values.meshFile,
                    "show the model in FILE (what assimp reads) beside the shapes, in a fifth "
                    "column; exit code 66 when FILE cannot be read, 65 when it holds no model to "
                    "draw")
        ->type_name("FILE");
#else
    glframework::addLeftOutOption(commandLine.parser(), "--mesh", "import", "FILE");
#endif
    addOutputOptions(commandLine.parser(), values,
                     "draw a panel with every shape's vertex and triangle counts, the view, the "
                     "culling and the keys");
}
