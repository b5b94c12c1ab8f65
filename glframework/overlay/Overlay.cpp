#include "glframework/overlay/Overlay.h"

#include "glframework/overlay/detail/PanelTexture.h"
#include "glframework/window/GlutWindow.h"

#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>

namespace glframework {

namespace {

// The whole pixels that a frame's triangles can touch, within the display.
// Not the union of the clip rectangles: the panels' own clip rectangles are
// their bounds, but Dear ImGui's background list clips to the whole display.
detail::PixelRect vertexBounds(const ImDrawData& drawData) {
    ImVec4 bounds(drawData.DisplaySize.x, drawData.DisplaySize.y, 0, 0);
    for (int n = 0; n < drawData.CmdListsCount; ++n) {
        for (const ImDrawVert& vertex : drawData.CmdLists[n]->VtxBuffer) {
            bounds.x = std::min(bounds.x, vertex.pos.x);
            bounds.y = std::min(bounds.y, vertex.pos.y);
            bounds.z = std::max(bounds.z, vertex.pos.x);
            bounds.w = std::max(bounds.w, vertex.pos.y);
        }
    }
    return detail::PixelRect{int(std::max(std::floor(bounds.x), 0.0f)),
                             int(std::max(std::floor(bounds.y), 0.0f)),
                             int(std::min(std::ceil(bounds.z), drawData.DisplaySize.x)),
                             int(std::min(std::ceil(bounds.w), drawData.DisplaySize.y))};
}

} // namespace

Overlay::Overlay(GlutWindow& window_) : window(window_) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Settings would be written to "imgui.ini" in the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // A drag on a panel's body is the panel's, but only its title bar moves it.
    io.ConfigWindowsMoveFromTitleBarOnly = true;
    ImGui::StyleColorsDark();
    // Only the back ends' event and set-up functions are used: their
    // ImGui_ImplGLUT_InstallFuncs would replace the window's own toolkit
    // callbacks, and their NewFrame would read the toolkit's wall clock
    // instead of the window's clock (a fixed step stays reproducible).
    ImGui_ImplGLUT_Init();
    // 4.1 is the newest shader dialect the back end knows; every context the
    // framework makes (4.2 core) takes it.
    ImGui_ImplOpenGL3_Init("#version 410 core");
}

Overlay::~Overlay() {
    cache.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGLUT_Shutdown();
    ImGui::DestroyContext();
}

bool Overlay::mouseButton(int button, int state, int x, int y) {
    const int bit = button >= 0 && button < 31 ? 1 << button : 0;
    if (state == GLUT_DOWN) {
        if (buttonsDown == 0) {
            overlayDrag = covers(x, y);
        }
        buttonsDown |= bit;
    } else {
        buttonsDown &= ~bit;
    }
    const bool overlays = overlayDrag;
    if (overlays) {
        pointerX = x;
        pointerY = y;
        redrawNext = true; // a frame must see the button change
        if (state == GLUT_DOWN) {
            unseenPresses |= bit;
            ImGui_ImplGLUT_MouseFunc(button, state, x, y);
        } else if ((unseenPresses & bit) != 0) {
            heldBack.push_back({button, x, y}); // the press would be lost with it
        } else {
            ImGui_ImplGLUT_MouseFunc(button, state, x, y);
        }
    }
    if (buttonsDown == 0) {
        overlayDrag = false;
    }
    return overlays;
}

bool Overlay::mouseMotion(int x, int y) {
    if (overlayDrag) {
        pointerX = x;
        pointerY = y;
        ImGui_ImplGLUT_MotionFunc(x, y);
    }
    return overlayDrag;
}

void Overlay::mousePassiveMotion(int x, int y) {
    pointerX = x;
    pointerY = y;
    ImGui_ImplGLUT_MotionFunc(x, y);
}

bool Overlay::mouseWheel(int direction, int x, int y) {
    if (!covers(x, y)) {
        return false;
    }
    pointerX = x;
    pointerY = y;
    ImGui_ImplGLUT_MouseWheelFunc(0, direction, x, y);
    redrawNext = true; // a frame must see the step
    return true;
}

bool Overlay::covers(int x, int y) const {
    const float px = float(x) + 0.5f, py = float(y) + 0.5f;
    for (const Rect& r : panels) {
        if (px >= r.x0 && px < r.x1 && py >= r.y0 && py < r.y1) {
            return true;
        }
    }
    return false;
}

void Overlay::beginFrame(float deltaSeconds) {
    ImGuiIO& io = ImGui::GetIO();
    // Set before every frame: the back end learns the size only from a reshape
    // callback, which the window keeps for itself.
    io.DisplaySize = ImVec2(float(window.width), float(window.height));
    io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 0.001f;
    framePanels.clear();
    panelAppeared = false;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    unseenPresses = 0;
}

bool Overlay::beginPanel(const char* title, const ImVec2& position, const ImVec2& pivot) {
    ImGui::SetNextWindowPos(position, ImGuiCond_FirstUseEver, pivot);
    ImGui::SetNextWindowBgAlpha(0.8f);
    const bool open =
        ImGui::Begin(title, nullptr,
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    // A panel that was not drawn in the last frame measures itself in this one.
    panelAppeared = panelAppeared || ImGui::IsWindowAppearing();
    return open;
}

void Overlay::endPanel() {
    const ImVec2 at = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    framePanels.push_back({at.x, at.y, at.x + size.x, at.y + size.y});
    ImGui::End();
}

bool Overlay::endFrame() {
    ImGui::Render();
    ImDrawData* drawData = ImGui::GetDrawData();
    if (cache && !directNext && cache->fit(window.width, window.height)) {
        cache->beginDrawing();
        ImGui_ImplOpenGL3_RenderDrawData(drawData);
        cache->endDrawing(vertexBounds(*drawData));
        cachedAt = window.currentTime();
        cacheUsable = true;
        cache->drawOver();
    } else {
        ImGui_ImplOpenGL3_RenderDrawData(drawData);
        cacheUsable = false; // the texture holds an older frame
    }
    directNext = false;
    bool changed = panels.size() != framePanels.size();
    for (std::size_t i = 0; !changed && i < panels.size(); ++i) {
        const Rect &was = panels[i], &is = framePanels[i];
        changed = was.x0 != is.x0 || was.y0 != is.y0 || was.y1 - was.y0 != is.y1 - is.y0;
    }
    panels.swap(framePanels);
    // This frame saw the presses of these releases; the next one sees them go up.
    const bool released = !heldBack.empty();
    for (const Release& release : heldBack) {
        ImGui_ImplGLUT_MouseFunc(release.button, GLUT_UP, release.x, release.y);
    }
    heldBack.clear();
    redrawNext = panelAppeared || released || changed;
    pointerWasOver = covers(pointerX, pointerY);
    return panelAppeared || released;
}

bool Overlay::cacheFrames(float seconds) {
    auto texture = std::make_unique<detail::PanelTexture>();
    if (!texture->create()) {
        return false;
    }
    cache = std::move(texture);
    refreshSeconds = seconds;
    cacheUsable = false;
    return true;
}

bool Overlay::frameDue() const {
    if (!cache || !cacheUsable || directNext || redrawNext || overlayDrag || !heldBack.empty() ||
        pointerWasOver || covers(pointerX, pointerY) || cache->width != window.width ||
        cache->height != window.height) {
        return true;
    }
    const float since = window.currentTime() - cachedAt;
    return since >= refreshSeconds || since < 0;
}

void Overlay::drawCachedFrame() {
    if (cache && cacheUsable) {
        cache->drawOver();
    }
}

void Overlay::drawNextFrameDirectly() {
    directNext = true;
}

} // namespace glframework
