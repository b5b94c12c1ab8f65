#pragma once

// The assimp post-processing every import runs, in one place for importModel
// and for the benchmark that measures assimp alone on the same steps.

#include <assimp/postprocess.h>

namespace glframework::detail {

/// Triangles only, one primitive kind per mesh (so points and lines are counted
/// and left out whole), shared corners joined, and assimp's own check of the
/// scene (indices in range, arrays present) before the conversion sees it.
constexpr unsigned kImportPostProcessing = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                           aiProcess_SortByPType | aiProcess_ValidateDataStructure;

} // namespace glframework::detail
