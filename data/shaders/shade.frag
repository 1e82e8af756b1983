#version 300 es
// Darkens the frame where the blob pass left alpha: blended as
// colour * alpha + frame * (1 - alpha) with the frame's own alpha.
precision highp float;

in vec2 vScreen;
uniform vec3 uShadowColor;
out vec4 outColor;

void main() {
  outColor = vec4(uShadowColor, 1.0);
}
