// The header pre-check over arbitrary bytes. The first input byte picks the
// format (or, for values past the formats, lets the content pick it); the
// rest is the file. Checks: nothing reads outside the file (the sanitizers),
// and a refusal is one sentence, the same for the same bytes.
#include "fuzz/support/FuzzCheck.h"
#include "glframework/import/data/detail/DeclaredCounts.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using namespace glframework;
using detail::CountedFormat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    // An exact-size copy, so the address sanitizer sees any read past its end.
    const size_t length = size - 1;
    std::unique_ptr<unsigned char[]> file(new unsigned char[length]);
    std::copy(data + 1, data + size, file.get());
    const CountedFormat formats[] = {CountedFormat::none, CountedFormat::off,  CountedFormat::ply,
                                     CountedFormat::stl,  CountedFormat::gltf, CountedFormat::glb};
    const CountedFormat format =
        data[0] < 6 ? formats[data[0]] : detail::countedFormatOf(file.get(), length, "", false);
    // External files are as large as their names are long: some fit, some do not.
    auto externalSize = [](const std::string& uri) { return std::int64_t(uri.size() * 7) - 1; };
    const std::string refusal =
        detail::declaredCountRefusal(format, file.get(), length, externalSize);
    FUZZ_CHECK(refusal.find('\n') == std::string::npos);
    FUZZ_CHECK(refusal == detail::declaredCountRefusal(format, file.get(), length, externalSize));
    return 0;
}
