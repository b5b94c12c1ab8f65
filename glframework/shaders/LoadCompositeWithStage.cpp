#include "glframework/shaders/LoadCompositeWithStage.h"

#include "glframework/util/DataBuffer.h"

#include <cstddef>

namespace glframework {

namespace {

// One section of a composite text: its marker, then the text with a line end.
void appendSection(std::string& composite, int stage, const char* text, std::size_t size) {
    composite += std::string("--") + compositeStageKeywords[stage] + "\n";
    composite.append(text, size);
    if (size == 0 || text[size - 1] != '\n') {
        composite += '\n';
    }
}

} // namespace

bool loadCompositeWithStage(GlslProgram& program, const std::string& fileName, CompositeStage stage,
                            const std::string& source) {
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
    for (int kept = 0; kept < kCompositeStageCount; ++kept) {
        const SectionRange& range = sections[kept];
        if (kept == stageIndex(stage)) {
            appendSection(composite, kept, source.data(), source.size());
        } else if (!range.isEmpty()) {
            appendSection(composite, kept, reinterpret_cast<const char*>(bytes) + range.start,
                          static_cast<std::size_t>(range.end - range.start));
        }
    }
    return program.loadCompositeSource(composite);
}

} // namespace glframework
