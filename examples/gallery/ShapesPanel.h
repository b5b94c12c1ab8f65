#pragma once

#include "examples/gallery/GalleryWindow.h"
#include "glframework/overlay/OverlayPanel.h"

// The gallery's on-screen panel (--overlay): every shape with its vertex and
// triangle counts, what the shading shows, the culling state and the keys, as
// `window` has them.
class ShapesPanel : public glframework::OverlayPanel {
public:
    // Needs the window's context current (see Overlay).
    explicit ShapesPanel(GalleryWindow& window_) : OverlayPanel(window_), window(window_) {}

    bool drawFrame() override;

private:
    const GalleryWindow& window;
};
