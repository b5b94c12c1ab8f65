// A small application on GlutWindow that the window tests start as a child
// process, for the behaviour that ends or fixes the whole process: quit keys,
// closing the window, the context flags and the first loader initialisation.
//
//   window_probe run <title>     opens a window and enters the main loop; prints
//                                "ready" once drawn and "key <code>" per key
//   window_probe flags <0|1>     prints the context flags got with that debug flag
//   window_probe loader          prints the loader state around the first window
//   window_probe destroy         opens two windows and, from the first one's first
//                                frame, destroys the second inside the main loop

#include "glframework/window/GlutWindow.h"
#include "tests/support/KeepGlDriverLoaded.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace glframework;

namespace {

class ProbeWindow : public GlutWindow {
public:
    explicit ProbeWindow(const char* title) : GlutWindow(600, 100, 200, 200, title) {
        keepGlDriverLoaded();
    }

    void onRedisplay() override {
        if (!announced) {
            announced = true;
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
    void onKeyDown(unsigned char key, int modifiers, int x, int y) override {
        std::printf("key %d\n", key);
        std::fflush(stdout);
        GlutWindow::onKeyDown(key, modifiers, x, y);
    }

private:
    bool announced = false;
};

// Destroys `victim` when it is first drawn. The destructor tells the main loop to
// stop, and the toolkit then ends the process with 0; were it not told, the loop
// would go on idling for ever.
class DestroyerWindow : public GlutWindow {
public:
    DestroyerWindow(GlutWindow* victim)
        : GlutWindow(0, 0, 64, 64, "window_probe destroyer"), victim(victim) {}

    void onRedisplay() override {
        if (victim != nullptr) {
            std::printf("destroying\n");
            std::fflush(stdout);
            delete victim;
            victim = nullptr;
        }
    }

private:
    GlutWindow* victim;
};

void init(int& argc, char** argv, bool debug) {
    GlutWindow::init(&argc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, debug);
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "run" && argc > 2) {
        init(argc, argv, true);
        ProbeWindow window(argv[2]);
        GlutWindow::run();
        std::printf("main loop returned\n");
        return 3;
    }
    if (mode == "flags" && argc > 2) {
        init(argc, argv, std::strcmp(argv[2], "1") == 0);
        GlutWindow window(0, 0, 64, 64, "window_probe flags");
        keepGlDriverLoaded();
        GLint flags = -1;
        glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
        std::printf("flags %d\n", flags);
        return 0;
    }
    if (mode == "loader") {
        init(argc, argv, true);
        std::printf("before %d %d\n", GlutWindow::loaderInitialised, GLEW_VERSION_3_3 ? 1 : 0);
        GlutWindow window(0, 0, 64, 64, "window_probe loader");
        keepGlDriverLoaded();
        std::printf("after %d %d\n", GlutWindow::loaderInitialised, GLEW_VERSION_3_3 ? 1 : 0);
        return 0;
    }
    if (mode == "destroy") {
        init(argc, argv, true);
        DestroyerWindow destroyer(new GlutWindow(100, 0, 64, 64, "window_probe victim"));
        keepGlDriverLoaded();
        GlutWindow::run();
        std::printf("main loop returned\n");
        return 3;
    }
    std::fprintf(stderr, "usage: window_probe run <title> | flags <0|1> | loader | destroy\n");
    return 2;
}
