#pragma once

#include "app/DemoModel.h"
#include "app/DemoOptions.h"
#include "app/FrameLog.h"
#include "app/HeatView.h"
#include "app/SampleCountCheck.h"
#include "glframework/gl/BufferObject.h"
#include "glframework/gl/Screenshot.h"
#include "glframework/gl/TextureObject.h"
#include "glframework/math/Mat4.h"
#include "glframework/math/Vector.h"
#include "glframework/mesh/Mesh.h"
#include "glframework/overlay/Panel.h"
#include "glframework/shaders/GlslProgram.h"
#include "glframework/shaders/ShaderReloader.h"
#include "glframework/window/GlutWindow.h"

#include <cstdint>
#include <memory>
#include <vector>

// The atomic counter demo's window: a window titled "ARB_shader_atomic_counters"
// (400 x 400 unless DemoOptions say otherwise) that draws a lit torus with the program of
// "quorvel.glsl" (working directory). Every frame resets the four atomic
// counters at binding point 0, draws, waits for the GPU and prints the four
// counters as one line "%4d %4d %d %d". Dragging turns the torus (0.9 degree
// per pixel); the light moves on its own; Esc, q and Q quit.

// The demo's file-scope state, one instance each for the process. Declared
// here so that tests can drive and freeze it (for example fix `light` for a
// reproducible picture).
extern glframework::Vec3 rotation; // model angles in degrees about x, y and z; starts (0, 0, 0)
extern glframework::Vec3 eye;      // camera position, world space; (7, 7, 7), never changes
extern glframework::Vec3 light; // point light, world space; starts (7, 7, 7), moved by every idle
                                // step (every frame on the frame clock of --fixed-step)
extern float lightAngle;        // animation angle of the light's last move
extern int mouseOldX;           // pointer position at the last press or drag step
extern int mouseOldY;
extern const std::uint32_t zeroCounters[4]; // source of the per-frame reset
extern std::int32_t counterValues[4];       // the last frame's counters, in buffer order

class MyWindow : public glframework::GlutWindow {
public:
    glframework::GlslProgram program;
    // The torus. Owned: released with the window, while its context still
    // exists (the members go before the GlutWindow base).
    std::unique_ptr<glframework::Mesh> mesh;
    glframework::BufferObject counterBuffer;

    // Builds the program (prints "Shader loaded:" and its log, or prints
    // "Error building program:" with the log and ends the process with exit
    // code 2), the torus and the counter buffer. `options` gives the window's
    // place and size, the frame limit and the instruments to switch on.
    explicit MyWindow(const DemoOptions& options = DemoOptions());

    // Optional instruments, off unless the options or these calls switch them
    // on before the first frame.
    // The heat view: the frame shows how often the fragment shader ran per
    // pixel instead of the lit torus; the counters are counted as before.
    // Ends the process with exit code 2 when its programs cannot be built.
    void showHeat();
    // The sample count check: every frame compares counter 0 with an
    // occlusion query of the same torus, one line on standard error; a
    // disagreement ends the process with exit code 3 after the frame's line.
    void verifySampleCounts();
    // A CSV row per frame in `path` and a summary on standard error when the
    // process ends; SIGINT and SIGTERM then end it after the frame (exit code
    // 128 + the signal). Ends the process with exit code 64 when `path` cannot
    // be created.
    void recordFrames(const std::string& path);
    // Live reload (--reload): every idle step polls "quorvel.glsl" (a few times a second)
    // and, once a change is stable, rebuilds the program from it. A program
    // that builds takes over with the uniforms the old one had ("Reloaded
    // quorvel.glsl" on standard error); one that does not leaves the last good
    // program drawing and its diagnostics on standard error.
    void watchShaderFile();
    // After a reload: the heat view and the sample count check are built
    // again from the file, the heat view's counting program (which draws the
    // torus in heat view) from all of it, the check from its vertex stage.
    void rebuildInstruments();
    // A panel over every frame, drawn after the counters are read (the
    // counter panel of --overlay). Mouse events go to it first; those it does
    // not take turn the torus as before.
    void showPanel(std::unique_ptr<glframework::Panel> newPanel);
    // --mesh: draws `model` instead of the torus, with the same program,
    // camera, light and counters; a model with a texture shows it (the
    // composite file's "textured" path, base colour map on texture unit 0).
    void showModel(DemoModel& model);
    // Keeps the run's last frame as drawn, panel included, for --screenshot,
    // which writes it when the process ends: a frame is read back only when it
    // ends the run (the frame limit, a stop signal, a disagreeing count, a quit
    // key, which then ends the run after one more frame). A run that ends
    // otherwise (the window closed) calls finishKeptFrame at its end.
    // `keptFrame` then holds the last frame.
    void keepFrames();
    // At the run's end: makes `keptFrame` the last frame drawn if no frame
    // kept itself as the last.
    void finishKeptFrame();

    std::unique_ptr<HeatView> heatView;
    std::unique_ptr<SampleCountCheck> sampleCheck;
    std::unique_ptr<FrameLog> frameLog;
    std::unique_ptr<glframework::ShaderReloader> reloader;
    std::unique_ptr<glframework::Panel> panel;
    glframework::KeptFrame keptFrame;
    // The base colour texture of the --mesh model; null for the torus and
    // for a model without one.
    std::unique_ptr<glframework::TextureObject> modelTexture;
    // proj as onReshape last set it, for the instruments' draws.
    glframework::Mat4 projection = glframework::Mat4(1);
    long long framesDrawn = 0;

    void onRedisplay() override;
    void onReshape(int newWidth, int newHeight) override;
    void onMouseButton(int button, int state, int modifiers, int x, int y) override;
    void onMouseMotion(int x, int y) override;
    // Both do nothing without the panel, as the base handlers; with it, they
    // reach the panel.
    void onMousePassiveMotion(int x, int y) override;
    void onMouseWheel(int wheel, int direction, int x, int y) override;
    void onIdle() override;
    // The base handler's quit keys (Esc, q, Q, exit code 0); with
    // keepLastFrame the run ends after one more frame instead, with 0.
    void onKeyDown(unsigned char key, int modifiers, int x, int y) override;

private:
    // Moves the light to its place at currentTime and hands it to the program.
    void moveLight();
    // Hands the program the uniforms a reshape sets: proj, eye and light.
    void uploadViewUniforms();
    // The steps of a frame, in order: the counters (and the heat view) set to
    // zero and the buffers cleared; the torus drawn with the frame's rotation,
    // whose uniforms are returned; the instruments' extra draws; the counters
    // read back once the GPU is done; the counter line printed; and the frame's
    // ends (record, check, panel, kept frame, and the exits they may bring).
    void resetCounters();
    FrameUniforms drawTorus();
    void runInstruments(const FrameUniforms& uniforms);
    void readBackCounters();
    void printCounters();
    void endFrame();

    int frameLimit;       // after this many frames the process ends with 0; 0: no limit
    bool lightEveryFrame; // on the frame clock (--fixed-step) each frame places the light
    bool keepingLastFrame = false;
    long long keptAt = 0;   // the frame keptFrame holds, 1 for the first; 0: none
    bool quitAsked = false; // a quit key came while keeping the last frame
};
