#version 300 es
// A soft round spot, or the material's texture.
precision highp float;

in vec2 vCorner;
in vec4 vColor;

uniform sampler2D uTexture;
uniform float uTextured;

out vec4 outColor;

void main() {
  vec4 color = vColor;
  if (uTextured > 0.5) {
    color *= texture(uTexture, vCorner * 0.5 + 0.5);
  } else {
    float r = dot(vCorner, vCorner);
    if (r >= 1.0) discard;
    color.a *= smoothstep(1.0, 0.35, r);
  }
  outColor = color;
}
