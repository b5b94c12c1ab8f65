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
//   window_probe order           prints every handler call of a window whose idle
//                                handler turns itself off after three calls
//   window_probe shown <file>    draws a red frame, then a green one, and before the
//                                second swap saves <file> (what the window shows)
//                                and prints the drawn frame's middle pixel
//   window_probe hide <on|off>   prints "ready" once drawn; the key h switches idle
//                                on or off as given, hides the window and prints
//                                "hidden". Idle steps after that: "still idling"
//                                and exit code 3 at the 100000th while hidden; once
//                                the window is shown again, "redisplay", then "idle"
//                                and exit code 0. With idle off: "redisplay" for
//                                three frames after it is shown, then exit code 0
//                                ("idle" and exit code 4 on any idle step)
//   window_probe red <redisplay|idle> <file> [keep]
//                                clears every frame red and, from the fifth frame on,
//                                saves <file> from the handler named, twice with a
//                                frame between; prints "saved A B" (1 saved, 0 not)
//                                and "reason" when a 0 came with a reason. With keep
//                                the window keeps what it shows from the start
//   window_probe last <file>     draws a green frame, then a red one that ends the run
//                                (endRunAfterFrame); at the run's end saves <file>
//   window_probe sequence        clears frame k to grey 40 k and prints the grey of
//                                what the window shows (keepShownFrame from the
//                                start): "frame K shows V" in frames 2 to 5 after
//                                their clear, "idle K shows V" after frame K; after
//                                frame 3 it paints what it shows grey 250 and prints
//                                "painted shows V"; exit code 0 after frame 5
//   window_probe covered         opens a window and then a larger one over all of
//                                it; the covered one asks for frame after frame and
//                                prints "drawn 30" and exit code 0 at its 30th
//   window_probe size <W> <H>    opens a W x H window and prints "largest W H", the
//                                largest drawable the driver reports, then
//                                "reshape W H" per reshape; its first frame is
//                                cleared and ends the run (exit code 0)
//
// The back end is the one GlutWindow::init picks by itself (GLFRAMEWORK_HEADLESS).

#include "glframework/gl/Screenshot.h"
#include "glframework/window/GlutWindow.h"
#include "glframework/window/RunEnd.h"
#include "glframework/window/WindowBuffer.h"
#include "tests/support/KeepGlDriverLoaded.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

void print(const char* format, int a = 0, int b = 0, int c = 0) {
    std::printf(format, a, b, c);
    std::fflush(stdout);
}

// Windows makes a window with a title bar at least as wide as its caption
// buttons need (104 client pixels under Wine), whatever width was asked; a
// window whose size a test compares with the one asked is wider than that.
constexpr int kUnclampedWidth = 200;

// Prints each handler call. The first two idle steps ask for a frame through
// the base handler; the third turns idle off and asks for one last frame,
// after which nothing can draw again.
class OrderWindow : public GlutWindow {
public:
    OrderWindow() : GlutWindow(0, 0, kUnclampedWidth, 48, "window_probe order") {}
    void onReshape(int newWidth, int newHeight) override {
        print("reshape %d %d\n", newWidth, newHeight);
        GlutWindow::onReshape(newWidth, newHeight);
    }
    void onRedisplay() override { print("redisplay\n"); }
    void onIdle() override {
        print("idle\n");
        if (++idleSteps < 3) {
            GlutWindow::onIdle();
        } else {
            setIdleEnabled(false);
            requestRedisplay();
            requestRedisplay(); // two requests before the frame give one frame
        }
    }

private:
    int idleSteps = 0;
};

class ShownWindow : public GlutWindow {
public:
    explicit ShownWindow(const char* file_)
        : GlutWindow(0, 0, 33, 17, "window_probe shown"), file(file_) {}
    void onRedisplay() override {
        glClearColor(frames == 0 ? 1.0f : 0.0f, frames == 0 ? 0.0f : 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (frames++ == 0) {
            return;
        }
        print("saved %d\n", saveScreenshot(file, width, height) ? 1 : 0);
        unsigned char pixel[3] = {};
        readFromWindow(WindowBuffer::drawing);
        glReadPixels(width / 2, height / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
        print("drawing %d %d %d\n", pixel[0], pixel[1], pixel[2]);
        std::exit(0);
    }

private:
    const char* file;
    int frames = 0;
};

// Hides itself on the key h. Its idle handler does no work of its own, so on
// a loop that kept idling while nothing can be seen it runs at full speed.
class HidingWindow : public GlutWindow {
public:
    explicit HidingWindow(bool idle) : GlutWindow(0, 0, 80, 60, "window_probe hide"), idle(idle) {}
    void onRedisplay() override {
        if (!hidden) {
            if (!announced) {
                announced = true;
                print("ready\n");
            }
            return;
        }
        // Drawn again: the window is shown.
        shownAgain = true;
        print("redisplay\n");
        if (!idle) {
            // Three frames with no idle step between them.
            if (++framesShown == 3) {
                std::exit(0);
            }
            requestRedisplay();
        }
    }
    void onKeyDown(unsigned char key, int modifiers, int x, int y) override {
        if (key != 'h') {
            GlutWindow::onKeyDown(key, modifiers, x, y);
            return;
        }
        setIdleEnabled(idle);
        // Through the toolkit, as a window manager's minimise goes through the
        // X server.
        glutHideWindow();
        hidden = true;
        print("hidden\n");
    }
    void onIdle() override {
        if (!hidden) {
            return;
        }
        if (!idle) {
            print("idle\n"); // the program switched idle off: never
            std::exit(4);
        }
        if (shownAgain) {
            print("idle\n");
            std::exit(0);
        }
        // The hide takes a round trip to the X server before the toolkit
        // reports it; a loop still idling long after that never stopped.
        if (++stepsWhileHidden == 100000) {
            print("still idling\n");
            std::exit(3);
        }
    }

private:
    bool idle;
    bool hidden = false;
    bool shownAgain = false;
    bool announced = false;
    int framesShown = 0;
    int stepsWhileHidden = 0;
};

// Asks for each next frame from the one before; the window opened after it
// covers all of it.
class CoveredWindow : public GlutWindow {
public:
    CoveredWindow() : GlutWindow(0, 0, 40, 40, "window_probe covered") {}
    void onRedisplay() override {
        if (++frames == 30) {
            print("drawn %d\n", frames);
            std::exit(0);
        }
        requestRedisplay();
    }

private:
    int frames = 0;
};

// Every frame red; two saves of the whole of what it shows from the handler
// named, the second after one more frame. Its width is odd, so that its rows
// are not a multiple of the pack alignment.
class RedWindow : public GlutWindow {
public:
    RedWindow(bool fromIdle_, const char* file_, bool keep)
        : GlutWindow(0, 0, kUnclampedWidth + 1, 17, "window_probe red"), fromIdle(fromIdle_),
          file(file_) {
        if (keep) {
            keepShownFrame();
        }
    }
    void onRedisplay() override {
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ++frames;
        if (!fromIdle) {
            save();
        }
    }
    void onIdle() override {
        if (fromIdle) {
            save();
        }
        requestRedisplay();
    }

private:
    void save() {
        if (frames < 5 || frames == savedAt) {
            return;
        }
        savedAt = frames;
        const bool saved = saveScreenshot(file, width, height);
        results += saved ? " 1" : " 0";
        reasonGiven = reasonGiven || (!saved && !screenshotFailure().empty());
        if (results.size() == 4) {
            std::printf("saved%s\n%s", results.c_str(), reasonGiven ? "reason\n" : "");
            std::exit(0);
        }
    }

    bool fromIdle;
    const char* file;
    int frames = 0;
    int savedAt = 0;
    std::string results;
    bool reasonGiven = false;
};

// The run ends after its second frame, and what the window shows then is saved.
class LastFrameWindow : public GlutWindow {
public:
    explicit LastFrameWindow(const char* file)
        : GlutWindow(0, 0, 33, 17, "window_probe last"),
          saveAtEnd([file] { print("saved %d\n", saveScreenshot(file, 33, 17) ? 1 : 0); }) {
        keepShownFrame();
    }
    void onRedisplay() override {
        const bool last = ++frames == 2;
        glClearColor(last ? 1.0f : 0.0f, last ? 0.0f : 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (last) {
            endRunAfterFrame(0);
        }
    }

private:
    int frames = 0;
    RunEndAction saveAtEnd;
};

// A window of any size the program asks for; its first frame fills it.
class SizeWindow : public GlutWindow {
public:
    SizeWindow(int width, int height) : GlutWindow(0, 0, width, height, "window_probe size") {
        keepGlDriverLoaded();
        GLint viewport[2] = {0, 0};
        GLint renderbuffer = 0;
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
        print("largest %d %d\n", std::min(viewport[0], renderbuffer),
              std::min(viewport[1], renderbuffer));
    }
    void onReshape(int newWidth, int newHeight) override {
        GlutWindow::onReshape(newWidth, newHeight);
        print("reshape %d %d\n", newWidth, newHeight);
    }
    void onRedisplay() override {
        glViewport(0, 0, width, height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        endRunAfterFrame(0);
    }
};

// Each frame its own grey, and what the window shows read back in the middle
// of a frame and between frames, over enough swaps for a window that trades
// two surfaces to reach each of them more than once.
class SequenceWindow : public GlutWindow {
public:
    SequenceWindow() : GlutWindow(0, 0, 8, 8, "window_probe sequence") { keepShownFrame(); }
    void onRedisplay() override {
        ++frames;
        const float grey = 40.0f * float(frames) / 255.0f;
        glClearColor(grey, grey, grey, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (frames >= 2) {
            print("frame %d shows %d\n", frames, shownGrey());
        }
    }
    void onIdle() override {
        if (frames >= 1 && frames != idleSeen) {
            idleSeen = frames;
            print("idle %d shows %d\n", frames, shownGrey());
            if (frames == 3) {
                // As the gallery saves a picture: drawn into what it shows.
                drawToWindow(WindowBuffer::shown);
                glClearColor(250.0f / 255.0f, 250.0f / 255.0f, 250.0f / 255.0f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT);
                drawToWindow(WindowBuffer::drawing);
                print("painted shows %d\n", shownGrey());
            }
            if (frames == 5) {
                std::exit(0);
            }
        }
        requestRedisplay();
    }

private:
    static int shownGrey() {
        unsigned char pixel[3] = {};
        readFromWindow(WindowBuffer::shown);
        glReadPixels(4, 4, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
        readFromWindow(WindowBuffer::drawing);
        return pixel[0];
    }

    int frames = 0;
    int idleSeen = 0;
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
    if (mode == "order") {
        init(argc, argv, true);
        OrderWindow window;
        keepGlDriverLoaded();
        GlutWindow::run();
        std::printf("main loop returned\n");
        return 3;
    }
    if (mode == "shown" && argc > 2) {
        init(argc, argv, true);
        ShownWindow window(argv[2]);
        keepGlDriverLoaded();
        GlutWindow::run();
        return 3;
    }
    if (mode == "hide" && argc > 2) {
        init(argc, argv, true);
        HidingWindow window(std::strcmp(argv[2], "on") == 0);
        keepGlDriverLoaded();
        GlutWindow::run();
        return 3;
    }
    if (mode == "covered") {
        init(argc, argv, true);
        CoveredWindow covered;
        GlutWindow cover(0, 0, 120, 120, "window_probe cover");
        keepGlDriverLoaded();
        GlutWindow::run();
        return 3;
    }
    if (mode == "red" && argc > 3) {
        init(argc, argv, true);
        RedWindow window(std::strcmp(argv[2], "idle") == 0, argv[3],
                         argc > 4 && std::strcmp(argv[4], "keep") == 0);
        keepGlDriverLoaded();
        GlutWindow::run();
        return 3;
    }
    if (mode == "sequence") {
        init(argc, argv, true);
        SequenceWindow window;
        keepGlDriverLoaded();
        GlutWindow::run();
        return 3;
    }
    if (mode == "last" && argc > 2) {
        init(argc, argv, true);
        LastFrameWindow window(argv[2]);
        keepGlDriverLoaded();
        GlutWindow::run();
        return 3;
    }
    if (mode == "size" && argc > 3) {
        init(argc, argv, true);
        SizeWindow window(std::atoi(argv[2]), std::atoi(argv[3]));
        GlutWindow::run();
        return 3;
    }
    std::fprintf(stderr, "usage: window_probe run <title> | flags <0|1> | loader | destroy | "
                         "order | shown <file> | hide <on|off> | red <redisplay|idle> <file> "
                         "[keep] | last <file> | sequence | covered | size <W> <H>\n");
    return 2;
}
