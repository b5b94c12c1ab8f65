// A program whose fragment stage has an error on line 73 of this file: the
// driver counts lines from the start of the section, glsl-check from the
// start of the file.
// (notes that a real shader file might hold, line 4)
// (notes that a real shader file might hold, line 5)
// (notes that a real shader file might hold, line 6)
// (notes that a real shader file might hold, line 7)
// (notes that a real shader file might hold, line 8)
// (notes that a real shader file might hold, line 9)
// (notes that a real shader file might hold, line 10)
// (notes that a real shader file might hold, line 11)
// (notes that a real shader file might hold, line 12)
// (notes that a real shader file might hold, line 13)
// (notes that a real shader file might hold, line 14)
// (notes that a real shader file might hold, line 15)
// (notes that a real shader file might hold, line 16)
// (notes that a real shader file might hold, line 17)
// (notes that a real shader file might hold, line 18)
// (notes that a real shader file might hold, line 19)
// (notes that a real shader file might hold, line 20)
// (notes that a real shader file might hold, line 21)
// (notes that a real shader file might hold, line 22)
// (notes that a real shader file might hold, line 23)
// (notes that a real shader file might hold, line 24)
// (notes that a real shader file might hold, line 25)
// (notes that a real shader file might hold, line 26)
// (notes that a real shader file might hold, line 27)
// (notes that a real shader file might hold, line 28)
// (notes that a real shader file might hold, line 29)
// (notes that a real shader file might hold, line 30)
// (notes that a real shader file might hold, line 31)
// (notes that a real shader file might hold, line 32)
// (notes that a real shader file might hold, line 33)
// (notes that a real shader file might hold, line 34)
// (notes that a real shader file might hold, line 35)
// (notes that a real shader file might hold, line 36)
// (notes that a real shader file might hold, line 37)
// (notes that a real shader file might hold, line 38)
// (notes that a real shader file might hold, line 39)
// (notes that a real shader file might hold, line 40)
// (notes that a real shader file might hold, line 41)
// (notes that a real shader file might hold, line 42)
// (notes that a real shader file might hold, line 43)
// (notes that a real shader file might hold, line 44)
// (notes that a real shader file might hold, line 45)
// (notes that a real shader file might hold, line 46)
// (notes that a real shader file might hold, line 47)
// (notes that a real shader file might hold, line 48)
// (notes that a real shader file might hold, line 49)
// (notes that a real shader file might hold, line 50)
// (notes that a real shader file might hold, line 51)
// (notes that a real shader file might hold, line 52)
// (notes that a real shader file might hold, line 53)
// (notes that a real shader file might hold, line 54)
// (notes that a real shader file might hold, line 55)
// (notes that a real shader file might hold, line 56)
// (notes that a real shader file might hold, line 57)
// (notes that a real shader file might hold, line 58)
// (notes that a real shader file might hold, line 59)
// (notes that a real shader file might hold, line 60)
--vertex
#version 420 core
layout(location = 0) in vec3 position;
void main() { gl_Position = vec4(position, 1.0); }
--fragment
#version 420 core
out vec4 colour;
uniform vec4 tint;
void main()
{
    colour = tint;

    colour += undeclaredGlow;
}
