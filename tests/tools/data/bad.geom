#version 420 core
layout(triangles) in;
layout(triangle_strip, max_vertices = 3) out;
void main() {
    EmitVertx();
}
