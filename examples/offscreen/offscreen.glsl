offscreen.glsl: the torus coloured by its normal, so each saved frame shows
which way it has turned.
--vertex
#version 420 core
layout(location = 0) in vec3 position;
layout(location = 2) in vec3 normal;
uniform mat4 mvp;
out vec3 shade;
void main() {
    gl_Position = mvp * vec4(position, 1.0);
    shade = 0.5 + 0.5 * normal;
}
--fragment
#version 420 core
in vec3 shade;
out vec4 color;
void main() { color = vec4(shade, 1.0); }
