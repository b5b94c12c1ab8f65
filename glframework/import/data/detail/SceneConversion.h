#pragma once

// The GL-free half of model import: an assimp scene turned into ModelData.
// Separate from the file reading so that tests and the fuzz target hand it
// scenes built in memory.

#include "glframework/import/data/ModelData.h"

#include <assimp/scene.h>

#include <string>

namespace glframework::detail {

/// The triangle meshes of `scene` as ModelData parts, one per mesh a node
/// places, in depth-first node order (see importModel for what is checked and
/// computed). `name` stands for the file in messages; relative texture paths
/// are joined to `directory` (which ends in a separator, or is empty). Each
/// array of the scene is taken to hold as many entries as its count says, as
/// assimp's scenes do; everything else (null arrays, indices, mesh and material
/// references, non-finite values, sizes) is checked before use, so a malformed
/// scene gives a failure, not a fault.
ModelData convertScene(const aiScene& scene, const std::string& name, const std::string& directory,
                       const ImportOptions& options);

} // namespace glframework::detail
