hello.glsl: a blue torus, brighter where its normal points along the torus's
own axis (z), so the shading turns with it. Text before the first marker is
ignored: a good place to say what the file is.
--vertex
#version 420 core
layout(location = 0) in vec3 position;
layout(location = 2) in vec3 normal;
uniform mat4 mvp;
out vec3 shade;
void main() {
    gl_Position = mvp * vec4(position, 1.0);
    shade = vec3(0.3, 0.5, 0.9) * (0.35 + 0.65 * abs(normal.z));
}
--fragment
#version 420 core
in vec3 shade;
out vec4 color;
void main() { color = vec4(shade, 1.0); }
