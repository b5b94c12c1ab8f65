// The header pre-check on small files made here: what fits is passed (down to
// the fewest bytes a format allows per record), what cannot fit is refused, and
// headers it cannot read are left to assimp.
#include "glframework/import/data/detail/DeclaredCounts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace glframework;
using detail::CountedFormat;

namespace {

// Builds a binary STL: 80 header bytes, a 4-byte count, then 50 bytes per triangle. The declared
// count and the triangles really present are separate, so a file can claim more than it holds:
// binarySt(3, 2) has 184 bytes where three triangles need 234. The header text must not exceed 80
// characters, since it is copied without a check.
std::string binarySt(std::uint32_t declared, std::size_t triangles, const char* header = "") {
    std::string file(80, ' ');
    std::memcpy(&file[0], header, std::strlen(header));
    // Low byte first, whatever the host's byte order: 3 becomes 03 00 00 00.
    for (int i = 0; i < 4; ++i) {
        file += char((declared >> (8 * i)) & 0xFF);
    }
    file += std::string(triangles * 50, '\0');
    return file;
}

// Builds a binary glTF: a 12-byte header, a JSON chunk and a binary chunk. declaredBinary goes
// only into the binary chunk's length field, while binaryBytes is what really follows it.
std::string glbOf(const std::string& json, std::size_t binaryBytes, std::size_t declaredBinary) {
    std::string padded = json;
    // Chunks must end on a 4-byte boundary; JSON is padded with spaces because a parser skips
    // them.
    while (padded.size() % 4 != 0) {
        padded += ' ';
    }
    auto le32 = [](std::size_t v) {
        std::string s;
        for (int i = 0; i < 4; ++i) {
            s += char((v >> (8 * i)) & 0xFF);
        }
        return s;
    };
    std::string body = le32(padded.size()) + "JSON" + padded + le32(declaredBinary) +
                       std::string("BIN\0", 4) + std::string(binaryBytes, '\0');
    // The total is taken from the bytes really present, so when 4000 are declared over 36 only the
    // chunk's own length is wrong.
    return "glTF" + le32(2) + le32(12 + body.size()) + body;
}

// A glTF with one buffer of `bufferBytes`, one view over all of it and one
// float VEC3 accessor of `count` elements.
std::string gltfWith(std::size_t bufferBytes, std::size_t count, const std::string& uri = "") {
    std::string buffer = "{\"byteLength\":" + std::to_string(bufferBytes);
    // A buffer without a uri is how a binary glTF refers to its own binary chunk, so glbOf is
    // given JSON made this way.
    if (!uri.empty()) {
        buffer += ",\"uri\":\"" + uri + "\"";
    }
    buffer += "}";
    return "{\"asset\":{\"version\":\"2.0\"},\"buffers\":[" + buffer +
           "],\"bufferViews\":[{\"buffer\":0,\"byteLength\":" + std::to_string(bufferBytes) +
           "}],\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"type\":\"VEC3\","
           "\"count\":" +
           std::to_string(count) + "}]}";
}

struct CountCase {
    const char* what;
    CountedFormat format;
    std::string file;
    // True when a reason must come back. False covers both a file that fits and a header the check
    // leaves to the importer.
    bool refused;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CountCase; a failure then shows the case's description instead of its raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.what;
}

// A vertex takes 12 bytes and a triangle's face 1 + 3 * 4 = 13, so the full body is 2 * 12 + 13 =
// 37 bytes and the smallest, with an empty list, is 25. It must stay above kCases, which copies it
// during initialisation.
const std::string kPlyHeader = "ply\nformat binary_little_endian 1.0\nelement vertex 2\n"
                               "property float x\nproperty float y\nproperty float z\n"
                               "element face 1\nproperty list uchar int vertex_indices\n"
                               "end_header\n";

// The 48 base64 characters decode to 36 bytes, which hold three 12-byte elements; a fourth would
// need 48. In the smallest OFF, ten numbers of a separator and a digit each take 20 bytes, and
// dropping one separator leaves 19. The text STL has the same false count as the refused binary
// one and passes only because it starts with "solid".
const CountCase kCases[] = {
    {"OFF that holds its records", CountedFormat::off, "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
     false},
    // Three vertices of three one-digit numbers and one face "3": the fewest
    // bytes (a separator and a digit per number).
    {"OFF at the fewest bytes", CountedFormat::off, "OFF 3 1 0\n0 0 0 0 0 0 0 0 0 3", false},
    {"OFF one byte short", CountedFormat::off, "OFF 3 1 0\n0 0 0 0 0 0 0 0 03", true},
    {"OFF counts after a comment", CountedFormat::off, "OFF # counts next\n# more\n900 0 0\n",
     true},
    {"OFF with a count too large for 64 bits", CountedFormat::off,
     "OFF\n99999999999999999999999 0 0\n", true},
    {"OFF with a signed count", CountedFormat::off, "OFF\n+3 1 0\n", true},
    {"OFF keyword of another kind", CountedFormat::off, "COFF\n1 0 0\n0 0 0 1 1 1 1\n", false},
    {"OFF without counts is the importer's", CountedFormat::off, "OFF\n", false},
    {"not OFF at all", CountedFormat::off, "hello 99999999 9999 0\n", false},
    {"binary PLY that holds its records", CountedFormat::ply,
     kPlyHeader + std::string(2 * 12 + 1 + 12, '\0'), false},
    // The face's list may be empty: one byte for its count.
    {"binary PLY at the fewest bytes", CountedFormat::ply,
     kPlyHeader + std::string(2 * 12 + 1, '\0'), false},
    {"binary PLY one byte short", CountedFormat::ply, kPlyHeader + std::string(2 * 12, '\0'), true},
    {"text PLY short of its records", CountedFormat::ply,
     "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
     "end_header\n1 2\n3 4\n",
     true},
    {"PLY element without properties, one byte each", CountedFormat::ply,
     "ply\nformat ascii 1.0\nelement nothing 100\nend_header\n" + std::string(98, ' '), true},
    {"PLY without end_header is the importer's", CountedFormat::ply,
     "ply\nformat ascii 1.0\nelement vertex 99999999\n", false},
    {"binary STL that holds its triangles", CountedFormat::stl, binarySt(2, 2), false},
    {"binary STL with bytes after its triangles", CountedFormat::stl, binarySt(1, 2), false},
    {"binary STL declaring more than it holds", CountedFormat::stl, binarySt(3, 2), true},
    {"binary STL declaring 2^32 - 1", CountedFormat::stl, binarySt(0xFFFFFFFFu, 1), true},
    {"text STL (starts with solid) is not counted", CountedFormat::stl, binarySt(3, 2, "solid x"),
     false},
    {"glTF accessor within its view", CountedFormat::gltf,
     gltfWith(36, 3, "data:application/octet-stream;base64," + std::string(48, 'A')), false},
    {"glTF accessor beyond its view", CountedFormat::gltf,
     gltfWith(36, 4, "data:application/octet-stream;base64," + std::string(48, 'A')), true},
    {"glTF buffer larger than its data URI", CountedFormat::gltf,
     gltfWith(3600, 3, "data:application/octet-stream;base64," + std::string(48, 'A')), true},
    {"glTF buffer in another file, none given", CountedFormat::gltf, gltfWith(36, 3, "mesh.bin"),
     true},
    {"binary glTF within its binary chunk", CountedFormat::glb, glbOf(gltfWith(36, 3), 36, 36),
     false},
    {"binary glTF buffer larger than its chunk", CountedFormat::glb,
     glbOf(gltfWith(360, 3), 36, 36), true},
    {"binary glTF chunk longer than the file", CountedFormat::glb, glbOf(gltfWith(36, 3), 36, 4000),
     true},
    {"glTF that is not JSON is the importer's", CountedFormat::gltf,
     "{\"accessors\":[{\"count\":", false},
};

class DeclaredCounts : public testing::TestWithParam<CountCase> {};

TEST_P(DeclaredCounts, RefusesOnlyWhatTheFileCannotHold) {
    const CountCase& c = GetParam();
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.file.data());
    // The size is passed explicitly because many of these files contain zero bytes. The
    // default-made ExternalFileSize gives no way to measure other files, which is why the mesh.bin
    // case is refused.
    const std::string refusal =
        detail::declaredCountRefusal(c.format, bytes, c.file.size(), detail::ExternalFileSize());
    EXPECT_EQ(c.refused, !refusal.empty()) << refusal;
}

// These run as Headers/DeclaredCounts, so the plain test below can use the same suite name without
// clashing.
INSTANTIATE_TEST_SUITE_P(Headers, DeclaredCounts, testing::ValuesIn(kCases));

TEST(DeclaredCounts, ExternalBuffersAreMeasuredByTheirFiles) {
    const std::string file = gltfWith(36, 3, "mesh.bin");
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    std::string asked;
    // Makes a callback that reports one fixed size for any uri and records the uri asked for. The
    // size is captured by value because the outer call has returned by the time the callback runs;
    // asked is a reference and must outlive it.
    auto sizeOf = [&asked](std::int64_t size) {
        return [&asked, size](const std::string& uri) {
            asked = uri;
            return size;
        };
    };
    EXPECT_EQ("",
              detail::declaredCountRefusal(CountedFormat::gltf, bytes, file.size(), sizeOf(36)));
    // The uri arrives as the glTF spells it, with no folder added, so finding the file is the
    // callback's task.
    EXPECT_EQ("mesh.bin", asked);
    // The buffer declares 36 bytes, so a file of 35 is one too few and must be refused.
    EXPECT_NE("",
              detail::declaredCountRefusal(CountedFormat::gltf, bytes, file.size(), sizeOf(35)));
}

// A known extension decides alone, even against the content: OFF text named obj gives none. An
// unknown one is ignored, so "anything" with PLY gives none as well, and the content's opening
// decides; for OFF, leading blanks, comments and a prefix such as N are allowed.
TEST(CountedFormatOf, FollowsTheExtensionWhenTheImporterKnowsItAndTheContentOtherwise) {
    struct Case {
        const char* content;
        const char* extension;
        // Whether the importer knows the extension; the caller says so, and the function under
        // test takes it as given.
        bool known;
        CountedFormat expected;
    };
    const Case cases[] = {
        {"OFF\n1 0 0\n", "obj", true, CountedFormat::none},
        {"anything", "off", true, CountedFormat::off},
        {"anything", "PLY", false, CountedFormat::none},
        {"OFF\n1 0 0\n", "txt", false, CountedFormat::off},
        {"  # c\nNOFF 1 0 0", "", false, CountedFormat::off},
        {"ply\nformat ascii 1.0\n", "dat", false, CountedFormat::ply},
        {"glTF\x02", "bin", false, CountedFormat::glb},
        {"{\"asset\":{}}", "json", false, CountedFormat::gltf},
        {"solid x", "model", false, CountedFormat::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected,
                  detail::countedFormatOf(reinterpret_cast<const unsigned char*>(c.content),
                                          std::strlen(c.content), c.extension, c.known))
            << c.content << " ." << c.extension;
    }
}

} // namespace
