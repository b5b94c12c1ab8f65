#pragma once

// The keyword lookup of composite marker lines, shared by the section splitter
// and the format checks so that both read a marker the same way.

namespace glframework::detail {

// The white space trimmed off a marker keyword: space, tab, LF, VT, FF and CR.
inline bool isMarkerSpace(unsigned char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// The byte with an ASCII upper-case letter made lower-case.
inline unsigned char lowerAscii(unsigned char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// The stage (a CompositeStage index) that the marker keyword in [first, last)
// opens: the bytes after the two hyphens, trimmed of space, tab, LF, VT, FF and
// CR and compared with the stage keywords with ASCII letters folded to lower
// case. -1 when the keyword names no stage (the marker opens an ignored section).
int stageOfMarkerKeyword(const unsigned char* first, const unsigned char* last);

} // namespace glframework::detail
