#version 300 es
// The line's colour times its texture, which scrolls with the material's
// offset; soft along its edges.
precision highp float;

in vec2 vUv;
in vec2 vAcross;

uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uTextured;

out vec4 outColor;

void main() {
  vec4 color = uColor;
  if (uTextured > 0.5) color *= texture(uTexture, vUv);
  color.a *= smoothstep(0.0, 0.25, vAcross.y) * smoothstep(1.0, 0.75, vAcross.y);
  outColor = color;
}
