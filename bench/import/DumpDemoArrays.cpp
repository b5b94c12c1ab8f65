// dump_demo_arrays MODEL ARRAYS: writes the vertex and index arrays the demo
// uploads for --mesh MODEL (loadDemoModel: fitted, merged, wound as the torus)
// to ARRAYS in the form raw_atomic_counters reads: the vertex count and the
// index count as 32-bit numbers, the 56-byte records, the 32-bit indices.
#include "app/DemoModel.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dump_demo_arrays MODEL ARRAYS\n");
        return 2;
    }
    DemoModel model;
    if (int exitCode = loadDemoModel(argv[1], model)) {
        return exitCode;
    }
    const std::uint32_t counts[2] = {std::uint32_t(model.mesh.vertices.size()),
                                     std::uint32_t(model.mesh.faces.size() * 3)};
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(counts), sizeof counts);
    out.write(reinterpret_cast<const char*>(model.mesh.vertices.data()),
              std::streamsize(model.mesh.vertices.size() * sizeof(glframework::MeshVertex)));
    out.write(reinterpret_cast<const char*>(model.mesh.faces.data()),
              std::streamsize(model.mesh.faces.size() * sizeof(glframework::MeshFace)));
    return out ? 0 : 1;
}
