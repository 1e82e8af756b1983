#version 300 es
// Particles as quads that always face the camera.
precision highp float;

layout(location = 0) in vec2 aCorner;   // -1..1
layout(location = 1) in vec4 aCentre;   // world xyz, size
layout(location = 2) in vec4 aColor;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vCorner;
out vec4 vColor;

void main() {
  vCorner = aCorner;
  vColor = aColor;
  vec3 world = aCentre.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (aCentre.w * 0.5);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
