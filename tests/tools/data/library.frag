#version 420 core
// A fragment library: functions for other stages, no main. It compiles
// alone and does not link alone.
vec4 tint(vec4 colour) { return colour * vec4(1.0, 0.9, 0.8, 1.0); }
