#pragma once

// The stages a plain shader file can hold, one stage per file: how a file name
// or --stage names them, and what OpenGL calls them.

#include "glframework/gl/GlHeaders.h"
#include "glframework/shaders/composite/CompositeSections.h"

#include <string>

struct PlainStage {
    const char* keyword;   // "vertex", ..., "compute": in verdicts, JSON and --stage
    const char* extension; // "vert", ..., "comp": the file-name extension, also for --stage
    GLenum type;           // GL_VERTEX_SHADER, ...
    // The composite format's stage; CompositeStage::none for compute, which a
    // composite file cannot hold.
    glframework::CompositeStage composite;
};

// The stage that the extension of `fileName` names (".vert", ".frag", ".geom",
// ".tesc", ".tese", ".comp", in that case only), or null for any other name.
const PlainStage* stageOfFileName(const std::string& fileName);

// The stage of a --stage value: its keyword or its extension ("vertex" or
// "vert"), or null.
const PlainStage* stageNamed(const std::string& name);

// Every --stage value, "vert|vertex, frag|fragment, ...", for --help and errors.
std::string stageNames();
