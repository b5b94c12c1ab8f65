// quorvel.glsl: the atomic counter demo's shaders, one composite file.
//
// Everything above the first marker line is ignored by the loader, so this
// preamble documents what the four printed numbers mean. All four counters
// live in the buffer at atomic counter binding point 0 and are reset to zero
// before every frame:
//
//   counter 0  every fragment the fragment shader runs for, hidden ones
//              included (the depth test does not stop a shader that writes
//              atomic counters, so this is the torus's total rasterised area,
//              overdraw and all).
//   counter 1  fragments of the torus's outer surface that faces the viewer.
//              The torus is wound clockwise when seen from outside, so its
//              outer side is what GL calls the back face (gl_FrontFacing is
//              false there).
//   counter 2  of those, fragments the point light reaches (N.L > 0).
//   counter 3  of those, fragments inside the specular highlight.
//
// So counter 0 >= counter 1 >= counter 2 >= counter 3. Turning the torus
// changes all four; the moving light changes counters 2 and 3.
//
// Spaces: "mv" turns the model into world space, "proj" is perspective x view,
// "eye" and "light" are world-space points, "nm" is the normal matrix of "mv".
// Lighting is Blinn-Phong from the point light, done in world space.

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

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 surfaceTexCoord;

void main()
{
    vec4 p = mv * vec4(position, 1.0);
    worldPosition = p.xyz;
    worldNormal = nm * normal;
    surfaceTexCoord = texCoord;
    gl_Position = proj * p;
}

--fragment
#version 420 core

layout(binding = 0, offset = 0) uniform atomic_uint fragmentsShaded;
layout(binding = 0, offset = 4) uniform atomic_uint fragmentsFacingViewer;
layout(binding = 0, offset = 8) uniform atomic_uint fragmentsLit;
layout(binding = 0, offset = 12) uniform atomic_uint fragmentsInHighlight;

uniform vec3 eye;
uniform vec3 light;
// The model of --mesh with a base colour texture: its colour comes from the
// texture instead of surfaceColor. The counters are counted the same either way.
uniform bool textured;
uniform sampler2D baseColourMap;

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 surfaceTexCoord;

layout(location = 0) out vec4 color;

const vec3 surfaceColor = vec3(0.85, 0.55, 0.15);
const float ambient = 0.15;
const float shininess = 40.0;
// A fragment counts as highlight where the specular term is above this.
const float highlightLevel = 0.5;

void main()
{
    atomicCounterIncrement(fragmentsShaded);

    vec3 n = normalize(worldNormal);
    vec3 l = normalize(light - worldPosition);
    vec3 v = normalize(eye - worldPosition);
    vec3 h = normalize(l + v);

    float diffuse = max(dot(n, l), 0.0);
    float specular = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), shininess) : 0.0;

    // Outer surface towards the viewer: GL's back face, see the preamble.
    if (!gl_FrontFacing) {
        atomicCounterIncrement(fragmentsFacingViewer);
        if (diffuse > 0.0) {
            atomicCounterIncrement(fragmentsLit);
            if (specular > highlightLevel)
                atomicCounterIncrement(fragmentsInHighlight);
        }
    }

    vec3 base = textured ? texture(baseColourMap, surfaceTexCoord).rgb : surfaceColor;
    color = vec4(base * (ambient + diffuse) + vec3(specular), 1.0);
}
