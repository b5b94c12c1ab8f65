#version 420 core
// A geometry stage that passes triangles on: alone it compiles, but a
// program needs a vertex stage before it.
layout(triangles) in;
layout(triangle_strip, max_vertices = 3) out;
void main() {
    for (int i = 0; i < 3; ++i) {
        gl_Position = gl_in[i].gl_Position;
        EmitVertex();
    }
}
