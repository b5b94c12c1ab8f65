#version 420 core
out vec4 colour;

void main() {
    colour = glow;
}
