#pragma once

#include <imgui.h>

#include <vector>

namespace glframework {

class GlutWindow;

/// An on-screen panel layer over a GlutWindow, drawn with Dear ImGui (its GLUT
/// and OpenGL 3 back ends). The window keeps its own toolkit callbacks: it
/// hands its mouse events to the overlay first and acts on the ones the
/// overlay does not take, and it draws the overlay last in a frame:
///
///   void onMouseButton(int b, int s, int m, int x, int y) override {
///       if (!overlay.mouseButton(b, s, x, y)) { /* the window's own drag */ }
///   }
///   void onRedisplay() override {
///       drawScene();
///       overlay.beginFrame(frameSeconds);
///       if (overlay.beginPanel("Stats", ImVec2(10, 10))) { ImGui::Text("..."); }
///       overlay.endPanel();
///       overlay.endFrame();
///   }
///
/// Mouse routing: a press over a panel (as it was drawn in the last frame)
/// belongs to the overlay, and so does the drag that follows until every
/// button is up; a press anywhere else belongs to the window, with its drag,
/// and the overlay never sees it. Coordinates are the toolkit's: pixels from
/// the window's top-left corner.
///
/// A quick click, whose press and release both arrive before the next frame,
/// still clicks: Dear ImGui reads the buttons once a frame, so the release is
/// held back until a frame has seen the press, and delivered as it ends.
///
/// One overlay at a time: Dear ImGui keeps its context in a global. Create it
/// with the window's context current, after the window exists, and destroy it
/// while that context still exists (a member of the window does both). It
/// writes no settings file.
class Overlay {
public:
    /// Creates Dear ImGui's context and its GL objects in the current context.
    explicit Overlay(GlutWindow& window);
    /// Releases Dear ImGui's GL objects and its context.
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    /// Feeds a button press or release (the toolkit's button and GLUT_DOWN or
    /// GLUT_UP). Returns true when the event is the overlay's: the window
    /// should then ignore it.
    bool mouseButton(int button, int state, int x, int y);
    /// Feeds a motion with a button held; true when the drag is the overlay's.
    bool mouseMotion(int x, int y);
    /// Feeds a motion with no button held (hover); the window may use it too.
    void mousePassiveMotion(int x, int y);
    /// Feeds a wheel step (direction +1 or -1); true when it is over a panel.
    bool mouseWheel(int direction, int x, int y);

    /// True when (x, y) lies on a panel as drawn in the last frame.
    bool covers(int x, int y) const;

    /// Starts a frame of `deltaSeconds` since the last (a non-positive value
    /// counts as a millisecond), at the window's current size.
    void beginFrame(float deltaSeconds);
    /// Opens a panel: a Dear ImGui window that sizes itself to its content,
    /// first placed with its `pivot` point at `position` (pixels from the
    /// window's top-left corner; a pivot of (0, 0) puts the panel's top-left
    /// corner there, (0, 1) its bottom-left). It can be dragged by its title
    /// bar, and collapsed. Returns false when it is collapsed; call endPanel
    /// either way.
    bool beginPanel(const char* title, const ImVec2& position, const ImVec2& pivot = ImVec2(0, 0));
    /// Closes the panel and remembers where it was drawn, for the routing.
    void endPanel();
    /// Draws the frame's panels into the current draw buffer, over what is there.
    /// Leaves the GL state as it found it. Returns true when the panels need
    /// another frame to look right: a panel that sizes itself to its content
    /// measures it in its first frame and shows from its second on, and a
    /// release held back for a quick click is delivered in the next frame, so a
    /// program that draws only on demand asks for one more frame then.
    bool endFrame();

private:
    struct Rect {
        float x0, y0, x1, y1;
    };

    GlutWindow& window;
    std::vector<Rect> panels;      // as drawn in the last finished frame
    std::vector<Rect> framePanels; // of the frame being built
    struct Release {
        int button, x, y;
    };

    int buttonsDown = 0;           // bit per toolkit button, pressed and not yet released
    int unseenPresses = 0;         // bit per button pressed since the last frame began
    std::vector<Release> heldBack; // releases of unseen presses, delivered as a frame ends
    bool overlayDrag = false;      // the buttons held went down over a panel
    bool panelAppeared = false;    // a panel of this frame was not drawn in the last one
};

} // namespace glframework
