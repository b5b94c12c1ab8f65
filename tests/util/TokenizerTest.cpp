/*
 * Runs Tokenizer over small texts and compares the tokens drawn by repeated next() calls with the
 * expected list, both on a fresh object and on one given new text through set().
 */
#include "glframework/util/Tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glframework;

namespace {

using Tokens = std::vector<std::string>;

// Every token until the first empty one, then checks that the end sticks.
Tokens allTokens(Tokenizer& tokenizer) {
    Tokens tokens;
    // An empty string can mark the end because runs of delimiters give no empty tokens: \"a,b;;c\"
    // yields a, b, c.
    for (std::string token = tokenizer.next(); !token.empty(); token = tokenizer.next()) {
        tokens.push_back(token);
    }
    EXPECT_EQ(tokenizer.next(), "");
    EXPECT_EQ(tokenizer.next(), "");
    return tokens;
}

TEST(Tokenizer, SplitsAtAnyDelimiterByte) {
    struct Case {
        std::string text, delimiters;
        Tokens tokens;
    };
    // Without delimiters the whole text is one token. NUL and 0xFF work as delimiters like other
    // bytes.
    const std::vector<Case> cases = {
        {"", " ", {}},
        {"   ", " ", {}},
        {"  a b  c ", " ", {"a", "b", "c"}},
        {"a,b;;c", ",;", {"a", "b", "c"}},
        {"one", " ", {"one"}},
        {"a b", "", {"a b"}},
        {std::string("a\0\0b", 4), std::string(1, '\0'), {"a", "b"}},
        {"x\xff\xfey", "\xff", {"x", "\xfey"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        Tokenizer tokenizer(c.text, c.delimiters);
        EXPECT_EQ(allTokens(tokenizer), c.tokens);
    }
}

TEST(Tokenizer, SetStartsOverWithNewTextAndDelimiters) {
    Tokenizer tokenizer("a b c", " ");
    EXPECT_EQ(tokenizer.next(), "a");
    // Called with b and c still unread, while the later set() follows a reached end; neither state
    // may carry over.
    tokenizer.set("x-y z", "-");
    EXPECT_EQ(allTokens(tokenizer), (Tokens{"x", "y z"}));
    tokenizer.set("p q", " ");
    EXPECT_EQ(allTokens(tokenizer), (Tokens{"p", "q"}));
}

} // namespace
