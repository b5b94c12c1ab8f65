#version 420 core
layout(triangles) in;
void main() {
    gl_Position = vec4(gl_TessCord, 1.0);
}
