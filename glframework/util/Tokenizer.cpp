/*
 * Scans the text lazily with one cursor, which next moves forward and set puts back to the start.
 */
#include "glframework/util/Tokenizer.h"

namespace glframework {

Tokenizer::Tokenizer(const std::string& text, const std::string& delimiters)
    : text(text), delimiters(delimiters) {}

void Tokenizer::set(const std::string& newText, const std::string& newDelimiters) {
    text = newText;
    delimiters = newDelimiters;
    cursor = 0;
}

std::string Tokenizer::next() {
    size_t start = text.find_first_not_of(delimiters, cursor);
    if (start == std::string::npos) {
        cursor = text.size();
        return std::string();
    }
    size_t end = text.find_first_of(delimiters, start);
    if (end == std::string::npos) {
        end = text.size();
    }
    // Stops on the delimiter, which the following call skips: "a,,b" split at "," gives "a" with
    // cursor 1, then "b" with cursor 4.
    cursor = end;
    return text.substr(start, end - start);
}

} // namespace glframework
