A comment line.
--vertex
#version 420 core
layout(location = 0) in vec3 position;
void main() { gl_Position = vec4(position, 1.0); }
--fragment
#version 420 core
out vec4 color;
void main() {
    color = vec4(glow, 1.0);
}
