#!/bin/sh
# Doxygen's input filter for the Markdown pages: a link to a section of
# another page, [text](page.md#label), becomes [text](@ref label), the form
# Doxygen resolves (it resolves page.md alone, but not page.md#label). Lines
# stay where they are, so warnings point at the right line.
exec sed -E 's/\]\([A-Za-z0-9_.\/-]*\.md#([A-Za-z0-9_-]+)\)/](@ref \1)/g' "$1"
