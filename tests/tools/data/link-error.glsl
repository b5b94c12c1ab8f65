// Both stages compile, but the fragment stage calls a function that no stage
// defines, so the program does not link.
--vertex
#version 420 core
layout(location = 0) in vec3 position;
void main()
{
    gl_Position = vec4(position, 1.0);
}
--fragment
#version 420 core
vec4 shade();
out vec4 colour;
void main()
{
    colour = shade();
}
