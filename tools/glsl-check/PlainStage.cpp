/*
 * One constant table drives both lookups and the help text, so a row added there reaches all
 * three; the lookups scan it linearly and compare case-sensitively.
 */
#include "tools/glsl-check/PlainStage.h"

using namespace glframework;

namespace {

// Callers receive pointers into this array, which stay valid because it lives as long as the
// program. Row order is the order stageNames prints.
const PlainStage stages[] = {
    {"vertex", "vert", GL_VERTEX_SHADER, CompositeStage::vertex},
    {"fragment", "frag", GL_FRAGMENT_SHADER, CompositeStage::fragment},
    {"geometry", "geom", GL_GEOMETRY_SHADER, CompositeStage::geometry},
    {"tesscontrol", "tesc", GL_TESS_CONTROL_SHADER, CompositeStage::tessControl},
    {"tesseval", "tese", GL_TESS_EVALUATION_SHADER, CompositeStage::tessEval},
    {"compute", "comp", GL_COMPUTE_SHADER, CompositeStage::none},
};

} // namespace

const PlainStage* stageOfFileName(const std::string& fileName) {
    // Only the last dot counts: "a.vert.glsl" yields "glsl" and matches no row.
    const std::string::size_type dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        return nullptr;
    }
    const std::string extension = fileName.substr(dot + 1);
    for (const PlainStage& stage : stages) {
        if (extension == stage.extension) {
            return &stage;
        }
    }
    return nullptr;
}

const PlainStage* stageNamed(const std::string& name) {
    for (const PlainStage& stage : stages) {
        if (name == stage.keyword || name == stage.extension) {
            return &stage;
        }
    }
    return nullptr;
}

std::string stageNames() {
    std::string text;
    for (const PlainStage& stage : stages) {
        // The std::string operand makes this concatenation; adding two char pointers would not
        // compile.
        text += (text.empty() ? "" : ", ") + std::string(stage.extension) + "|" + stage.keyword;
    }
    return text;
}
