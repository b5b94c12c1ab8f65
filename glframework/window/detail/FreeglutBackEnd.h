#pragma once

#include "glframework/window/detail/WindowBackEnd.h"

namespace glframework::detail {

// Windows of the toolkit (freeglut): every call goes straight to it, and its
// main loop calls GlutWindow's static callbacks.
class FreeglutBackEnd : public WindowBackEnd {
public:
    void init(int* argc, char** argv, int major, int minor, unsigned displayMode,
              bool debug) override;
    int createWindow(int x, int y, int width, int height, const char* title) override;
    void connectWindow(int windowId) override;
    void destroyWindow(int windowId) override;
    void makeCurrent(int windowId) override;
    int currentWindow() override;
    int modifiers() override;
    int elapsedMilliseconds() override;
    bool showsFrames() const override;
    void readShownSurface(bool shown) override;
    void postRedisplay(int windowId) override;
    void scheduleFrameDue(int windowId) override;
    void resizeWindow(int windowId, int width, int height) override;
    void setIdleRunning(bool running) override;
    void swapBuffers() override;
    void mainLoop() override;
    void leaveMainLoop() override;

    // The context request of init and what is in progress, for the
    // toolkit's process-wide hooks: the one-line reports of a failed start
    // (toolkit errors, X errors) and the close of a window.
    struct Start {
        int major = 0;
        int minor = 0;
        bool indirect = false;         // the toolkit option -indirect was given
        bool openingDisplay = false;   // inside the toolkit's init
        bool creatingWindow = false;   // inside the toolkit's window creation
        bool destroyingWindow = false; // inside destroyWindow (not a close by the user)
        // The X error handler before ours (Xlib's XErrorHandler, stored as a plain
        // function pointer so that this header needs no X header).
        void (*previousXHandler)() = nullptr;
    };

private:
    // The start the error hooks report on. The toolkit's error function and
    // Xlib's error handler are process-wide and take no pointer of their own,
    // so this one pointer to the running back end's `start` is the only way
    // to them; init sets it.
    static Start* reported;

    Start start;
};

} // namespace glframework::detail
