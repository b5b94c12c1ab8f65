#include "app/MyWindow.h"

#include "app/StandardOutput.h"
#include "glframework/gl/GlDiagnostics.h"
#include "glframework/gl/TextureUpload.h"
#include "glframework/math/Mat3.h"
#include "glframework/math/Mat4.h"
#include "glframework/math/Transform.h"
#include "glframework/mesh/Shapes.h"
#include "glframework/shaders/composite/ShaderDiagnostics.h"
#include "glframework/window/RunEnd.h"
#include "glframework/window/WindowBuffer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

using namespace glframework;

Vec3 rotation(0, 0, 0);
Vec3 eye(7, 7, 7);
Vec3 light(7, 7, 7);
float lightAngle = 0;
int mouseOldX = 0;
int mouseOldY = 0;
const std::uint32_t zeroCounters[4] = {0, 0, 0, 0};
std::int32_t counterValues[4] = {0, 0, 0, 0};

namespace {

void printLine(const char* format, const std::string& text) {
    std::printf(format, text.c_str());
    flushStandardOutput();
}

// Takes one turn off an angle that a drag step carried beyond +-360. Each test
// is strict and made once: exactly +-360 is left alone, and a single motion
// step of more than 400 pixels can leave the angle beyond a turn until later
// steps bring it back, which is harmless since the rotation is the same.
void wrapAngle(float& degrees) {
    if (degrees > 360) {
        degrees -= 360;
    }
    if (degrees < -360) {
        degrees += 360;
    }
}

void setEyeAndLight(GlslProgram& program) {
    program.setUniformVec3("eye", eye);
    program.setUniformVec3("light", light);
}

} // namespace

MyWindow::MyWindow(const DemoOptions& options)
    : GlutWindow(options.window.x, options.window.y, options.window.width, options.window.height,
                 "ARB_shader_atomic_counters"),
      frameLimit(options.frames), lightEveryFrame(options.fixedStep > 0) {
    // The base has already set what the demo draws with: the grey clear
    // colour and the depth test with GL_LEQUAL.
    glErrorName(); // clears one pending error, so it is not blamed on the shader build

    if (!program.loadComposite("quorvel.glsl")) {
        printLine("Error building program: %s\n", program.logText());
        // Standard output keeps the log; the errors at their file lines go where
        // editors and terminals look for them.
        std::fputs(formatDiagnostics(program.diagnostics()).c_str(), stderr);
        // The file is looked for in the working directory, by design: a demo
        // started from elsewhere finds none, and is told where it looked.
        if (!std::filesystem::is_regular_file("quorvel.glsl")) {
            std::fputs("atomic_counters: quorvel.glsl is read from the working directory: run "
                       "atomic_counters from its build folder, or copy quorvel.glsl into the "
                       "folder you run it from\n",
                       stderr);
        }
        std::exit(2);
    }
    printLine("Shader loaded:\n%s\n", program.logText());

    mesh.reset(makeTorus(2, 4, 30, 30));
    counterBuffer.create();
    // Binds to atomic counter binding point 0 and makes GL_ATOMIC_COUNTER_BUFFER
    // the buffer's remembered target; the first frame gives it its data store.
    counterBuffer.bindBase(GL_ATOMIC_COUNTER_BUFFER, 0);
    if (options.reload) {
        watchShaderFile();
    }
    if (options.view == DemoView::heat) {
        showHeat();
    }
    if (options.verify) {
        verifySampleCounts();
    }
    if (!options.csvFile.empty()) {
        recordFrames(options.csvFile);
    }
}

void MyWindow::showHeat() {
    heatView = std::make_unique<HeatView>();
    if (!heatView->create("quorvel.glsl", width, height)) {
        std::fprintf(stderr, "Error building the heat view: %s\n", heatView->logText().c_str());
        std::exit(2);
    }
}

void MyWindow::verifySampleCounts() {
    sampleCheck = std::make_unique<SampleCountCheck>();
    if (!sampleCheck->create("quorvel.glsl")) {
        std::fprintf(stderr, "Error building the sample count check: %s\n",
                     sampleCheck->logText().c_str());
        std::exit(2);
    }
}

void MyWindow::recordFrames(const std::string& path) {
    frameLog = std::make_unique<FrameLog>();
    if (!frameLog->open(path)) {
        std::exit(64); // FrameLog has said why
    }
}

void MyWindow::rebuildInstruments() {
    // The instruments draw with the file's code, so they follow it.
    if (heatView && !heatView->rebuild("quorvel.glsl")) {
        std::fprintf(stderr, "The heat view cannot count with the reloaded program: %s\n",
                     heatView->logText().c_str());
    }
    if (sampleCheck && !sampleCheck->rebuild("quorvel.glsl")) {
        std::fputs("The sample count check keeps its previous program\n", stderr);
    }
}

void MyWindow::watchShaderFile() {
    reloader = std::make_unique<ShaderReloader>("quorvel.glsl");
}

void MyWindow::onRedisplay() {
    if (frameLog) {
        frameLog->beginFrame();
    }
    // On the frame clock the light of frame k must not depend on whether the
    // toolkit ran an idle step before it (it does not before the first frame),
    // so every frame places it itself; the clock stands still between frames,
    // so an idle step would only place it again at the same point, and does
    // not. Frame 0 keeps the initial light, as the first frame of a run on the
    // wall clock does, so both runs start with the same counter line; frame
    // k >= 1 has the light at t = k * step.
    if (lightEveryFrame && framesDrawn > 0) {
        moveLight();
    }
    resetCounters();
    const FrameUniforms uniforms = drawTorus();
    runInstruments(uniforms);
    readBackCounters();
    printCounters();
    endFrame();
}

void MyWindow::resetCounters() {
    // Re-specifying the store with zeros resets the counters; the binding to
    // point 0 stays.
    counterBuffer.setData(sizeof zeroCounters, zeroCounters, GL_DYNAMIC_DRAW);
    if (heatView) {
        heatView->clear();
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

FrameUniforms MyWindow::drawTorus() {
    const Mat4 mv = (rotationZ(toRadians(rotation.z)) * rotationY(toRadians(rotation.y))) *
                    rotationX(toRadians(rotation.x));
    const Mat3 nm = normalMatrix(mv);

    program.bind();
    program.setUniformMat4("mv", mv);
    program.setUniformMat3("nm", nm);
    if (modelTexture) {
        glActiveTexture(GL_TEXTURE0);
        modelTexture->bind(GL_TEXTURE_2D);
    }
    if (sampleCheck) {
        sampleCheck->beginDemoDraw();
    }
    if (heatView) {
        heatView->drawCounted(program, *mesh); // counts and heats in one draw
    } else {
        mesh->draw();
    }
    if (sampleCheck) {
        sampleCheck->endDemoDraw();
    }
    if (modelTexture) {
        modelTexture->unbind();
    }
    program.unbind();
    return FrameUniforms{mv, nm, projection, eye, light};
}

void MyWindow::runInstruments(const FrameUniforms& uniforms) {
    if (sampleCheck) {
        sampleCheck->countSamples(*mesh, uniforms);
    }
    if (heatView) {
        heatView->show();
    }
    if (frameLog) {
        frameLog->endGpuWork();
    }
}

void MyWindow::readBackCounters() {
    glFinish(); // the counters are read only after the GPU has finished the frame
    counterBuffer.getSubData(0, sizeof counterValues, counterValues);
}

void MyWindow::printCounters() {
    // The counter line's fixed form: only the first two columns padded to four,
    // and %d for the unsigned counters. Readers of the demo's output parse
    // exactly this, so neither the widths nor the conversions are "tidied".
    std::printf("%4d %4d %d %d\n", counterValues[0], counterValues[1], counterValues[2],
                counterValues[3]);
    flushStandardOutput();
}

void MyWindow::endFrame() {
    ++framesDrawn;
    if (frameLog) {
        frameLog->endFrame(counterValues);
    }
    const bool countsAgree =
        !sampleCheck ||
        sampleCheck->report(framesDrawn, static_cast<std::uint32_t>(counterValues[0]));

    const bool limitReached = frameLimit > 0 && framesDrawn == frameLimit;
    const bool lastFrame = limitReached || !countsAgree || quitAsked || stopSignal() != 0;
    // Drawn after the read-back, so the panel shows this frame's counters and
    // cannot change them; the frame that ends the run shows them exactly.
    if (panel) {
        if (lastFrame) {
            panel->drawNextFrameExactly();
        }
        panel->drawFrame(); // the demo draws every frame anyway
    }
    // Read back only a frame that ends the run: reading every frame would
    // cost each one a read-back for one picture.
    if (keepingLastFrame && lastFrame) {
        keptFrame.keep(width, height);
        keptAt = framesDrawn;
    }
    // The ends a frame can bring, after the frame is complete (panel and kept
    // frame included). A disagreeing sample count ends the run at once.
    if (!countsAgree) {
        std::exit(kSampleCountMismatchExitCode);
    }
    // Ctrl-C or a kill ends a recorded run after this frame's swap (FrameLog
    // asked for that), and so does the frame limit: the last frame is shown.
    if (limitReached || quitAsked) {
        endRunAfterFrame(0);
    }
}

void MyWindow::showModel(DemoModel& model) {
    mesh = std::make_unique<Mesh>(model.mesh.vertices.data(), model.mesh.faces.data(),
                                  model.mesh.numVertices(), model.mesh.numTriangles());
    modelTexture.reset();
    if (!model.texture.empty()) {
        modelTexture = std::make_unique<TextureObject>();
        if (!uploadTexture(*modelTexture, model.texture)) {
            std::fputs(
                "atomic_counters: the model's texture cannot be uploaded; drawn without it\n",
                stderr);
            modelTexture.reset();
        }
    }
    // The sampler stays on unit 0, its default; only the switch is set.
    program.bind();
    program.setUniformInt("textured", modelTexture ? 1 : 0);
    program.unbind();
}

void MyWindow::showPanel(std::unique_ptr<Panel> newPanel) {
    panel = std::move(newPanel);
}

// Ctrl-C or a kill then ends the run after a complete frame, which is kept,
// instead of ending the process with no picture written.
void MyWindow::keepFrames() {
    keepingLastFrame = true;
    endRunOnStopSignals();
}

// A run that ended without a frame that knew it was the last: the window was
// closed, or a stop signal came after the frame had looked. Its last frame
// has been swapped, so it is read from what the window shows where that can
// be read truly (headless); a toolkit window is read at its frame being
// drawn, which after a swap still holds the last frame on drivers that copy
// at the swap (Mesa's), and is left undefined by GL on others.
void MyWindow::finishKeptFrame() {
    if (keptAt == framesDrawn || framesDrawn == 0) {
        return;
    }
    if (canReadShownFrame()) {
        readFromWindow(WindowBuffer::shown);
        keptFrame.keepReadBuffer(width, height);
    } else {
        keptFrame.keep(width, height);
    }
    keptAt = framesDrawn;
}

// A quit key ends a run that keeps its last frame after one more frame, which
// is read back as it ends the run: the frame shown when the key came was not
// kept, and a toolkit window cannot read it back truly on every driver.
void MyWindow::onKeyDown(unsigned char key, int modifiers, int x, int y) {
    const bool quitKey = key == 27 || key == 'q' || key == 'Q';
    if (keepingLastFrame && quitKey) {
        quitAsked = true;
        requestRedisplay();
        return;
    }
    GlutWindow::onKeyDown(key, modifiers, x, y);
}

void MyWindow::onReshape(int newWidth, int newHeight) {
    GlutWindow::onReshape(newWidth, newHeight);
    glViewport(0, 0, newWidth, newHeight);
    const Mat4 view = lookAt(eye, Vec3::zero, Vec3(0, 0, 1));
    projection = perspective(60, float(newWidth) / float(newHeight), 0.5f, 20) * view;
    if (heatView) {
        heatView->resize(newWidth, newHeight);
    }
    uploadViewUniforms();
}

void MyWindow::uploadViewUniforms() {
    program.bind();
    program.setUniformMat4("proj", projection);
    setEyeAndLight(program);
    program.unbind();
}

void MyWindow::onMouseButton(int button, int state, int /*modifiers*/, int x, int y) {
    if (panel && panel->mouseButton(button, state, x, y)) {
        return; // the panel's press, and its drag
    }
    // Any button starts a drag.
    if (state == GLUT_DOWN) {
        mouseOldX = x;
        mouseOldY = y;
    }
}

void MyWindow::onMouseMotion(int x, int y) {
    if (panel && panel->mouseMotion(x, y)) {
        return;
    }
    // 0.9 degree per pixel: the integer pixel difference is scaled in double
    // precision and added to the float angle. Moving right or down lowers the
    // angle. The x angle is held at 0: a drag turns about y and z only.
    rotation.y += (mouseOldY - y) * 180.0 / 200.0;
    rotation.z += (mouseOldX - x) * 180.0 / 200.0;
    rotation.x = 0;
    wrapAngle(rotation.z);
    wrapAngle(rotation.y);
    mouseOldX = x;
    mouseOldY = y;
}

void MyWindow::onMousePassiveMotion(int x, int y) {
    if (panel) {
        panel->mousePassiveMotion(x, y);
    }
}

void MyWindow::onMouseWheel(int /*wheel*/, int direction, int x, int y) {
    if (panel) {
        panel->mouseWheel(direction, x, y);
    }
}

void MyWindow::onIdle() {
    if (reloader && reloader->pollAndReport(program, stderr) == ShaderReloader::Result::reloaded) {
        // The reloader gives back what an earlier program had, but a reshape
        // while the program in use lacked "proj" reached no program: the view
        // is set again, as every reshape sets it.
        uploadViewUniforms();
        rebuildInstruments();
    }
    if (!lightEveryFrame) { // on the frame clock every frame places the light
        moveLight();
    }
    GlutWindow::onIdle();
}

void MyWindow::moveLight() {
    // The light runs along a fixed path in time; its height stays within 7.5 .. 8.5.
    lightAngle = 4 * currentTime();
    light.x = 8 * std::cos(lightAngle);
    light.y = 8 * std::sin(1.4f * lightAngle);
    light.z = 0.5f * std::sin(lightAngle / 3) + 8;

    program.bind();
    setEyeAndLight(program);
    program.unbind();
}
