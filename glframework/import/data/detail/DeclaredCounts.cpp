/*
 * Works out the fewest bytes that the record counts in a model's header need, and objects when the
 * model has fewer, before a parser allocates memory for them. countedFormatOf picks the format
 * from the extension or the first bytes, and declaredCountRefusal runs that format's check. An
 * empty string means no objection; otherwise the string is the reason. A header that a check does
 * not recognise, such as a PLY without "end_header", passes. The checks share the bytes read-only
 * and keep no state between calls.
 */
#include "glframework/import/data/detail/DeclaredCounts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

namespace glframework::detail {

namespace {

// Counts above this are refused whatever the file's size: no file this
// framework reads holds 2^48 records, and products of smaller counts with
// record sizes stay far from overflowing 64 bits.
constexpr std::uint64_t kCountCeiling = std::uint64_t(1) << 48;

// The length is compared first, so a block shorter than the text is not read past its end.
bool startsWith(const unsigned char* bytes, std::size_t size, const char* text) {
    const std::size_t length = std::strlen(text);
    return size >= length && std::memcmp(bytes, text, length) == 0;
}

// A decimal count: digits only (no sign, no point), saturating at the ceiling.
bool parseCount(std::string_view token, std::uint64_t& count) {
    if (token.empty()) {
        return false;
    }
    count = 0;
    for (char c : token) {
        if (c < '0' || c > '9') {
            return false;
        }
        // Growth stops once count reaches the ceiling, so however many digits follow, the result
        // stays below ten times 2^48, about 2.8e15. The loop still goes on, because a later
        // character that is not a digit must make the token invalid.
        if (count < kCountCeiling) {
            count = count * 10 + std::uint64_t(c - '0');
        }
    }
    return true;
}

std::string tooMany(const std::string& what, std::uint64_t needed, std::uint64_t available) {
    return "the header declares " + what + ", at least " + std::to_string(needed) +
           " bytes, but only " + std::to_string(available) + " bytes follow it";
}

// Whitespace-separated tokens of a text header, '#' comments skipped.
class TextTokens {
public:
    TextTokens(const unsigned char* bytes, std::size_t size) : bytes(bytes), size(size) {}

    // Skips whitespace and comments, then returns the next token as a view into the block, which
    // must outlive it; an empty view means the end. A '#' also ends a token: "8#corners" gives
    // "8", and the next call skips the rest of that line.
    std::string_view next() {
        while (pos < size) {
            if (bytes[pos] == '#') {
                while (pos < size && bytes[pos] != '\n') {
                    ++pos;
                }
            } else if (std::isspace(bytes[pos])) {
                ++pos;
            } else {
                break;
            }
        }
        const std::size_t start = pos;
        while (pos < size && !std::isspace(bytes[pos]) && bytes[pos] != '#') {
            ++pos;
        }
        return std::string_view(reinterpret_cast<const char*>(bytes) + start, pos - start);
    }
    // The offset just past the last token returned, from which offRefusal counts the data.
    std::size_t position() const { return pos; }

private:
    const unsigned char* bytes;
    std::size_t size;
    std::size_t pos = 0;
};

// Looks at the last three letters alone, in either case, so prefixes are accepted: "STOFF" and
// "cnoff" both pass.
bool isOffKeyword(std::string_view token) {
    if (token.size() < 3) {
        return false;
    }
    std::string_view tail = token.substr(token.size() - 3);
    return (tail[0] == 'O' || tail[0] == 'o') && (tail[1] == 'F' || tail[1] == 'f') &&
           (tail[2] == 'F' || tail[2] == 'f');
}

// OFF: "[ST][C][N][4]OFF", then the vertex, face and edge counts. A vertex is
// three numbers, a face at least one (its corner count): each number at least
// a separator before it and a digit.
std::string offRefusal(const unsigned char* bytes, std::size_t size) {
    TextTokens tokens(bytes, size);
    // Without the keyword there is no header to judge here, so there is no objection.
    if (!isOffKeyword(tokens.next())) {
        return {};
    }
    const char* names[2] = {"vertex", "face"};
    std::uint64_t counts[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        std::string_view token = tokens.next();
        // The block ends before both counts are given, which leaves nothing to compare.
        if (token.empty()) {
            return {};
        }
        if (!parseCount(token, counts[i])) {
            return "the " + std::string(names[i]) + " count '" + std::string(token) +
                   "' is not a whole number";
        }
    }
    // The edge count, which no reader uses, ends the header when it is there.
    std::size_t dataStart = tokens.position();
    std::uint64_t edges = 0;
    // Looking at the token consumes it. When it is not a count, dataStart keeps the position from
    // before it, so its bytes still count as data.
    if (parseCount(tokens.next(), edges)) {
        dataStart = tokens.position();
    }
    const std::uint64_t available = size - dataStart;
    // A cube with 8 vertices and 6 faces needs at least 8 * 6 + 6 * 2 = 60 bytes.
    const std::uint64_t needed = counts[0] * 6 + counts[1] * 2;
    if (needed > available) {
        return tooMany(std::to_string(counts[0]) + " vertices and " + std::to_string(counts[1]) +
                           " faces",
                       needed, available);
    }
    return {};
}

// Bytes of one value in a binary file, by either spelling of its type: "short" and "int16" both
// give 2.
std::size_t plyTypeSize(std::string_view type) {
    if (type == "char" || type == "uchar" || type == "int8" || type == "uint8") {
        return 1;
    }
    if (type == "short" || type == "ushort" || type == "int16" || type == "uint16") {
        return 2;
    }
    if (type == "double" || type == "float64") {
        return 8;
    }
    if (type == "int" || type == "uint" || type == "int32" || type == "uint32" || type == "float" ||
        type == "float32") {
        return 4;
    }
    // An unknown type is taken at the fewest bytes any type has.
    return 1;
}

// Splits at whitespace, which includes a carriage return, so a header with CRLF line ends gives
// the same words. The words are views into the characters behind `line`.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> result;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && std::isspace(static_cast<unsigned char>(line[pos]))) {
            ++pos;
        }
        const std::size_t start = pos;
        while (pos < line.size() && !std::isspace(static_cast<unsigned char>(line[pos]))) {
            ++pos;
        }
        if (pos > start) {
            result.push_back(line.substr(start, pos - start));
        }
    }
    return result;
}

// PLY: "element NAME COUNT" lines, each followed by its properties, up to
// "end_header". Binary records take the sizes of their properties (a list at
// least its count); a text property is at least a digit and a separator. An
// element without properties is taken at one byte per record.
std::string plyRefusal(const unsigned char* bytes, std::size_t size) {
    // minBytes starts at 0 and grows with the property lines that follow the element; 0 at the end
    // means that it had none.
    struct Element {
        std::string name;
        std::uint64_t count;
        std::uint64_t minBytes;
    };
    std::vector<Element> elements;
    // A header without a format line is measured as text.
    bool binary = false;
    std::size_t pos = 0;
    std::size_t dataStart = 0;
    bool ended = false;
    while (pos < size && !ended) {
        std::size_t end = pos;
        while (end < size && bytes[end] != '\n') {
            ++end;
        }
        std::string_view line(reinterpret_cast<const char*>(bytes) + pos, end - pos);
        // Moved past the line end before the `continue` below, so a blank line cannot stall the
        // loop. A last line without a line end leaves pos at size.
        pos = end < size ? end + 1 : end;
        std::vector<std::string_view> w = words(line);
        if (w.empty()) {
            continue;
        }
        if (w[0] == "format" && w.size() > 1) {
            binary = w[1] != "ascii";
        } else if (w[0] == "element" && w.size() > 2) {
            std::uint64_t count = 0;
            if (!parseCount(w[2], count)) {
                return "the count '" + std::string(w[2]) + "' of element " + std::string(w[1]) +
                       " is not a whole number";
            }
            elements.push_back({std::string(w[1]), count, 0});
        } else if (w[0] == "property" && !elements.empty()) {
            std::uint64_t bytesOf = 2;
            if (binary) {
                // "property float x" is sized by its second word, 4 bytes. "property list uchar
                // int vertex_indices" is sized by its third, the type of the list's count: 1 byte,
                // since the list itself may be empty.
                bytesOf =
                    plyTypeSize(w.size() > 2 && w[1] == "list" ? w[2] : (w.size() > 1 ? w[1] : ""));
            }
            elements.back().minBytes += bytesOf;
        } else if (w[0] == "end_header") {
            ended = true;
            // pos already stands behind the line end of "end_header", on the first byte of the
            // data.
            dataStart = pos;
        }
    }
    // Without "end_header" it is unknown where the data starts, so nothing can be compared.
    if (!ended) {
        return {};
    }
    const std::uint64_t available = size - dataStart;
    std::uint64_t needed = 0;
    for (const Element& element : elements) {
        const std::uint64_t minBytes = element.minBytes == 0 ? 1 : element.minBytes;
        // A record is taken as one byte or more, so a count above the size of the whole file
        // cannot fit. Refusing it here keeps it out of the multiplication below.
        if (element.count > size) {
            return tooMany(std::to_string(element.count) + " " + element.name + " records",
                           element.count, available);
        }
        // 1000 binary vertices of three floats add 1000 * 12 = 12000 bytes.
        needed += element.count * minBytes;
    }
    // The last value of a text file may have no separator after it: a single vertex "0 0 0" takes
    // 5 bytes but is counted as 3 * 2 = 6.
    const std::uint64_t slack = binary ? 0 : 1;
    if (needed > available + slack) {
        std::string what;
        for (const Element& element : elements) {
            what += (what.empty() ? "" : ", ") + std::to_string(element.count) + " " +
                    element.name + " records";
        }
        return tooMany(what, needed, available);
    }
    return {};
}

// Joins the bytes one by one, lowest first, so neither the host's byte order nor the alignment of
// p matters: 01 02 00 00 gives 1 + 2 * 256 = 513.
std::uint32_t readLe32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// Binary STL: an 80-byte header, the triangle count, 50 bytes per triangle. A
// file that begins with "solid" and does not match a binary size is text.
std::string stlRefusal(const unsigned char* bytes, std::size_t size) {
    if (size < 84) {
        return {};
    }
    // Widened to 64 bits, because a large 32-bit count times 50 would wrap in 32.
    const std::uint64_t count = readLe32(bytes + 80);
    const std::uint64_t needed = count * 50;
    // Two triangles need 2 * 50 + 84 = 184 bytes. A longer file passes too, since the test is for
    // too few bytes, not for an exact match.
    if (needed + 84 <= size || startsWith(bytes, size, "solid")) {
        return {};
    }
    return tooMany(std::to_string(count) + " triangles", needed, size - 84);
}

using Json = nlohmann::json;

// An entry of a glTF collection: by index in an array (2.0), by id in an object
// (1.0). Null when there is none.
const Json* entryOf(const Json& root, const char* collection, const Json& reference) {
    auto found = root.find(collection);
    if (found == root.end()) {
        return nullptr;
    }
    const Json& items = *found;
    // The index is compared with the size because operator[] on a const JSON array does not check
    // it. A reference of the wrong kind, such as a string into an array, falls through to null.
    if (items.is_array() && reference.is_number_unsigned()) {
        const std::uint64_t index = reference.get<std::uint64_t>();
        return index < items.size() ? &items[index] : nullptr;
    }
    if (items.is_object() && reference.is_string()) {
        auto item = items.find(reference.get<std::string>());
        return item == items.end() ? nullptr : &*item;
    }
    return nullptr;
}

// A non-negative whole number field; false when present but not one.
bool sizeField(const Json& object, const char* name, std::uint64_t& value) {
    // An absent field counts as 0 and succeeds. A negative number, a fraction or a string returns
    // false and leaves value at 0.
    value = 0;
    auto found = object.find(name);
    if (found == object.end()) {
        return true;
    }
    if (!found->is_number_unsigned()) {
        return false;
    }
    // The cap leaves room to add such values without wrapping: 2^48 + 2^48 is 2^49.
    value = std::min(found->get<std::uint64_t>(), kCountCeiling);
    return true;
}

// Bytes of one component. An absent code, or one that is not a non-negative whole number, counts
// as 1, the smallest size; a code outside the four listed counts as 4.
std::uint64_t componentSize(const Json& accessor) {
    auto type = accessor.find("componentType");
    if (type == accessor.end() || !type->is_number_unsigned()) {
        return 1;
    }
    switch (type->get<std::uint64_t>()) {
    case 5120:
    case 5121:
        return 1;
    case 5122:
    case 5123:
        return 2;
    default:
        return 4;
    }
}

// Components in one element. Multiplied by componentSize it gives the element's bytes: a VEC3 of
// 4-byte components takes 12. An absent or unknown type counts as a single component.
std::uint64_t componentCount(const Json& accessor) {
    auto type = accessor.find("type");
    if (type == accessor.end() || !type->is_string()) {
        return 1;
    }
    const std::string& name = type->get_ref<const std::string&>();
    if (name == "VEC2") {
        return 2;
    }
    if (name == "VEC3") {
        return 3;
    }
    if (name == "VEC4" || name == "MAT2") {
        return 4;
    }
    if (name == "MAT3") {
        return 9;
    }
    if (name == "MAT4") {
        return 16;
    }
    return 1;
}

// The bytes a buffer really has: the binary chunk for the one without a URI
// (or named "binary_glTF", the 1.0 form), the decoded length of a data URI, the
// size of an external file.
std::int64_t availableBufferBytes(const Json& buffer, const std::string& id,
                                  std::uint64_t binaryChunk, const ExternalFileSize& externalSize) {
    // Two results stand for trouble: -1 is a file that cannot be read, 0 a buffer with no bytes
    // behind it. gltfRefusal has a message of its own for the first; the second fails the length
    // comparison as soon as the buffer declares a byte.
    auto uri = buffer.find("uri");
    if (uri == buffer.end() || id == "binary_glTF") {
        return std::int64_t(binaryChunk);
    }
    if (!uri->is_string()) {
        return 0;
    }
    const std::string& text = uri->get_ref<const std::string&>();
    if (text.compare(0, 5, "data:") == 0) {
        // 8 characters after the comma give 8 / 4 * 3 + 3 = 9 where base64 holds at most 6. The
        // extra 3 covers an uneven tail, so padding needs no case of its own.
        const std::size_t comma = text.find(',');
        if (comma == std::string::npos) {
            return 0;
        }
        // Base64 gives at most three bytes for every four characters.
        return std::int64_t((text.size() - comma - 1) / 4 * 3 + 3);
    }
    // Without a size function, as for a model in memory, the file counts as unreadable.
    return externalSize ? externalSize(text) : -1;
}

// "what id", the id's control characters (a JSON key may hold line ends)
// shown as '?', so a refusal stays one line.
std::string describe(const char* what, std::string id) {
    for (char& c : id) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return std::string(what) + " " + id;
}

// Every entry of a collection with its id (index or key).
template <typename Visit>
std::string forEachEntry(const Json& root, const char* collection, Visit visit) {
    auto found = root.find(collection);
    if (found == root.end()) {
        return {};
    }
    std::size_t index = 0;
    // The index advances over skipped entries too, so an id keeps matching its place in the array.
    // key() exists for objects alone, hence the two ways to name an entry. The first refusal ends
    // the walk.
    for (auto item = found->begin(); item != found->end(); ++item, ++index) {
        const std::string id = found->is_object() ? item.key() : std::to_string(index);
        if (!item->is_object()) {
            continue;
        }
        std::string refusal = visit(*item, id);
        if (!refusal.empty()) {
            return refusal;
        }
    }
    return {};
}

// Buffers hold no more than their files; views lie within their buffers;
// accessors within their views (elements at their stride). An accessor with no
// view is all zeros the importer makes itself: it may not be longer than the
// longest accessor that has data.
std::string gltfRefusal(const unsigned char* json, std::size_t jsonSize, std::uint64_t binaryChunk,
                        const ExternalFileSize& externalSize) {
    // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
    // passes here and is left for the importer to judge.
    Json root = Json::parse(json, json + jsonSize, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return {};
    }
    // The three passes build on one another: buffers are held to the bytes that exist, views to
    // the byteLength of their buffers, accessors to the byteLength of their views. In another
    // order a pass would compare against lengths that nothing has checked yet.
    std::string refusal =
        forEachEntry(root, "buffers", [&](const Json& buffer, const std::string& id) {
            std::uint64_t length = 0;
            if (!sizeField(buffer, "byteLength", length)) {
                return describe("buffer", id) + " has a byteLength that is not a whole number";
            }
            const std::int64_t available =
                availableBufferBytes(buffer, id, binaryChunk, externalSize);
            // Tested before the cast below, which would turn -1 into a huge length that passes.
            if (available < 0) {
                return describe("buffer", id) + " names a file that cannot be read";
            }
            if (length > std::uint64_t(available)) {
                return describe("buffer", id) + " declares " + std::to_string(length) +
                       " bytes but holds " + std::to_string(available);
            }
            return std::string();
        });
    if (!refusal.empty()) {
        return refusal;
    }
    refusal = forEachEntry(root, "bufferViews", [&](const Json& view, const std::string& id) {
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
        std::uint64_t bufferLength = 0;
        if (!sizeField(view, "byteOffset", offset) || !sizeField(view, "byteLength", length)) {
            return describe("buffer view", id) + " has a size that is not a whole number";
        }
        const Json* buffer =
            view.contains("buffer") ? entryOf(root, "buffers", view["buffer"]) : nullptr;
        if (buffer == nullptr || !buffer->is_object()) {
            return describe("buffer view", id) + " names no buffer";
        }
        // The result can be ignored, since the first pass has refused a buffer whose byteLength is
        // not a whole number.
        sizeField(*buffer, "byteLength", bufferLength);
        // A view at offset 40 with 24 bytes reaches byte 64 and just fits a buffer of 64; one byte
        // more is refused.
        if (offset + length > bufferLength) {
            return describe("buffer view", id) + " reaches byte " +
                   std::to_string(offset + length) + " of a buffer of " +
                   std::to_string(bufferLength);
        }
        return std::string();
    });
    if (!refusal.empty()) {
        return refusal;
    }
    // Spans of elements within a view: count elements of elementSize, stride apart.
    auto fitsView = [&](const Json* viewRef, std::uint64_t offset, std::uint64_t count,
                        std::uint64_t elementSize) {
        // A reference that leads to no view makes the answer false, which the callers report as
        // data beyond the view.
        const Json* view = viewRef ? entryOf(root, "bufferViews", *viewRef) : nullptr;
        if (view == nullptr || !view->is_object()) {
            return false;
        }
        std::uint64_t length = 0;
        std::uint64_t stride = 0;
        sizeField(*view, "byteLength", length);
        sizeField(*view, "byteStride", stride);
        // An absent stride reads as 0 and means packed elements, so it is raised to the element
        // size. The last element needs its own bytes but no full stride: 3 elements of 12 bytes at
        // stride 16 take 2 * 16 + 12 = 44.
        if (stride < elementSize) {
            stride = elementSize;
        }
        return count == 0 ||
               (count <= length && offset + (count - 1) * stride + elementSize <= length);
    };
    // The longest accessor with data is known only after the whole walk, so those without a view
    // wait in `unbacked` with their ids and counts.
    std::uint64_t longestBacked = 0;
    std::vector<std::pair<std::string, std::uint64_t>> unbacked;
    refusal = forEachEntry(root, "accessors", [&](const Json& accessor, const std::string& id) {
        std::uint64_t count = 0;
        std::uint64_t offset = 0;
        if (!sizeField(accessor, "count", count) || !sizeField(accessor, "byteOffset", offset)) {
            return describe("accessor", id) + " has a count that is not a whole number";
        }
        const std::uint64_t elementSize = componentSize(accessor) * componentCount(accessor);
        auto view = accessor.find("bufferView");
        if (view == accessor.end()) {
            unbacked.emplace_back(id, count);
        } else if (!fitsView(&*view, offset, count, elementSize)) {
            return describe("accessor", id) + " declares " + std::to_string(count) +
                   " elements, more than its buffer view holds";
        } else if (count > longestBacked) {
            longestBacked = count;
        }
        auto sparse = accessor.find("sparse");
        if (sparse != accessor.end() && sparse->is_object()) {
            std::uint64_t sparseCount = 0;
            // The sparse entries replace elements of the accessor, so there cannot be more of them
            // than it has.
            if (!sizeField(*sparse, "count", sparseCount) || sparseCount > count) {
                return describe("accessor", id) + " has a sparse count above its count";
            }
            for (const char* part : {"indices", "values"}) {
                auto section = sparse->find(part);
                if (section == sparse->end() || !section->is_object()) {
                    continue;
                }
                std::uint64_t partOffset = 0;
                sizeField(*section, "byteOffset", partOffset);
                // The values are whole elements of the accessor's type, while the indices are
                // single components of the type their own section names.
                const std::uint64_t size =
                    std::string(part) == "values" ? elementSize : componentSize(*section);
                auto partView = section->find("bufferView");
                if (partView == section->end() ||
                    !fitsView(&*partView, partOffset, sparseCount, size)) {
                    return describe("accessor", id) + " has sparse " + part +
                           " beyond their buffer view";
                }
            }
        }
        return std::string();
    });
    if (!refusal.empty()) {
        return refusal;
    }
    // When no accessor has data, the length of the JSON text is the limit instead. With a longest
    // of 24 elements, a count of 24 passes and 25 is refused.
    const std::uint64_t unbackedLimit = longestBacked > 0 ? longestBacked : jsonSize;
    for (const auto& [id, count] : unbacked) {
        if (count > unbackedLimit) {
            return describe("accessor", id) + " declares " + std::to_string(count) +
                   " elements without data, more than the " + std::to_string(unbackedLimit) +
                   " of the longest accessor with data";
        }
    }
    return {};
}

// Binary glTF: "glTF", the version, the length, then (2.0) chunks of a length,
// a type and the bytes, or (1.0) the JSON length, its format and the JSON, the
// binary body after it.
std::string glbRefusal(const unsigned char* bytes, std::size_t size,
                       const ExternalFileSize& externalSize) {
    // The 20 bytes are the 12-byte file header and the two 4-byte fields before the JSON; a
    // shorter block has no complete header to check.
    if (size < 20 || !startsWith(bytes, size, "glTF")) {
        return {};
    }
    const std::uint32_t version = readLe32(bytes + 4);
    if (version == 1) {
        // Held in 64 bits, so adding 20 to the largest 32-bit length does not wrap.
        const std::uint64_t jsonLength = readLe32(bytes + 12);
        if (20 + jsonLength > size) {
            return "the JSON part declares " + std::to_string(jsonLength) + " bytes but only " +
                   std::to_string(size - 20) + " follow";
        }
        // In version 1 the rest of the file after the JSON is the binary body, without a length of
        // its own.
        return gltfRefusal(bytes + 20, jsonLength, size - 20 - jsonLength, externalSize);
    }
    const std::uint64_t jsonLength = readLe32(bytes + 12);
    if (20 + jsonLength > size) {
        return "the JSON chunk declares " + std::to_string(jsonLength) + " bytes but only " +
               std::to_string(size - 20) + " follow";
    }
    std::uint64_t binaryChunk = 0;
    const std::uint64_t binaryStart = 20 + jsonLength;
    // The binary chunk is optional: with fewer than 8 bytes left for its length and type,
    // binaryChunk stays 0. After a JSON chunk of 100 bytes, its length stands at byte 120 and its
    // data starts at 128.
    if (binaryStart + 8 <= size) {
        binaryChunk = readLe32(bytes + binaryStart);
        if (binaryStart + 8 + binaryChunk > size) {
            return "the binary chunk declares " + std::to_string(binaryChunk) + " bytes but only " +
                   std::to_string(size - binaryStart - 8) + " follow";
        }
    }
    return gltfRefusal(bytes + 20, jsonLength, binaryChunk, externalSize);
}

} // namespace

CountedFormat countedFormatOf(const unsigned char* bytes, std::size_t size,
                              const std::string& extension, bool extensionKnown) {
    // A known extension decides alone, even against the first bytes, because assimp picks its
    // reader by it; a check for another format would judge the wrong header. Known formats other
    // than these five get no count check.
    if (extensionKnown) {
        if (extension == "off") {
            return CountedFormat::off;
        }
        if (extension == "ply") {
            return CountedFormat::ply;
        }
        if (extension == "stl") {
            return CountedFormat::stl;
        }
        if (extension == "gltf") {
            return CountedFormat::gltf;
        }
        if (extension == "glb") {
            return CountedFormat::glb;
        }
        return CountedFormat::none;
    }
    // Without a known extension the first bytes decide. Binary STL has no signature to look for,
    // so it is recognised by its extension alone.
    if (startsWith(bytes, size, "glTF")) {
        return CountedFormat::glb;
    }
    if (startsWith(bytes, size, "ply")) {
        return CountedFormat::ply;
    }
    if (isOffKeyword(TextTokens(bytes, size).next())) {
        return CountedFormat::off;
    }
    if (size > 0 && bytes[0] == '{') {
        return CountedFormat::gltf;
    }
    return CountedFormat::none;
}

std::string declaredCountRefusal(CountedFormat format, const unsigned char* bytes, std::size_t size,
                                 const ExternalFileSize& externalSize) {
    switch (format) {
    case CountedFormat::off:
        return offRefusal(bytes, size);
    case CountedFormat::ply:
        return plyRefusal(bytes, size);
    case CountedFormat::stl:
        return stlRefusal(bytes, size);
    case CountedFormat::gltf:
        // A glTF file in text form has no binary chunk, so with 0 here a buffer without a URI is
        // refused as soon as it declares a byte.
        return gltfRefusal(bytes, size, 0, externalSize);
    case CountedFormat::glb:
        return glbRefusal(bytes, size, externalSize);
    case CountedFormat::none:
        break;
    }
    return {};
}

} // namespace glframework::detail
