#pragma once

#include <string>

namespace glframework {

/// Splits a text into tokens at any byte of a delimiter set. Runs of delimiters
/// count as one and delimiters at either end give no empty tokens, so the
/// empty string always means "no token left".
class Tokenizer {
public:
    /// Tokens of `text`, split at any byte of `delimiters`, from its start.
    Tokenizer(const std::string& text, const std::string& delimiters);

    /// Replaces the text and the delimiter set and starts again from the start.
    void set(const std::string& text, const std::string& delimiters);
    /// The next token, or the empty string when none is left.
    std::string next();

private:
    std::string text;
    /// Each byte is one delimiter.
    std::string delimiters;
    /// The first byte of text not yet consumed.
    size_t cursor = 0;
};

} // namespace glframework
