// The shapes gallery: every mesh generator of the framework in one window.
//
//   gallery [toolkit options] [--frames N]
//
// With --frames N it draws continuously and quits after N frames, printing
// the seconds from the start of the first frame to the end of the last.
#include "examples/gallery/GalleryWindow.h"

#include "glframework/util/StringUtils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace glframework;

int main(int argc, char** argv) {
    // The toolkit takes its own options out of argv first.
    GlutWindow::init(&argc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, true);
    int frameLimit = 0;
    if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) {
        frameLimit = std::atoi(argv[2]);
    }
    if (argc != 1 && frameLimit < 1) {
        std::fprintf(stderr, "usage: gallery [toolkit options] [--frames N], N >= 1\n");
        return 2;
    }
    // The shaders lie next to the program, wherever it is started from.
    GalleryWindow window(joinPath(dirPart(argv[0]), "gallery.glsl"), frameLimit);
    GlutWindow::run();
    return 0;
}
