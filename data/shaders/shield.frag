#version 300 es
// An energy dome: a bright rim, a slow pulse, faint cells, ripples where it
// was hit, a glow that rises as it wears, a dissolve that takes it away or
// brings it in, and a recharge band that climbs from the ground.
precision highp float;

in vec3 vWorld;
in vec3 vLocal;
in vec3 vCentre;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;

uniform vec3 uCameraPosition;
uniform float uTime;
uniform vec4 uRimColor;
uniform float uRimPower;
uniform float uPulseSpeed;
uniform float uHitFlash;
uniform float uGlow;      // 1 calm .. 100 about to break
uniform float uDissolve;  // -1 gone .. 1 whole
uniform float uRecharge;  // -1 .. 1: the band's height, out of sight at either end
uniform vec4 uHits[10];   // xyz where, w the ripple's radius (0: idle)

out vec4 outColor;

float Hash(vec3 p) {
  return fract(sin(dot(p, vec3(127.1, 311.7, 74.7))) * 43758.5453);
}

float ValueNoise(vec3 p) {
  vec3 cell = floor(p);
  vec3 f = fract(p);
  vec3 s = f * f * (3.0 - 2.0 * f);
  float a = mix(mix(Hash(cell), Hash(cell + vec3(1, 0, 0)), s.x), mix(Hash(cell + vec3(0, 1, 0)), Hash(cell + vec3(1, 1, 0)), s.x), s.y);
  float b = mix(mix(Hash(cell + vec3(0, 0, 1)), Hash(cell + vec3(1, 0, 1)), s.x),
                mix(Hash(cell + vec3(0, 1, 1)), Hash(cell + vec3(1, 1, 1)), s.x), s.y);
  return mix(a, b, s.z);
}

void main() {
  vec3 direction = normalize(vLocal);
  vec3 normal = normalize(vWorld - vCentre);
  vec3 toEye = normalize(uCameraPosition - vWorld);
  float towardsEye = dot(normal, toEye);
  float facing = abs(towardsEye);
  // The far wall, seen through the near one, glows less.
  float wall = towardsEye > 0.0 ? 1.0 : 0.4;

  float shown = (uDissolve + 1.0) * 0.5;
  float grain = ValueNoise(direction * 6.0) * 0.7 + ValueNoise(direction * 17.0) * 0.3;
  if (grain > shown) discard;
  float burningEdge = 1.0 - smoothstep(0.0, 0.06, shown - grain);

  float rim = pow(1.0 - facing, max(uRimPower, 0.1)) * 0.7;
  float pulse = 0.85 + 0.15 * sin(uTime * uPulseSpeed * 6.2831 + direction.y * 6.0);
  vec2 cellsAt = vec2(atan(direction.z, direction.x) * 3.8197, direction.y * 9.0);
  vec2 cellEdge = abs(fract(cellsAt) - 0.5);
  float cells = smoothstep(0.42, 0.5, max(cellEdge.x, cellEdge.y)) * 0.35;

  float ripples = 0.0;
  for (int i = 0; i < 10; ++i) {
    float radius = uHits[i].w;
    if (radius <= 0.0) continue;
    float away = distance(vWorld, uHits[i].xyz);
    float band = 1.0 - smoothstep(0.0, 0.35, abs(away - radius));
    float inside = (1.0 - smoothstep(0.0, radius, away)) * 0.35;
    ripples += band + inside;
  }

  float band = 0.0;
  if (uRecharge > -1.0 && uRecharge < 1.0) {
    float height = mix(-0.05, 0.55, (uRecharge + 1.0) * 0.5);
    band = 1.0 - smoothstep(0.0, 0.06, abs(vLocal.y - height));
  }

  float glow = 1.0 + log(max(uGlow, 1.0)) / log(100.0) * 1.6;
  float energy = ((rim + cells) * wall + ripples * 0.8 + band) * glow * pulse + uHitFlash + burningEdge * 1.5;
  vec3 color = vColor.rgb * (0.4 + 0.3 * pulse) * wall + uRimColor.rgb * energy;
  float alpha = clamp(vColor.a * pulse * wall + energy * 0.4, 0.0, 1.0);
  outColor = vec4(color, alpha);
}
