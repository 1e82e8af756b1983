#version 300 es
// A soft shadow spot on the ground: an ellipse per caster, flat at the
// ground's height.
precision highp float;

layout(location = 0) in vec2 aCorner;      // -1..1
layout(location = 1) in vec4 aFootprint;   // centre x, z, radius x, z
layout(location = 2) in vec4 aStrength;    // darkness, height

uniform mat4 uViewProjection;

out vec2 vCorner;
out float vStrength;

void main() {
  vCorner = aCorner;
  vStrength = aStrength.x;
  vec3 world = vec3(aFootprint.x + aCorner.x * aFootprint.z, aStrength.y, aFootprint.y + aCorner.y * aFootprint.w);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
