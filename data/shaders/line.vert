#version 300 es
// A polyline's ribbon, built facing the camera on the CPU.
precision highp float;

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;

uniform mat4 uViewProjection;
uniform vec4 uUvTransform;

out vec2 vUv;
out vec2 vAcross;

void main() {
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vAcross = aUv;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
