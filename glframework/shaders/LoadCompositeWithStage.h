#pragma once

// A program built from a composite shader file with one of its stages replaced.

#include "glframework/shaders/GlslProgram.h"
#include "glframework/shaders/composite/CompositeSections.h"

#include <functional>
#include <string>

namespace glframework {

/// Builds `program` (loadCompositeSource) from every section of the composite
/// file `fileName` but the one of `stage`, whose place `source` takes (GLSL
/// text of that stage alone, with its own version line). A program that draws the
/// same primitives as the file's own one, whatever its other stages do, with a
/// stage of the caller's: an extra draw that counts or accumulates the very
/// fragments the file's program runs. `stage` need not be in the file.
///
/// Returns false, with the reason in the program's log, when the file cannot be
/// read, when it holds no vertex section to keep (for a `stage` other than
/// CompositeStage::vertex), or when the program does not build. The program's
/// diagnostics are those of the text built in memory, not of the file's lines.
bool loadCompositeWithStage(GlslProgram& program, const std::string& fileName, CompositeStage stage,
                            const std::string& source);

/// Builds `program` as the form above does, with the text `makeSource` makes
/// from the file's own section of `stage` (its text as it stands in the file,
/// empty when the file has none) in that section's place: the file's stage
/// with code of the caller's around it, such as a side effect added to its
/// `main`, so that the extra draw runs the very code of the file's program.
/// Fails as the form above does.
bool loadCompositeWithStage(GlslProgram& program, const std::string& fileName, CompositeStage stage,
                            const std::function<std::string(const std::string&)>& makeSource);

} // namespace glframework
