overlay.glsl: a green torus under a panel.
--vertex
#version 420 core
layout(location = 0) in vec3 position;
layout(location = 2) in vec3 normal;
uniform mat4 mvp;
out float light;
void main() {
    gl_Position = mvp * vec4(position, 1.0);
    light = 0.35 + 0.65 * abs(normal.z);
}
--fragment
#version 420 core
in float light;
out vec4 color;
void main() { color = vec4(vec3(0.4, 0.8, 0.5) * light, 1.0); }
