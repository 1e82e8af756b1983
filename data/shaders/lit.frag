#version 300 es
// Flat-shaded and lit: one warm key light, a sky-to-ground ambient, a few
// point lights, distance haze, an optional dusty grain, a hit flash.
precision highp float;

in vec3 vWorld;
in vec3 vLocal;
in vec3 vCentre;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;

uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;  // towards the light
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uPointCount;
uniform vec4 uPointPositions[8];  // xyz, range
uniform vec3 uPointColors[8];
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // where haze starts and where it is full
uniform sampler2D uTexture;
uniform float uTextured;
uniform float uGrain;

out vec4 outColor;

float Hash(vec2 p) {
  return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float ValueNoise(vec2 p) {
  vec2 cell = floor(p);
  vec2 f = fract(p);
  vec2 s = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(cell), Hash(cell + vec2(1, 0)), s.x), mix(Hash(cell + vec2(0, 1)), Hash(cell + vec2(1, 1)), s.x), s.y);
}

void main() {
  // The face's own normal, from how the surface moves across the pixel.
  vec3 normal = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
  vec3 base = vColor.rgb;
  if (uTextured > 0.5) base *= texture(uTexture, vUv).rgb;
  if (uGrain > 0.0) {
    float patches = ValueNoise(vWorld.xz * 0.18) * 0.6 + ValueNoise(vWorld.xz * 0.9) * 0.3 + ValueNoise(vWorld.xz * 4.0) * 0.1;
    base *= 1.0 + uGrain * (patches - 0.5) * 0.5;
  }
  vec3 light = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
  light += uSunColor * max(dot(normal, uSunDirection), 0.0);
  for (int i = 0; i < uPointCount; ++i) {
    vec3 toLight = uPointPositions[i].xyz - vWorld;
    float distance = length(toLight);
    float falloff = clamp(1.0 - distance / uPointPositions[i].w, 0.0, 1.0);
    light += uPointColors[i] * falloff * falloff * max(dot(normal, toLight / max(distance, 1e-4)), 0.0);
  }
  vec3 color = mix(base * light, vec3(1.0), clamp(vParams.x, 0.0, 1.0));
  float haze = smoothstep(uFogRange.x, uFogRange.y, distance(uCameraPosition, vWorld));
  outColor = vec4(mix(color, uFogColor, haze), 1.0);
}
