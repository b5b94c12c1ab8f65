/*
 * Cross-checks counter 0 by drawing the mesh again and comparing the samples passed with it. Each
 * frame needs this order: the demo's draw between beginDemoDraw and endDemoDraw, then
 * countSamples, then report, which reads the query results.
 */
#include "app/SampleCountCheck.h"

#include "glframework/gl/MaskedDrawState.h"

#include <cstdio>

using namespace glframework;

namespace {

// Touches no atomic counter, so the second draw, made before the counters are read back, leaves
// counter 0 unchanged.
const char* const countingFragment = R"(#version 420 core
void main()
{
}
)";

} // namespace

bool SampleCountCheck::create(const std::string& compositeFile) {
    if (!buildCompanionProgram(countingProgram, compositeFile, countingFragment)) {
        return false;
    }
    // Optional: without the extension the id stays 0 and every later use of this query is skipped.
    if (GLEW_ARB_pipeline_statistics_query) {
        invocations.create();
    }
    return samples.create();
}

bool SampleCountCheck::rebuild(const std::string& compositeFile) {
    return rebuildCompanionProgram(countingProgram, compositeFile, countingFragment);
}

void SampleCountCheck::beginDemoDraw() {
    if (countsInvocations()) {
        invocations.begin(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    }
}

void SampleCountCheck::endDemoDraw() {
    if (countsInvocations()) {
        invocations.end();
    }
}

void SampleCountCheck::countSamples(Mesh& mesh, const FrameUniforms& uniforms) {
    MaskedDrawState masked;
    samples.begin(GL_SAMPLES_PASSED);
    drawWithUniforms(countingProgram, mesh, uniforms);
    samples.end();
}

bool SampleCountCheck::report(long long frame, std::uint32_t counter0) {
    const unsigned long long passed = samples.result();
    // Compared in 64 bits: 4294967301 samples against a counter of 5 disagree, though the low 32
    // bits match.
    const bool agree = passed == counter0;
    std::fprintf(stderr, "verify frame %lld: counter 0 %u, samples passed %llu, %s", frame,
                 counter0, passed, agree ? "agree" : "DISAGREE");
    if (countsInvocations()) {
        std::fprintf(stderr, "; fragment shader invocations %llu (information only)",
                     static_cast<unsigned long long>(invocations.result()));
    }
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    return agree;
}
