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
    void postRedisplay(int windowId) override;
    void setIdleEnabled(bool enabled) override;
    void swapBuffers() override;
    void mainLoop() override;
    void leaveMainLoop() override;
};

} // namespace glframework::detail
