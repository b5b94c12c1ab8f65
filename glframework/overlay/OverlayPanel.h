#pragma once

// A panel drawn with Dear ImGui, on the overlay's mouse routing.

#include "glframework/overlay/Overlay.h"
#include "glframework/overlay/Panel.h"

namespace glframework {

/// A Panel that owns an Overlay and hands it the window's mouse events, so
/// that a press over one of its panels (and the drag that follows) is the
/// panel's and every other event the window's (see Overlay's routing). A
/// subclass only draws: drawFrame between overlay.beginFrame and
/// overlay.endFrame, returning endFrame's result.
class OverlayPanel : public Panel {
public:
    /// Needs the window's context current (see Overlay).
    explicit OverlayPanel(GlutWindow& window) : overlay(window) {}

    bool mouseButton(int button, int state, int x, int y) override {
        return overlay.mouseButton(button, state, x, y);
    }
    bool mouseMotion(int x, int y) override { return overlay.mouseMotion(x, y); }
    void mousePassiveMotion(int x, int y) override { overlay.mousePassiveMotion(x, y); }
    bool mouseWheel(int direction, int x, int y) override {
        return overlay.mouseWheel(direction, x, y);
    }
    void drawNextFrameExactly() override { overlay.drawNextFrameDirectly(); }

protected:
    Overlay overlay; ///< The layer the subclass draws on.
};

} // namespace glframework
