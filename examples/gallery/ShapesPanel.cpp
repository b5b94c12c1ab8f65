#include "examples/gallery/ShapesPanel.h"

#include <imgui.h>

bool ShapesPanel::drawFrame() {
    // The gallery draws on demand, so the step is what the overlay assumes
    // for a frame whose time is unknown.
    overlay.beginFrame(0);
    // At the top right, over the empty corner right of the knot.
    const ImVec2 topRight(ImGui::GetIO().DisplaySize.x - 4, 4);
    if (overlay.beginPanel("Shapes", topRight, ImVec2(1, 0))) {
        if (ImGui::BeginTable("shapes", 3, ImGuiTableFlags_SizingFixedFit)) {
            ImGui::TableSetupColumn("shape");
            ImGui::TableSetupColumn("vertices");
            ImGui::TableSetupColumn("triangles");
            ImGui::TableHeadersRow();
            for (const GalleryWindow::ShapeCounts& shape : window.shapeCounts()) {
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(shape.name.c_str());
                ImGui::TableNextColumn();
                ImGui::Text("%8d", shape.vertices);
                ImGui::TableNextColumn();
                ImGui::Text("%8d", shape.triangles);
            }
            ImGui::EndTable();
        }
        ImGui::Separator();
        ImGui::Text("n  view: %s", window.viewName());
        ImGui::Text("c  culling: %s", window.cullsBackFaces() ? "back faces" : "off");
        ImGui::TextUnformatted("s  save gallery.tga");
        ImGui::TextUnformatted("drag  turn the shapes");
        ImGui::TextUnformatted("Esc, q  quit");
    }
    overlay.endPanel();
    return overlay.endFrame();
}
