#version 420 core
layout(location = 0) in vec3 position;
void main() {
    gl_Position = vec4(positon, 1.0);
}
