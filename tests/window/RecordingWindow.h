/*
 * Turns the handler calls a window receives into comparable, printable values, so that a test can
 * check which calls came, in what order and with which arguments. Each override passes its own
 * name and integer arguments to record, which appends them to one list, and calls filters that
 * list by name. Tests may clear the list between steps.
 */
#pragma once

#include "glframework/window/GlutWindow.h"

#include <ostream>
#include <string>
#include <vector>

// One handler call with its arguments, as the window received it.
struct WindowEvent {
    std::string handler;
    std::vector<int> arguments;
    bool operator==(const WindowEvent& other) const {
        return handler == other.handler && arguments == other.arguments;
    }
};

// Gives a failed comparison readable text, such as onReshape(250, 120), or onIdle() without
// arguments.
inline std::ostream& operator<<(std::ostream& out, const WindowEvent& event) {
    out << event.handler << "(";
    for (std::size_t i = 0; i < event.arguments.size(); ++i) {
        out << (i ? ", " : "") << event.arguments[i];
    }
    return out << ")";
}

// A window that records every handler call. Reshape and key-down also run the
// base handlers (the size stays current; Esc and q/Q end the process), the
// others record only.
class RecordingWindow : public glframework::GlutWindow {
public:
    std::vector<WindowEvent> events;
    // The base window's time at the latest redisplay; -1 until the first one.
    float timeSeenInRedisplay = -1;

    RecordingWindow(int x, int y, int width, int height, const char* title)
        : glframework::GlutWindow(x, y, width, height, title) {}

    void onRedisplay() override {
        timeSeenInRedisplay = time;
        record("onRedisplay", {});
    }
    void onReshape(int newWidth, int newHeight) override {
        // Recorded first, so this call stays ahead of any that the base handler sets off.
        record("onReshape", {newWidth, newHeight});
        glframework::GlutWindow::onReshape(newWidth, newHeight);
    }
    void onMouseButton(int button, int state, int modifiers, int x, int y) override {
        record("onMouseButton", {button, state, modifiers, x, y});
    }
    void onMouseWheel(int wheel, int direction, int x, int y) override {
        record("onMouseWheel", {wheel, direction, x, y});
    }
    void onMouseMotion(int x, int y) override { record("onMouseMotion", {x, y}); }
    void onMousePassiveMotion(int x, int y) override { record("onMousePassiveMotion", {x, y}); }
    void onKeyDown(unsigned char key, int modifiers, int x, int y) override {
        // Must precede the base handler, which may end the process. The key is stored as its
        // character code, so 'A' becomes 65.
        record("onKeyDown", {key, modifiers, x, y});
        glframework::GlutWindow::onKeyDown(key, modifiers, x, y);
    }
    void onKeyUp(unsigned char key, int modifiers, int x, int y) override {
        record("onKeyUp", {key, modifiers, x, y});
    }
    void onSpecialKeyDown(int key, int modifiers, int x, int y) override {
        record("onSpecialKeyDown", {key, modifiers, x, y});
    }
    void onSpecialKeyUp(int key, int modifiers, int x, int y) override {
        record("onSpecialKeyUp", {key, modifiers, x, y});
    }
    void onIdle() override { record("onIdle", {}); }

    // The calls of one handler, in order.
    std::vector<WindowEvent> calls(const std::string& handler) const {
        // Holds copies, so a result stays valid after events is cleared; a name never recorded
        // gives an empty list.
        std::vector<WindowEvent> found;
        for (const WindowEvent& event : events) {
            if (event.handler == handler) {
                found.push_back(event);
            }
        }
        return found;
    }

private:
    // The name is the key that calls compares, so its spelling must match what the tests ask for.
    void record(const char* handler, std::vector<int> arguments) {
        events.push_back({handler, std::move(arguments)});
    }
};
