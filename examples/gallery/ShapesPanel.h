#pragma once

#include "examples/gallery/GalleryPanel.h"
#include "glframework/overlay/Overlay.h"

namespace glframework {
class GlutWindow;
}

// The gallery's on-screen panel (--overlay): every shape with its vertex and
// triangle counts, what the shading shows, the culling state and the keys.
class ShapesPanel : public GalleryPanel {
public:
    // Needs the window's context current (see Overlay).
    explicit ShapesPanel(glframework::GlutWindow& window) : overlay(window) {}

    bool drawFrame(const std::vector<Shape>& shapes, const char* view, bool culling) override;

    bool mouseButton(int button, int state, int x, int y) override {
        return overlay.mouseButton(button, state, x, y);
    }
    bool mouseMotion(int x, int y) override { return overlay.mouseMotion(x, y); }
    bool mouseWheel(int direction, int x, int y) override {
        return overlay.mouseWheel(direction, x, y);
    }

private:
    glframework::Overlay overlay;
};
