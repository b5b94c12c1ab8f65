#version 430 core
layout(local_size_x = 8) in;
void main() {
    uint i = gl_GlobalInvocationId.x;
}
