#version 420 core
// A plain fragment stage.
out vec4 colour;
void main() { colour = vec4(1.0); }
