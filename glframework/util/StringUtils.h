#pragma once

#include <string>

namespace glframework {

// String and file-name helpers. They work on bytes: whitespace is space, tab,
// LF, VT, FF and CR; letters are ASCII 'A'-'Z' and 'a'-'z'; path separators
// are '/', '\\' and ':'. Bytes from 0x80 up are never any of these, so text in
// any 8-bit or UTF-8 encoding passes through untouched. No locale is consulted.

/// The text without leading and trailing whitespace.
std::string trim(const std::string& text);
/// The text with every tab replaced by one space.
std::string tabsToSpaces(const std::string& text);
/// The text with ASCII upper-case letters made lower-case.
std::string toLower(const std::string& text);
/// The text with ASCII lower-case letters made upper-case.
std::string toUpper(const std::string& text);
/// When the text starts with '"' or '\'': the text without its first and last
/// byte (whatever the last byte is); otherwise the text unchanged.
std::string unquote(const std::string& text);
/// word = the line up to its first space or tab; rest = the remainder, trimmed,
/// with tabs turned into spaces. Other whitespace (a CR) stays in the word.
void splitFirstWord(const std::string& line, std::string& word, std::string& rest);
/// The text as it may be printed in a message line: every control byte
/// (0x00-0x1F and 0x7F) becomes a backslash, an 'x' and two upper-case hex
/// digits (a newline gives the four characters `\x0A`), so a
/// file name with a newline or an escape sequence in it cannot forge or break
/// the program's lines. Other bytes, the backslash among them (the Windows path
/// separator), pass through unchanged.
std::string printableName(const std::string& text);

/// True when the file system reports an entry under path; directories count.
bool fileExists(const std::string& path);
/// name appended to directory with kNativePathSeparator between them unless the
/// directory already ends in a separator; the result's '/' become the native
/// separator. An empty directory gives the name unchanged.
std::string joinPath(const std::string& directory, const std::string& name);
/// The path up to and including its last separator; empty when it has none.
std::string dirPart(const std::string& path);
/// The path after its last separator; the whole path when it has none.
std::string namePart(const std::string& path);
/// namePart cut before its first '.': "a/shader.vs.glsl" gives "shader".
std::string stemPart(const std::string& path);
/// namePart after its first '.': "a/shader.vs.glsl" gives "vs.glsl".
std::string extPart(const std::string& path);

} // namespace glframework
