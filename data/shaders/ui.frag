#version 300 es
// Sprites from the sprite atlas, glyphs from a font atlas, tinted.
precision highp float;

in vec2 vUv;
in vec4 vColor;
in float vGlyph;

uniform sampler2D uSprites;
uniform sampler2D uGlyphs;

out vec4 outColor;

void main() {
  if (vGlyph > 0.5) {
    outColor = vec4(vColor.rgb, vColor.a * texture(uGlyphs, vUv).r);
  } else {
    outColor = texture(uSprites, vUv) * vColor;
  }
}
