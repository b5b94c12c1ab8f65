#pragma once

// GL test harness: a GoogleTest main that creates a real OpenGL 4.2 core
// context the way an application does, through GlutWindow::init and a
// GlutWindow, and keeps it current for every test of the binary. A binary
// whose context is not at least 4.2 fails before any test runs (freeglut falls
// back to a legacy context with only a warning).
//
// With DISPLAY unset the harness window is the headless back end's (EGL, no
// X server); tests that need X itself skip there (SKIP_WITHOUT_X_DISPLAY in
// XDisplay.h) and carry the label `input` (xdotool events) or `x11`
// (freeglut's own calls).
//
// To use it from a test folder, link test_support_gl instead of GTest::Main
// and label the tests `gl`:
//
//   add_executable(mesh_tests MeshTest.cpp)
//   target_link_libraries(mesh_tests PRIVATE glframework_mesh test_support_gl)
//   glframework_warnings(mesh_tests)
//   gtest_discover_tests(mesh_tests PROPERTIES LABELS gl)
//
// Tests may create further windows. Creating one makes it current, and
// destroying the current one leaves the toolkit with none, so a test that
// makes windows calls makeTestWindowCurrent() when it is done with them.

#include "glframework/window/GlutWindow.h"

// The harness window: 400 x 400 at the screen's top-left corner, its context
// current while the tests run.
glframework::GlutWindow& glTestWindow();

// Makes the harness window, and so its context, current again.
void makeTestWindowCurrent();

// Runs the toolkit's event processing (glutMainLoopEvent) once; with no X
// display (the headless back end, which has no events) it does nothing.
void pumpEvents();

// Discards every OpenGL error left pending, so one test cannot leak into the next.
void drainGlErrors();
