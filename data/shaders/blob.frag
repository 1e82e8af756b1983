#version 300 es
// Writes how dark the ground is here into the frame's alpha; overlapping
// spots keep the darkest (the pass blends with max), so parts of one body
// make one shadow.
precision highp float;

in vec2 vCorner;
in float vStrength;

out vec4 outColor;

void main() {
  float r = dot(vCorner, vCorner);
  if (r >= 1.0) discard;
  float soft = 1.0 - r;
  outColor = vec4(0.0, 0.0, 0.0, vStrength * soft * (0.5 + 0.5 * soft));
}
