#pragma once

// The one way into the OpenGL API for the whole framework. GLEW must come
// before any other GL header: it replaces gl.h and refuses to work after it.
// Every entry point newer than OpenGL 1.1 is one of GLEW's function pointers,
// filled in by glewInit in the window's context (see GlutWindow).
#include <GL/glew.h>
