#pragma once

// Something a window draws over its frames and hands its mouse events first.

namespace glframework {

/// A panel over a window's frames: the window draws it last in a frame, after
/// its own picture (and after anything it reads back from it, so a panel cannot
/// change what the frame measured), and hands it every mouse event before
/// acting on one itself. A panel knows what it shows from the window or data it
/// was made with. Free of Dear ImGui, so a window holds a panel whether or not
/// the overlay module is built; OverlayPanel is the one that draws with it.
class Panel {
public:
    virtual ~Panel() = default;

    /// Draws the panel over the frame just drawn. Returns true when the panel
    /// needs another frame soon although nothing else changed (Overlay::endFrame),
    /// for a window that draws only on demand.
    virtual bool drawFrame() = 0;
    /// Tells the panel that the next frame is kept (a screenshot, the last
    /// frame of a run): a panel that reuses an earlier picture of itself draws
    /// that frame anew and exactly. Others need not do anything.
    virtual void drawNextFrameExactly() {}

    /// A button press or release (the toolkit's button and GLUT_DOWN or
    /// GLUT_UP). Returns true when the event is the panel's: the window then
    /// ignores it.
    virtual bool mouseButton(int button, int state, int x, int y) = 0;
    /// A motion with a button held; true when the drag is the panel's.
    virtual bool mouseMotion(int x, int y) = 0;
    /// A motion with no button held (hover); the window may use it too.
    virtual void mousePassiveMotion(int x, int y) = 0;
    /// A wheel step (direction +1 or -1); true when it is the panel's.
    virtual bool mouseWheel(int direction, int x, int y) = 0;
};

} // namespace glframework
