/*
 * Runs xdotool through the shell for input and window search, but sends the close request over an
 * Xlib connection opened for that one call. A window id travels between the two as decimal text.
 */
#include "tests/window/XTools.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

bool xdotool(const std::string& arguments) {
    return std::system(("xdotool " + arguments).c_str()) == 0;
}

std::string findWindow(const std::string& title) {
    // The name is a regular expression: without the anchors, "demo" would also match "demo 2".
    const std::string command = "xdotool search --sync --name '^" + title + "$'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return "";
    char line[64] = {};
    // Only the first id is taken when several windows match.
    if (std::fgets(line, sizeof line, pipe.get()) == nullptr)
        return "";
    std::string id(line);
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r'))
        id.pop_back();
    return id;
}

bool requestClose(const std::string& windowId) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    const Window window = std::strtoul(windowId.c_str(), nullptr, 10);
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    // Closing also flushes the queued event to the server; `sent` does not mean the window has
    // closed.
    XCloseDisplay(display);
    return sent;
}
