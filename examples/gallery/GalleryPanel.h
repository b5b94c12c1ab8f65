#pragma once

#include <string>
#include <vector>

// A panel over the gallery's frames that sees the window's mouse events first.
// The shape list of --overlay (ShapesPanel, built with the framework's overlay
// module) is one; the window knows only this.
class GalleryPanel {
public:
    // One row of the panel's shape list.
    struct Shape {
        std::string name;
        int vertices;
        int triangles;
    };

    virtual ~GalleryPanel() = default;

    // Draws the panel over the frame: the shapes, what the shading shows
    // (`view`) and whether back faces are culled. Returns true when the panel
    // needs another frame soon (see Overlay::endFrame).
    virtual bool drawFrame(const std::vector<Shape>& shapes, const char* view, bool culling) = 0;

    // Each returns true when the event is the panel's; the window then ignores it.
    virtual bool mouseButton(int button, int state, int x, int y) = 0;
    virtual bool mouseMotion(int x, int y) = 0;
    virtual bool mouseWheel(int direction, int x, int y) = 0;
};
