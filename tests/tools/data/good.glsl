// Two stages that compile and link.
--vertex
#version 420 core
layout(location = 0) in vec3 position;
uniform mat4 mv;
void main()
{
    gl_Position = mv * vec4(position, 1.0);
}
--fragment
#version 420 core
out vec4 colour;
void main()
{
    colour = vec4(1.0, 0.5, 0.0, 1.0);
}
