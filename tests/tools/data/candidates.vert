#version 420 core
// One call that matches no max: Mesa lists every candidate under the error.
void main() {
    gl_Position = vec4(max(1.0, true));
}
