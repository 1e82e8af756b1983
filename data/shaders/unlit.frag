#version 300 es
// The colour as it is, times the texture: opaque, alpha-blended or added,
// as the pass blends it.
precision highp float;

in vec3 vWorld;
in vec3 vLocal;
in vec3 vCentre;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;

uniform sampler2D uTexture;
uniform float uTextured;

out vec4 outColor;

void main() {
  vec4 color = vColor;
  if (uTextured > 0.5) color *= texture(uTexture, vUv);
  color.rgb = mix(color.rgb, vec3(1.0), clamp(vParams.x, 0.0, 1.0));
  outColor = color;
}
