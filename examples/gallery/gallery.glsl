// gallery.glsl: the shapes gallery's shaders. Text above the first marker
// line is ignored by the loader.
//
// "mv" places one shape in eye space (the camera at the origin, looking down
// -z), "nm" is its normal matrix, "proj" the projection. "light" is a point
// light in eye space. "mode" picks what is shown:
//   0  Blinn-Phong lighting of "colour" from the light, one-sided: a surface
//      whose normals point away from the viewer stays dark, which is how an
//      inward-facing box shows itself;
//   1  the model-space normal as a colour (x red, y green, z blue, each
//      mapped from [-1, 1] to [0, 1]);
//   2  the model-space tangent, the same way;
//   3  the model-space binormal, the same way.
// Frames are shown as they are stored, not normalised, so a zero tangent is
// mid-grey and a scaled one is washed out or saturated.

--vertex
#version 420 core

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec3 normal;
layout(location = 3) in vec3 tangent;
layout(location = 4) in vec3 binormal;

uniform mat4 mv;
uniform mat3 nm;
uniform mat4 proj;

out vec3 eyePosition;
out vec3 eyeNormal;
out vec3 modelNormal;
out vec3 modelTangent;
out vec3 modelBinormal;

void main()
{
    vec4 p = mv * vec4(position, 1.0);
    eyePosition = p.xyz;
    eyeNormal = nm * normal;
    modelNormal = normal;
    modelTangent = tangent;
    modelBinormal = binormal;
    gl_Position = proj * p;
}

--fragment
#version 420 core

uniform vec3 light;
uniform vec3 colour;
uniform int mode;

in vec3 eyePosition;
in vec3 eyeNormal;
in vec3 modelNormal;
in vec3 modelTangent;
in vec3 modelBinormal;

out vec4 fragColour;

void main()
{
    if (mode == 1) {
        fragColour = vec4(modelNormal * 0.5 + 0.5, 1.0);
    } else if (mode == 2) {
        fragColour = vec4(modelTangent * 0.5 + 0.5, 1.0);
    } else if (mode == 3) {
        fragColour = vec4(modelBinormal * 0.5 + 0.5, 1.0);
    } else {
        vec3 n = normalize(eyeNormal);
        vec3 l = normalize(light - eyePosition);
        vec3 v = normalize(-eyePosition);
        float diffuse = max(dot(n, l), 0.0);
        float specular = diffuse > 0.0 ? pow(max(dot(n, normalize(l + v)), 0.0), 48.0) : 0.0;
        fragColour = vec4(colour * (0.12 + 0.88 * diffuse) + vec3(0.5) * specular, 1.0);
    }
}
