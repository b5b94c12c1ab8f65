#version 420 core
// A plain vertex stage.
layout(location = 0) in vec3 position;
void main() { gl_Position = vec4(position, 1.0); }
