// The atomic counter demo's per-frame work written with freeglut, GLEW and GL
// directly, without the framework: the yardstick that bench/app/fps.sh
// measures the demo against. It loads the same "quorvel.glsl" from the working
// directory, builds the same torus, and every frame resets the counters, draws,
// waits with glFinish, reads the four counters back and prints them.
//
// Uniform locations are looked up once, as a hand-written program would; the
// demo looks them up by name on every call.
//
// Built with RAW_EGL (raw_egl_atomic_counters) it needs no window system: an
// EGL pbuffer of 400 x 400 on Mesa's surfaceless platform instead of the
// toolkit's window, a loop of display and idle instead of the toolkit's, the
// yardstick of the headless demo (bench/app/headless.sh); each frame ends with
// eglSwapBuffers, as an EGL program presents (on a pbuffer it shows nothing).
//
// Like the demo, "--frames N" ends the run with exit code 0 after frame N and
// "--fixed-step S" makes the clock S seconds a frame, so that instruction
// counts of a run repeat exactly (bench/app/fps.sh); without them it runs
// until killed, on the wall clock.
// GLEW must come before any other GL header, so the sorting of includes stops here.
// clang-format off
#include <GL/glew.h>
#ifdef RAW_EGL
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <chrono>
#else
#include <GL/freeglut.h>
#endif
// clang-format on

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Mat {
    float m[16]; // row-major, uploaded with transpose GL_TRUE
};

Mat multiply(const Mat& a, const Mat& b) {
    Mat r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            for (int k = 0; k < 4; ++k) {
                r.m[i * 4 + j] += a.m[i * 4 + k] * b.m[k * 4 + j];
            }
        }
    }
    return r;
}

// Rotation about axis 0, 1 or 2 (x, y, z), turning clockwise seen from the
// positive end of the axis like the framework's builders.
Mat rotation(int axis, float a) {
    float c = std::cos(a), s = std::sin(a);
    Mat r{};
    r.m[15] = 1;
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    r.m[axis * 4 + axis] = 1;
    r.m[u * 4 + u] = c;
    r.m[v * 4 + v] = c;
    r.m[u * 4 + v] = s;
    r.m[v * 4 + u] = -s;
    return r;
}

// Transposed inverse of the upper-left 3x3 block (row-major).
void normalMatrix(const Mat& a, float n[9]) {
    const float* m = a.m;
    float c[9] = {
        m[5] * m[10] - m[6] * m[9], m[6] * m[8] - m[4] * m[10], m[4] * m[9] - m[5] * m[8],
        m[2] * m[9] - m[1] * m[10], m[0] * m[10] - m[2] * m[8], m[1] * m[8] - m[0] * m[9],
        m[1] * m[6] - m[2] * m[5],  m[2] * m[4] - m[0] * m[6],  m[0] * m[5] - m[1] * m[4]};
    float det = m[0] * c[0] + m[1] * c[1] + m[2] * c[2];
    for (int i = 0; i < 9; ++i) {
        n[i] = c[i] / det; // cofactors / det = transposed inverse
    }
}

Mat projectionTimesView(int w, int h) {
    const float ex = 7, ey = 7, ez = 7;
    float len = std::sqrt(ex * ex + ey * ey + ez * ez);
    float z[3] = {ex / len, ey / len, ez / len};
    float x[3] = {-z[1], z[0], 0}; // cross((0,0,1), z), not normalised
    float y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    Mat view = {{x[0], x[1], x[2], -(x[0] * ex + x[1] * ey + x[2] * ez), y[0], y[1], y[2],
                 -(y[0] * ex + y[1] * ey + y[2] * ez), z[0], z[1], z[2],
                 -(z[0] * ex + z[1] * ey + z[2] * ez), 0, 0, 0, 1}};
    float f = 1.0f / std::tan(60 * 3.1415927f / 180 * 0.5f);
    float aspect = float(w) / float(h), n = 0.5f, fa = 20;
    Mat proj = {{f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (n + fa) / (n - fa), fa * 2 * n / (n - fa),
                 0, 0, -1, 0}};
    return multiply(proj, view);
}

struct Vertex {
    float position[3], texCoord[2], normal[3], tangent[3], binormal[3];
};

#ifndef RAW_EGL
// An arrays file (bench/import/mesh-fps.sh writes one): the vertex count and
// the index count as 32-bit numbers, then the 56-byte vertex records and the
// 32-bit indices, as the demo uploads them.
bool readArrays(const char* path, std::vector<Vertex>& vertices, std::vector<unsigned>& indices) {
    std::ifstream in(path, std::ios::binary);
    std::uint32_t counts[2] = {0, 0};
    in.read(reinterpret_cast<char*>(counts), sizeof counts);
    vertices.resize(counts[0]);
    indices.resize(counts[1]);
    in.read(reinterpret_cast<char*>(vertices.data()), std::streamsize(counts[0] * sizeof(Vertex)));
    in.read(reinterpret_cast<char*>(indices.data()), std::streamsize(counts[1] * sizeof(unsigned)));
    return bool(in) && counts[0] > 0;
}
#endif

void buildTorus(float tube, float ring, int rings, int sides, std::vector<Vertex>& vertices,
                std::vector<unsigned>& indices) {
    const float dPhi = 6.2831855f / rings, dPsi = 6.2831855f / sides;
    for (int j = 0; j <= rings; ++j) {
        float cp = std::cos(j * dPhi), sp = std::sin(j * dPhi);
        for (int k = 0; k <= sides; ++k) {
            float cs = std::cos(k * dPsi), ss = std::sin(k * dPsi);
            float r = tube * cs + ring;
            float dx = -sp * r, dy = -cp * r, g = 1 / std::sqrt(dx * dx + dy * dy);
            Vertex v{{cp * r, -sp * r, tube * ss},
                     {k * (1.0f / sides), j * (1.0f / rings)},
                     {cp * cs, -sp * cs, ss},
                     {dx * g, dy * g, 0},
                     {0, 0, 0}};
            const float* n = v.normal;
            const float* t = v.tangent;
            v.binormal[0] = n[1] * t[2] - n[2] * t[1];
            v.binormal[1] = n[2] * t[0] - n[0] * t[2];
            v.binormal[2] = n[0] * t[1] - n[1] * t[0];
            vertices.push_back(v);
        }
    }
    for (int j = 0; j < rings; ++j) {
        for (int k = 0; k < sides; ++k) {
            unsigned a = j * (sides + 1) + k, b = (j + 1) * (sides + 1) + k;
            indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
}

// The text of one "--<keyword>" section of the composite file.
std::string section(const std::string& text, const std::string& keyword) {
    std::istringstream in(text);
    std::string line, out;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.rfind("--", 0) == 0) {
            inside = line.substr(2) == keyword;
        } else if (inside) {
            out += line + "\n";
        }
    }
    return out;
}

GLuint compile(GLenum type, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
}

long frameLimit = 0;  // --frames; 0: no limit
double fixedStep = 0; // --fixed-step; 0: the wall clock
long framesDrawn = 0;

#ifdef RAW_EGL
const auto started = std::chrono::steady_clock::now();

float seconds() {
    if (fixedStep > 0) {
        return float(double(framesDrawn) * fixedStep);
    }
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
}

// A 4.2 core debug context current on a 400 x 400 pbuffer with 8-bit colour
// and a 24-bit depth buffer; false when EGL cannot give one.
bool createContext() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        return false;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor) ||
        !eglBindAPI(EGL_OPENGL_API)) {
        return false;
    }
    const EGLint wanted[] = {EGL_SURFACE_TYPE,
                             EGL_PBUFFER_BIT,
                             EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_BIT,
                             EGL_RED_SIZE,
                             8,
                             EGL_GREEN_SIZE,
                             8,
                             EGL_BLUE_SIZE,
                             8,
                             EGL_DEPTH_SIZE,
                             24,
                             EGL_NONE};
    EGLConfig configs[64];
    EGLint found = 0;
    if (!eglChooseConfig(display, wanted, configs, 64, &found) || found < 1) {
        return false;
    }
    EGLConfig config = configs[0];
    for (EGLint i = found - 1; i >= 0; --i) {
        EGLint red = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &red);
        if (red == 8) {
            config = configs[i];
        }
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION_KHR,
                                 4,
                                 EGL_CONTEXT_MINOR_VERSION_KHR,
                                 2,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK_KHR,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT_KHR,
                                 EGL_CONTEXT_FLAGS_KHR,
                                 EGL_CONTEXT_OPENGL_FORWARD_COMPATIBLE_BIT_KHR |
                                     EGL_CONTEXT_OPENGL_DEBUG_BIT_KHR,
                                 EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    const EGLint size[] = {EGL_WIDTH, 400, EGL_HEIGHT, 400, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, size);
    return context != EGL_NO_CONTEXT && surface != EGL_NO_SURFACE &&
           eglMakeCurrent(display, surface, surface, context);
}
#else
float seconds() {
    if (fixedStep > 0) {
        return float(double(framesDrawn) * fixedStep);
    }
    return 0.001f * glutGet(GLUT_ELAPSED_TIME);
}
#endif

GLuint program, vertexArray, counterBuffer;
GLint mvLocation, nmLocation, projLocation, eyeLocation, lightLocation;
GLsizei indexCount;
const GLuint zeroCounters[4] = {0, 0, 0, 0};
GLint counterValues[4];

void display() {
    glBufferData(GL_ATOMIC_COUNTER_BUFFER, sizeof zeroCounters, zeroCounters, GL_DYNAMIC_DRAW);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const float toRadians = 3.1415927f / 180;
    const float angles[3] = {0, 0, 0}; // never dragged while measured
    Mat mv =
        multiply(multiply(rotation(2, angles[2] * toRadians), rotation(1, angles[1] * toRadians)),
                 rotation(0, angles[0] * toRadians));
    float nm[9];
    normalMatrix(mv, nm);
    glUseProgram(program);
    glUniformMatrix4fv(mvLocation, 1, GL_TRUE, mv.m);
    glUniformMatrix3fv(nmLocation, 1, GL_TRUE, nm);
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glUseProgram(0);
    glFinish();
    glGetBufferSubData(GL_ATOMIC_COUNTER_BUFFER, 0, sizeof counterValues, counterValues);
    std::printf("%4d %4d %d %d\n", counterValues[0], counterValues[1], counterValues[2],
                counterValues[3]);
    std::fflush(stdout);
    ++framesDrawn;
#ifdef RAW_EGL
    eglSwapBuffers(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW));
#else
    glutSwapBuffers();
#endif
    if (frameLimit > 0 && framesDrawn == frameLimit) {
        std::exit(0);
    }
}

void setEyeAndLight() {
    float t = seconds(), a = 4 * t;
    glUseProgram(program);
    glUniform3f(eyeLocation, 7, 7, 7);
    glUniform3f(lightLocation, 8 * std::cos(a), 8 * std::sin(1.4f * a), 0.5f * std::sin(a / 3) + 8);
    glUseProgram(0);
}

void idle() {
    setEyeAndLight();
#ifndef RAW_EGL
    glutPostRedisplay();
#endif
}

void reshape(int w, int h) {
    glViewport(0, 0, w, h);
    Mat proj = projectionTimesView(w, h);
    glUseProgram(program);
    glUniformMatrix4fv(projLocation, 1, GL_TRUE, proj.m);
    glUseProgram(0);
    setEyeAndLight();
}

#ifndef RAW_EGL
void keyboard(unsigned char key, int, int) {
    if (key == 27 || key == 'q' || key == 'Q') {
        std::exit(0);
    }
}
#endif

} // namespace

int main(int argc, char** argv) {
    // --frames N and --fixed-step S, in any order; any other word is the
    // arrays file to draw in place of the torus.
    [[maybe_unused]] const char* arraysFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frameLimit = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--fixed-step") == 0 && i + 1 < argc) {
            fixedStep = std::atof(argv[++i]);
        } else {
            arraysFile = argv[i];
        }
    }
#ifdef RAW_EGL
    if (!createContext()) {
        std::fprintf(stderr, "raw_egl_atomic_counters: no OpenGL 4.2 core context from EGL\n");
        return 1;
    }
#else
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    glutInitContextVersion(4, 2);
    glutInitContextProfile(GLUT_CORE_PROFILE);
    glutInitContextFlags(GLUT_FORWARD_COMPATIBLE | GLUT_DEBUG);
    glutInitWindowPosition(200, 100);
    glutInitWindowSize(400, 400);
    glutCreateWindow("ARB_shader_atomic_counters (raw GL)");
#endif
    glewExperimental = GL_TRUE;
    glewInit();
    glGetError();

    std::ifstream file("quorvel.glsl", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, section(text.str(), "vertex")));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, section(text.str(), "fragment")));
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[4096] = "";
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        std::printf("Error building program: %s\n", log);
        return 2;
    }
    mvLocation = glGetUniformLocation(program, "mv");
    nmLocation = glGetUniformLocation(program, "nm");
    projLocation = glGetUniformLocation(program, "proj");
    eyeLocation = glGetUniformLocation(program, "eye");
    lightLocation = glGetUniformLocation(program, "light");

    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;
#ifndef RAW_EGL
    // raw_atomic_counters ARRAYS draws the arrays of a model instead of the
    // torus (the yardstick of the demo's --mesh).
    if (arraysFile) {
        if (!readArrays(arraysFile, vertices, indices)) {
            std::fprintf(stderr, "raw_atomic_counters: cannot read the arrays file %s\n",
                         arraysFile);
            return 1;
        }
    } else {
        buildTorus(2, 4, 30, 30, vertices, indices);
    }
#else
    buildTorus(2, 4, 30, 30, vertices, indices);
#endif
    indexCount = GLsizei(indices.size());
    GLuint buffers[2];
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(),
                 GL_STATIC_DRAW);
    const int components[5] = {3, 2, 3, 3, 3};
    size_t offset = 0;
    for (GLuint i = 0; i < 5; ++i) {
        glVertexAttribPointer(i, components[i], GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
        glEnableVertexAttribArray(i);
        offset += components[i] * sizeof(float);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(unsigned), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);

    glGenBuffers(1, &counterBuffer);
    glBindBufferBase(GL_ATOMIC_COUNTER_BUFFER, 0, counterBuffer);

#ifdef RAW_EGL
    // The toolkit's order: the size first, then a frame after every idle step.
    reshape(400, 400);
    for (;;) {
        display();
        idle();
    }
#else
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutIdleFunc(idle);
    glutKeyboardFunc(keyboard);
    glutMainLoop();
    return 0;
#endif
}
