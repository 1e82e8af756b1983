#version 300 es
// Unit meshes drawn many at once: each instance brings its own placement,
// colour and parameters (x: the hit flash).
precision highp float;

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aParams;

uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // scale in xy, offset in zw

out vec3 vWorld;
out vec3 vLocal;
out vec3 vCentre;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;

void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vLocal = aPosition;
  vCentre = aModel3.xyz;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor;
  vParams = aParams;
  gl_Position = uViewProjection * world;
}
