// The atomic counter demo: one window, one lit torus, four counters per frame.
#include "app/MyWindow.h"

int main(int argc, char** argv) {
    // The whole command line goes to the toolkit; the demo has no options.
    glframework::GlutWindow::init(&argc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, true);
    MyWindow window;
    // Does not return with the toolkit's default close action: the process
    // ends inside the loop (quit key, closed window).
    glframework::GlutWindow::run();
    return 0;
}
