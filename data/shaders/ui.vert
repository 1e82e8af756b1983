#version 300 es
// The UI in screen pixels, bottom-left origin.
precision highp float;

layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlyph;  // 1: alpha from the font atlas

uniform vec2 uScreen;

out vec2 vUv;
out vec4 vColor;
out float vGlyph;

void main() {
  vUv = aUv;
  vColor = aColor;
  vGlyph = aGlyph;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
