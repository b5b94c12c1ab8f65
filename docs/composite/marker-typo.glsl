--vertex
#version 420 core
void main() { gl_Position = vec4(0.0); }
--fragmnet
#version 420 core
out vec4 color;
void main() { color = vec4(1.0); }
