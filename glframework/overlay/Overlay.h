#pragma once

#include <imgui.h>

#include <memory>
#include <vector>

namespace glframework {

class GlutWindow;

namespace detail {
class PanelTexture;
}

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
/// Drawing the panels costs every layer of every pixel they cover, each frame.
/// A program that shows them over a scene drawn every frame can ask for
/// cacheFrames: the panels are then drawn into a texture only when they may
/// look different, and that picture is blended over the frames between:
///
///   if (overlay.frameDue()) { overlay.beginFrame(...); ...; overlay.endFrame(); }
///   else { overlay.drawCachedFrame(); }
///
/// One overlay at a time: Dear ImGui keeps its context in a global. Create it
/// with the window's context current, after the window exists, and destroy it
/// while that context still exists (a member of the window does both). It
/// writes no settings file.
class Overlay {
public:
    /// Creates Dear ImGui's context and its GL objects in the current context.
    explicit Overlay(GlutWindow& window);
    /// Releases Dear ImGui's GL objects, the cache's and Dear ImGui's context.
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

    /// From now on draws the panels into a texture, which endFrame then blends
    /// over the frame, and which drawCachedFrame blends over the frames that
    /// are not due. The texture holds premultiplied colour, so the result is
    /// what drawing the panels there gives, within a unit or two of rounding
    /// per channel. Returns false, and keeps drawing into every frame, when
    /// the GL cannot make the texture or its program.
    bool cacheFrames(float refreshSeconds);
    /// True when this frame must draw the panels anew: always without
    /// cacheFrames; otherwise when nothing usable is cached (the first frame,
    /// a new window size, after a frame drawn directly), `refreshSeconds` of
    /// the window's clock after the cached picture was drawn, while the
    /// pointer is over a panel or was over one in the last drawn frame (its
    /// hover shows), while a drag or a held-back release is the overlay's,
    /// after a button or wheel event that was the overlay's, in the frame after one in which a
    /// panel appeared, moved or changed its height (a panel that sizes itself shows its new size a
    /// frame late; a change of width alone waits for the next refresh, since text that changes
    /// every frame changes it all the time), and when drawNextFrameDirectly asked for it.
    bool frameDue() const;
    /// Blends the panels as last drawn into the texture over the current draw
    /// buffer; nothing when nothing usable is cached. Leaves the GL state as it
    /// found it.
    void drawCachedFrame();
    /// Makes the next frame due and draws it straight into the frame, as
    /// without cacheFrames: the frame a program keeps (a screenshot) is then
    /// the exact picture, with the panels' newest content.
    void drawNextFrameDirectly();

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

    // The cache: null while the panels are drawn straight into each frame.
    std::unique_ptr<detail::PanelTexture> cache;
    float refreshSeconds = 0;
    float cachedAt = 0;          // the window's clock when the texture was drawn
    bool cacheUsable = false;    // the texture holds the panels of the last drawn frame
    bool redrawNext = false;     // the last drawn frame showed a change that settles in the next
    bool directNext = false;     // drawNextFrameDirectly was asked
    bool pointerWasOver = false; // over a panel in the last drawn frame
    int pointerX = -1, pointerY = -1; // the pointer as Dear ImGui last heard of it
};

} // namespace glframework
