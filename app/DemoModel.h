#pragma once

// The model of --mesh: read, fitted where the torus is and merged into one
// mesh before the window exists, so that a file that cannot be used ends the
// demo before anything is drawn or printed on standard output.

#include "glframework/mesh/data/MeshData.h"
#include "glframework/util/PixelImage.h"

#include <string>

// Exit codes of --mesh (sysexits.h's EX_DATAERR and EX_NOINPUT).
constexpr int kMeshNotImportableExitCode = 65; // the file was read but holds no usable model
constexpr int kMeshUnreadableExitCode = 66;    // the file is missing or cannot be read

// What the window draws in the torus's place.
struct DemoModel {
    // Every part of the model in one mesh, moved and scaled into the torus's
    // bounding sphere (centre at the origin, radius 6: ring 4 plus tube 2) and
    // wound as the torus is (clockwise seen from outside), so the camera, the
    // light and the counters keep their meaning.
    glframework::MeshData mesh;
    // The base colour texture of the first part's material; empty when it has
    // none or it cannot be loaded (then the model is drawn in the torus's colour).
    glframework::PixelImage texture;
};

// Reads `path` into `model`. Returns 0, or the exit code the demo ends with
// after one line on standard error ("atomic_counters: <file>: <reason>").
// Notes of the import (parts left out, normals computed, a texture that
// cannot be loaded) go to standard error, one line each.
int loadDemoModel(const std::string& path, DemoModel& model);
