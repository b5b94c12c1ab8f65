#pragma once

#include "app/CompanionProgram.h"
#include "glframework/gl/QueryObject.h"
#include "glframework/mesh/Mesh.h"
#include "glframework/shaders/GlslProgram.h"

#include <cstdint>
#include <string>

// The exit code of a run whose counter 0 disagreed with the sample count.
constexpr int kSampleCountMismatchExitCode = 3;

// An independent count of the demo's counter 0, made every frame: the torus
// is drawn a second time inside an occlusion query (GL_SAMPLES_PASSED), with
// the demo's vertex stage, a fragment stage that does nothing, colour and
// depth writes masked and the depth test off, so every fragment the
// rasteriser makes passes; for the shipped composite file, whose counter 0
// counts every fragment, the two agree. Where the driver has
// ARB_pipeline_statistics_query, the demo's own draw is also wrapped in a
// GL_FRAGMENT_SHADER_INVOCATIONS query, which is printed for information
// only: drivers count invocations in their own way (llvmpipe's count is not
// counter 0).
class SampleCountCheck {
public:
    // Builds the counting program (its log in logText) and the queries.
    bool create(const std::string& compositeFile);
    std::string logText() const { return countingProgram.logText(); }
    // Builds the counting program again from the composite file's vertex
    // stage, after the demo's program was reloaded from it. Keeps the old one
    // and returns false when the new one does not build.
    bool rebuild(const std::string& compositeFile);
    // True when the invocation statistics are counted.
    bool countsInvocations() const { return invocations.id != 0; }

    // Around the demo's own draw: the invocation statistics, where there are any.
    void beginDemoDraw();
    void endDemoDraw();
    // The second draw of `mesh`, counted; colour, depth and the depth test
    // are left as they were.
    void countSamples(glframework::Mesh& mesh, const FrameUniforms& uniforms);

    // After the frame has finished on the GPU: prints the frame's comparison as
    // one line on standard error and returns whether `counter0` equals the
    // sample count.
    bool report(long long frame, std::uint32_t counter0);

private:
    glframework::GlslProgram countingProgram;
    glframework::QueryObject samples;
    glframework::QueryObject invocations; // id 0 without the extension
};
