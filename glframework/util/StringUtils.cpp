#include "glframework/util/StringUtils.h"

#include "glframework/util/detail/Path.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>

namespace glframework {

namespace {

// The ASCII classes are spelled out instead of taken from <cctype>: those
// depend on the locale and are undefined for negative char values.
bool isWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// All three separators count on every platform, so a name written for either
// system splits the same way everywhere.
const char* const pathSeparators = "/\\:";

// The index just after the last separator of path (0 when it has none).
size_t nameStart(const std::string& path) {
    size_t last = path.find_last_of(pathSeparators);
    return last == std::string::npos ? 0 : last + 1;
}

// The text with every byte from first to last moved to the same place in the
// range that starts at to.
std::string changeCase(const std::string& text, char first, char last, char to) {
    std::string result = text;
    for (char& c : result) {
        if (c >= first && c <= last) {
            c = static_cast<char>(c - first + to);
        }
    }
    return result;
}

} // namespace

std::string trim(const std::string& text) {
    auto first = std::find_if_not(text.begin(), text.end(), isWhitespace);
    auto last = std::find_if_not(text.rbegin(), text.rend(), isWhitespace).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string tabsToSpaces(const std::string& text) {
    std::string result = text;
    std::replace(result.begin(), result.end(), '\t', ' ');
    return result;
}

std::string toLower(const std::string& text) {
    return changeCase(text, 'A', 'Z', 'a');
}

std::string toUpper(const std::string& text) {
    return changeCase(text, 'a', 'z', 'A');
}

std::string unquote(const std::string& text) {
    if (text.empty() || (text[0] != '"' && text[0] != '\'')) {
        return text;
    }
    // The last byte goes whether or not it is the matching quote: the helper
    // strips a quoted word, it does not check it. A lone quote gives "".
    return text.size() < 2 ? std::string() : text.substr(1, text.size() - 2);
}

void splitFirstWord(const std::string& line, std::string& word, std::string& rest) {
    size_t end = std::min(line.find_first_of(" \t"), line.size());
    word = line.substr(0, end);
    rest = tabsToSpaces(trim(line.substr(end)));
}

std::string printableName(const std::string& text) {
    const char* const kHexDigits = "0123456789ABCDEF";
    std::string printable;
    printable.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            printable += "\\x";
            printable += kHexDigits[byte >> 4];
            printable += kHexDigits[byte & 0x0F];
        } else {
            printable += c;
        }
    }
    return printable;
}

bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::string joinPath(const std::string& directory, const std::string& name) {
    // A bare name stays as given: it is not a path this helper built.
    if (directory.empty()) {
        return name;
    }
    std::string result = directory;
    // ':' ends a Windows drive name ("C:"), which joins without a separator.
    char last = directory.back();
    if (last != '\\' && last != '/' && last != ':') {
        result += detail::kNativePathSeparator;
    }
    result += name;
    return detail::toNativeSeparators(result);
}

std::string dirPart(const std::string& path) {
    return path.substr(0, nameStart(path));
}

std::string namePart(const std::string& path) {
    return path.substr(nameStart(path));
}

std::string stemPart(const std::string& path) {
    std::string name = namePart(path);
    return name.substr(0, name.find('.'));
}

std::string extPart(const std::string& path) {
    std::string name = namePart(path);
    size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

} // namespace glframework
