// No line starts with a marker: there is no stage to build.
#version 420 core
void main() {}
