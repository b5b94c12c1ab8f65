Anything before the first marker is ignored: a good place to document the file.
--vertex
#version 420 core
layout(location = 0) in vec3 position;
void main() { gl_Position = vec4(position, 1.0); }
--fragment
#version 420 core
out vec4 color;
void main() { color = vec4(1.0); }
