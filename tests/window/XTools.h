#pragma once

#include <string>

// Real X input for the window tests, through xdotool on the current display.
// freeglut on a virtual display runs without a window manager, so nothing
// focuses, raises or closes windows unless the tests do it.

// Runs `xdotool <arguments>`; true when it succeeded.
bool xdotool(const std::string& arguments);

// The X window id of the top-level window with exactly this title, waiting
// until it exists; "" when xdotool fails.
std::string findWindow(const std::string& title);

// Asks the window to close as a window manager does: a WM_DELETE_WINDOW
// client message. (xdotool's windowclose destroys the window under the
// client instead, which freeglut reports as an X error and exit code 1.)
bool requestClose(const std::string& windowId);
