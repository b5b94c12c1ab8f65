/*
 * Builds a program from text put together in memory: the file is read and split into stage ranges,
 * the ranges are copied into a new composite with one stage exchanged, and the result goes to the
 * program's own loader. The string form hands its text to the callback form, which does the work.
 * Failures before the build add their reason to the program's log.
 */
#include "glframework/shaders/LoadCompositeWithStage.h"

#include "glframework/util/DataBuffer.h"

#include <cstddef>

namespace glframework {

namespace {

// One section of a composite text: its marker, then the text with a line end.
void appendSection(std::string& composite, int stage, const std::string& text) {
    composite += std::string("--") + compositeStageKeywords[stage] + "\n";
    composite += text;
    // A marker counts only at the start of a line, so text ending in "}" without a line feed would
    // swallow the next "--" marker.
    if (text.empty() || text.back() != '\n') {
        composite += '\n';
    }
}

std::string sectionText(const unsigned char* bytes, const SectionRange& range) {
    if (range.isEmpty()) {
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(bytes) + range.start,
                       static_cast<std::size_t>(range.end - range.start));
}

} // namespace

bool loadCompositeWithStage(GlslProgram& program, const std::string& fileName, CompositeStage stage,
                            const std::string& source) {
    return loadCompositeWithStage(program, fileName, stage,
                                  [&source](const std::string& /*own*/) { return source; });
}

bool loadCompositeWithStage(GlslProgram& program, const std::string& fileName, CompositeStage stage,
                            const std::function<std::string(const std::string&)>& makeSource) {
    DataBuffer file(fileName);
    const auto* bytes = static_cast<const unsigned char*>(file.getPtr(0));
    if (bytes == nullptr) {
        program.log += "Error loading shader from " + fileName + "\n";
        if (!file.getReadRefusal().empty()) {
            program.log += file.getReadRefusal() + "\n";
        }
        return false;
    }
    const CompositeSections sections = splitCompositeSections(bytes, 0, file.getLength());
    if (stage != CompositeStage::vertex && sections[stageIndex(CompositeStage::vertex)].isEmpty()) {
        program.log += "No vertex section in " + fileName + "\n";
        return false;
    }
    std::string composite;
    // Sections come out in stage order, whatever their order in the file.
    for (int kept = 0; kept < kCompositeStageCount; ++kept) {
        const SectionRange& range = sections[kept];
        // Tested before emptiness, so a stage the file lacks is still added, with makeSource given
        // an empty string.
        if (kept == stageIndex(stage)) {
            appendSection(composite, kept, makeSource(sectionText(bytes, range)));
        } else if (!range.isEmpty()) {
            appendSection(composite, kept, sectionText(bytes, range));
        }
    }
    return program.loadCompositeSource(composite);
}

} // namespace glframework
