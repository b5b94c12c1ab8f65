#pragma once

namespace glframework {

// Saves the lower-left width x height pixels of the current context's front
// buffer as a 24-bit TGA file (see TgaWriter). Leaves GL_FRONT as the read
// buffer. Returns false, reading nothing, when the size is not positive or
// cannot be represented in a TGA file (above 65535), or when the pixel block
// cannot be allocated; otherwise the TGA writer's result.
bool saveScreenshot(const char* fileName, int width, int height);

} // namespace glframework
