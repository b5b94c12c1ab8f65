// The string helpers and the Tokenizer over arbitrary bytes. The first input
// byte says how many of the following bytes (0 to 7) form the Tokenizer's
// delimiter set; the rest is the text. joinPath gets the text split in two.
#include "fuzz/support/FuzzCheck.h"
#include "glframework/util/StringUtils.h"
#include "glframework/util/Tokenizer.h"
#include "glframework/util/detail/Path.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace glframework;

namespace {

// The six characters std::isspace accepts in the "C" locale, spelled out so that neither the
// locale nor a negative char affects the checks.
bool isWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The colon counts too, so "C:name" has to split into "C:" and "name".
bool isSeparator(char c) {
    return c == '/' || c == '\\' || c == ':';
}

// True for empty text, which is what checkTrim needs when nothing was cut from an end.
bool allWhitespace(const std::string& text) {
    return std::all_of(text.begin(), text.end(), isWhitespace);
}

void checkTrim(const std::string& text) {
    std::string trimmed = trim(text);
    if (trimmed.empty()) {
        FUZZ_CHECK(allWhitespace(text));
        return;
    }
    FUZZ_CHECK(!isWhitespace(trimmed.front()) && !isWhitespace(trimmed.back()));
    // The first match is the right one: trimmed starts with a non-whitespace character, so it
    // cannot match inside the leading whitespace.
    size_t start = text.find(trimmed);
    FUZZ_CHECK(start != std::string::npos);
    FUZZ_CHECK(allWhitespace(text.substr(0, start)));
    FUZZ_CHECK(allWhitespace(text.substr(start + trimmed.size())));
}

void checkCase(const std::string& text) {
    std::string lower = toLower(text), upper = toUpper(text), spaced = tabsToSpaces(text);
    FUZZ_CHECK(lower.size() == text.size() && upper.size() == text.size() &&
               spaced.size() == text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter) {
            FUZZ_CHECK(lower[i] == text[i] && upper[i] == text[i]);
        }
        FUZZ_CHECK(!(lower[i] >= 'A' && lower[i] <= 'Z') && !(upper[i] >= 'a' && upper[i] <= 'z'));
        FUZZ_CHECK(spaced[i] == (text[i] == '\t' ? ' ' : text[i]));
    }
    // The loop only limits what a letter may become. The round trip ties the two results together,
    // so a letter turned into a digit fails here.
    FUZZ_CHECK(toLower(upper) == lower && toUpper(lower) == upper);
}

void checkUnquote(const std::string& text) {
    std::string result = unquote(text);
    // The first character alone decides. The last one is dropped whatever it is, so 'abc without a
    // closing quote gives ab.
    bool quoted = !text.empty() && (text[0] == '"' || text[0] == '\'');
    if (!quoted) {
        FUZZ_CHECK(result == text);
    } else if (text.size() < 2) {
        FUZZ_CHECK(result.empty());
    } else {
        FUZZ_CHECK(result == text.substr(1, text.size() - 2));
    }
}

void checkSplitFirstWord(const std::string& line) {
    // Filled beforehand, so a call that leaves either string unwritten fails on an empty line.
    std::string word = "x", rest = "y";
    splitFirstWord(line, word, rest);
    FUZZ_CHECK(word.find_first_of(" \t") == std::string::npos);
    FUZZ_CHECK(line.compare(0, word.size(), word) == 0);
    FUZZ_CHECK(word.size() == line.size() || line[word.size()] == ' ' || line[word.size()] == '\t');
    // With the checks above, the word ends at the first space or tab: "a \tb\tc" gives "a" and "b
    // c", and a line starting with a blank gives an empty word.
    FUZZ_CHECK(rest == tabsToSpaces(trim(line.substr(word.size()))));
}

void checkPathParts(const std::string& path) {
    std::string dir = dirPart(path), name = namePart(path);
    FUZZ_CHECK(dir + name == path);
    FUZZ_CHECK(std::none_of(name.begin(), name.end(), isSeparator));
    FUZZ_CHECK(dir.empty() || isSeparator(dir.back()));
    std::string stem = stemPart(path), ext = extPart(path);
    FUZZ_CHECK(stem.find('.') == std::string::npos);
    // Taken from the name, not from ext, because "a." has a dot but an empty extension. As the
    // stem holds no dot, the split is at the first one: "a.tar.gz" gives "a" and "tar.gz".
    bool dotted = name.find('.') != std::string::npos;
    FUZZ_CHECK(name == (dotted ? stem + "." + ext : stem));
    FUZZ_CHECK(dotted || ext.empty());
}

void checkJoinPath(const std::string& directory, const std::string& name) {
    std::string joined = joinPath(directory, name);
    // With no directory the name comes back untouched, its separators not converted.
    if (directory.empty()) {
        FUZZ_CHECK(joined == name);
        return;
    }
    std::string nativeDirectory = detail::toNativeSeparators(directory);
    std::string nativeName = detail::toNativeSeparators(name);
    bool needsSeparator = !isSeparator(directory.back());
    // Conversion swaps single characters, so the original lengths still hold: "a" and "b/c" join
    // to 5 characters, while "C:" and "x" need no separator and give 3.
    FUZZ_CHECK(joined.size() == directory.size() + name.size() + (needsSeparator ? 1 : 0));
    FUZZ_CHECK(joined.compare(0, nativeDirectory.size(), nativeDirectory) == 0);
    FUZZ_CHECK(joined.compare(joined.size() - nativeName.size(), nativeName.size(), nativeName) ==
               0);
    if (needsSeparator) {
        FUZZ_CHECK(joined[directory.size()] == detail::kNativePathSeparator);
    }
}

void checkTokenizer(const std::string& text, const std::string& delimiters) {
    Tokenizer tokenizer(text, delimiters);
    std::string undelimited;
    for (char c : text) {
        if (delimiters.find(c) == std::string::npos) {
            undelimited += c;
        }
    }
    std::string joined;
    size_t searchFrom = 0;
    // An empty token means the end, so adjacent delimiters must not produce one: "a,,b" split at
    // "," gives "a", "b", then empty.
    for (std::string token = tokenizer.next(); !token.empty(); token = tokenizer.next()) {
        FUZZ_CHECK(token.find_first_of(delimiters) == std::string::npos);
        // Searching from the end of the previous token makes an out-of-order or repeated token
        // fail unless the text really holds it again.
        size_t at = text.find(token, searchFrom);
        FUZZ_CHECK(at != std::string::npos);
        searchFrom = at + token.size();
        joined += token;
        // Each token lengthens joined, so this also stops a tokenizer that never reaches its end.
        FUZZ_CHECK(joined.size() <= text.size());
    }
    FUZZ_CHECK(tokenizer.next().empty());
    // Dropping the delimiters loses nothing else: the tokens hold every other
    // byte, in order.
    FUZZ_CHECK(joined == undelimited);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    // Capped at the bytes that are left: 3 input bytes starting with 7 give 2 delimiters and an
    // empty text.
    size_t delimiterCount = std::min<size_t>(data[0] % 8, size - 1);
    std::string delimiters(reinterpret_cast<const char*>(data) + 1, delimiterCount);
    std::string text(reinterpret_cast<const char*>(data) + 1 + delimiterCount,
                     size - 1 - delimiterCount);
    checkTrim(text);
    checkCase(text);
    checkUnquote(text);
    checkSplitFirstWord(text);
    checkPathParts(text);
    // A one-byte text halves to an empty directory, which reaches checkJoinPath's early return.
    checkJoinPath(text.substr(0, text.size() / 2), text.substr(text.size() / 2));
    checkTokenizer(text, delimiters);
    return 0;
}
